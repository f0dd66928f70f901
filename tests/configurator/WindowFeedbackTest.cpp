// What the main window tells the user: the mouse and apply status line, readable texts, the
// row-end buttons, help that cannot be shown, and the About lines of the preferences.
#include "DialogFixture.h"

#include <QAccessible>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTimer>

#include <signal.h>

#include <cerrno>
#include <cmath>
#include <cstdlib>

#include "configurator/AgentStatusQuery.h"
#include "configurator/ButtonsPage.h"
#include "configurator/ControlIds.h"
#include "configurator/LightingColours.h"
#include "configurator/LightingPage.h"
#include "configurator/rules/AgentState.h"
#include "configurator/StatusArea.h"
#include "dialogs/CPreference.h"
#include "platform/os/version/Version.h"
#include "platform/window/messages/Messages.h"
#include "skin/controls/CBtnMenu.h"
#include "skin/controls/CClrEdit.h"
#include "skin/controls/CPngListBtn.h"
#include "skin/controls/CStatusLine.h"
#include "skin/controls/MenuPick.h"
#include "skin/picture/SkinDraw.h"
#include "skin/values/SkinFile.h"

using namespace quillet;
using namespace quillet::configurator;
using quillet::skin::CStatusLine;

namespace {

class WindowFeedback : public DialogFixture {
protected:
    ConfigMainDialog& OpenAndSettle()
    {
        ConfigMainDialog& d = Open();
        // The status line and the other pages are laid out after the first paint.
        for (int i = 0; i < 5 && !d.statusArea().line(); ++i) QTest::qWait(20);
        return d;
    }
    static QString StatusText(StatusMessage m)
    {
        return skin::ToQString(skin::ReadSkinValue("STATUS_TEXT", std::to_string(int(m))));
    }
    static QString AccessibleName(QWidget* w)
    {
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w);
        return a ? a->text(QAccessible::Name) : QString();
    }
};

double Luminance(QRgb c)
{
    auto channel = [](int v) {
        const double s = v / 255.0;
        return s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(qRed(c)) + 0.7152 * channel(qGreen(c)) + 0.0722 * channel(qBlue(c));
}

double Contrast(double a, double b) { return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05); }

// The contrast of the text drawn in a rectangle of a picture: the background is what most of
// the rectangle shows, the text its pixel that differs most from it (a glyph's core).
double TextContrast(const QImage& shot, const QRect& rect)
{
    std::vector<double> lum;
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x) lum.push_back(Luminance(shot.pixel(x, y)));
    std::vector<double> sorted = lum;
    std::nth_element(sorted.begin(), sorted.begin() + long(sorted.size() / 2), sorted.end());
    const double background = sorted[sorted.size() / 2];
    double best = 1.0;
    for (double l : lum) best = std::max(best, Contrast(l, background));
    return best;
}

QRect SkinRect(const char* section, int key)
{
    return skin::ToQRect(skin::ParseSkinRect(skin::ReadSkinValue(section, std::to_string(key))));
}

}  // namespace

TEST(AgentStateTest, ApplyOutcomesAreNeverTakenForSuccessWithoutTheAgentsWord)
{
    auto agent = [](std::string outcome) { return std::optional<AgentDetails>(AgentDetails{true, false, outcome}); };
    EXPECT_EQ(ApplyMessage(true, agent("ok")), StatusMessage::Applied);
    EXPECT_EQ(ApplyMessage(true, agent("no-mouse")), StatusMessage::SavedNoMouse);
    EXPECT_EQ(ApplyMessage(true, agent("refused")), StatusMessage::Refused);
    EXPECT_EQ(ApplyMessage(true, agent("unreadable-settings")), StatusMessage::AgentCouldNotRead);
    EXPECT_EQ(ApplyMessage(true, agent("may-not-open")), StatusMessage::SavedMayNotOpen);
    EXPECT_EQ(ApplyMessage(true, agent("no-answer")), StatusMessage::SavedNoAnswer);
    EXPECT_EQ(ApplyMessage(true, agent("none")), StatusMessage::SavedNotSent);
    EXPECT_EQ(ApplyMessage(true, agent("something new")), StatusMessage::SavedNotSent);
    EXPECT_EQ(ApplyMessage(true, std::nullopt), StatusMessage::SavedNotSent);
    EXPECT_EQ(ApplyMessage(false, agent("ok")), StatusMessage::NotSaved);
    EXPECT_FALSE(IsProblem(StatusMessage::Applied));
    for (StatusMessage m : {StatusMessage::SavedNoMouse, StatusMessage::Refused, StatusMessage::SavedNotSent,
                            StatusMessage::MayNotOpen, StatusMessage::SavedMayNotOpen, StatusMessage::SavedNoAnswer,
                            StatusMessage::NotSaved, StatusMessage::NoMouse, StatusMessage::NoAgent})
        EXPECT_TRUE(IsProblem(m)) << int(m);

    EXPECT_EQ(ConnectionMessage(std::nullopt), StatusMessage::NoAgent);
    EXPECT_EQ(ConnectionMessage(AgentDetails{false, false, "ok"}), StatusMessage::NoMouse);
    EXPECT_EQ(ConnectionMessage(AgentDetails{true, false, "none"}), StatusMessage::Connected);
    EXPECT_EQ(ConnectionMessage(AgentDetails{true, true, "none"}), StatusMessage::SimulatedConnected);
    // The mouse is there but may not be opened: not "no mouse", and not "connected".
    EXPECT_EQ(ConnectionMessage(AgentDetails{false, false, "none", true}), StatusMessage::MayNotOpen);
}

TEST_F(WindowFeedback, StatusLineSaysWhatHappensAndScreenReadersReadIt)
{
    ConfigMainDialog& d = OpenAndSettle();
    CStatusLine* line = d.statusArea().line();
    ASSERT_NE(line, nullptr);
    EXPECT_TRUE(line->isVisible());
    EXPECT_TRUE(line->testAttribute(Qt::WA_TransparentForMouseEvents)) << "the band above still moves the window";
    // Inside the frame, clear of every control.
    EXPECT_TRUE(d.rect().contains(line->geometry()));
    for (auto* c : d.findChildren<skin::CBitmapBtn*>())
        if (c->isVisible()) EXPECT_FALSE(c->geometry().intersects(line->geometry())) << c->label().toStdString();

    d.statusArea().showConnection(AgentDetails{false, false, "none"});
    EXPECT_EQ(line->text(), "No mouse connected");
    EXPECT_EQ(line->tone(), CStatusLine::Tone::Problem);
    EXPECT_EQ(AccessibleName(line), "No mouse connected");
    d.statusArea().showConnection(AgentDetails{true, false, "none"});
    EXPECT_EQ(line->text(), "Mouse connected");
    EXPECT_EQ(line->tone(), CStatusLine::Tone::Good);

    // A failed write shows over the connection state for a while, also after a plug.
    d.statusArea().showApplyOutcome(false, true);
    EXPECT_EQ(line->text(), "Settings not saved");
    EXPECT_EQ(line->tone(), CStatusLine::Tone::Problem);
    d.statusArea().showConnection(AgentDetails{true, true, "none"});
    EXPECT_EQ(line->text(), "Settings not saved");
    EXPECT_EQ(line->stateText(), StatusText(StatusMessage::SimulatedConnected));
    d.statusArea().showApplyOutcome(true, false);
    EXPECT_EQ(line->text(), "Saved; not sent to the mouse");

    // In Czech, in Czech.
    d.stores().store().global.language = 0;   // Czech
    d.layoutWindow(ConfigMainDialog::Layout::SettingsLanguage);
    EXPECT_EQ(line->text(), QString::fromUtf8("Uloženo; do myši neodesláno"));
    EXPECT_EQ(line->stateText(), QString::fromUtf8("Je připojena simulovaná myš"));
    EXPECT_EQ(AccessibleName(line), QString::fromUtf8("Uloženo; do myši neodesláno"));
}

TEST_F(WindowFeedback, TheAgentsDetailsOfAMouseItCannotUseAreSaidInBothLanguages)
{
    // The simulated mouse can neither deny access nor stay silent: the agent's answer is given here.
    const QVariantMap denied{{"devicePresent", false}, {"deviceAccessDenied", true}, {"lastApply", "may-not-open"}};
    const QVariantMap silent{{"devicePresent", true}, {"deviceAccessDenied", false}, {"lastApply", "no-answer"}};
    const QVariantMap old{{"devicePresent", false}};   // an agent that does not send the field
    ConfigMainDialog& d = OpenAndSettle();
    CStatusLine* line = d.statusArea().line();
    ASSERT_NE(line, nullptr);
    struct Case {
        int language;
        QVariantMap details;
        const char* state;
        const char* applied;
    };
    const Case cases[] = {
        {1, denied, "No access: see quilletctl doctor", "Saved; no access to the mouse"},
        {1, silent, "Mouse connected", "Saved; no answer: replug mouse"},
        {1, old, "No mouse connected", "Saved; not sent to the mouse"},
        {0, denied, "Bez přístupu: viz quilletctl doctor", "Uloženo; k myši není přístup"},
        {0, silent, "Myš je připojena", "Uloženo; myš neodpovídá"},
    };
    for (const Case& c : cases) {
        d.stores().store().global.language = c.language;
        d.layoutWindow(ConfigMainDialog::Layout::SettingsLanguage);
        const AgentDetails agent = AgentStatusQuery::Read(c.details);
        d.statusArea().showConnection(agent);
        EXPECT_EQ(line->stateText(), QString::fromUtf8(c.state));
        EXPECT_EQ(StatusText(ApplyMessage(true, agent)), QString::fromUtf8(c.applied));
    }
}

TEST(StatusLineTest, PassingMessageGivesWayToTheState)
{
    CStatusLine line;
    line.setState("Mouse connected", CStatusLine::Tone::Good);
    line.showMessage("Settings applied to the mouse", CStatusLine::Tone::Good, 30);
    EXPECT_EQ(line.text(), "Settings applied to the mouse");
    line.setState("No mouse connected", CStatusLine::Tone::Problem);
    EXPECT_EQ(line.text(), "Settings applied to the mouse");
    EXPECT_TRUE(QTest::qWaitFor([&] { return line.text() == "No mouse connected"; }, 5000));
    EXPECT_EQ(line.tone(), CStatusLine::Tone::Problem);
    EXPECT_EQ(line.toolTip(), "No mouse connected");
}

TEST_F(WindowFeedback, EveryTextOfTheValuePagesIsReadable)
{
    ConfigMainDialog& d = OpenAndSettle();
    struct Page {
        int page;
        std::vector<std::pair<const char*, std::vector<int>>> rects;
    };
    const std::vector<Page> pages = {
        {ids::kSensitivityPage,
         {{"SENSITIVITY", {11, 12, 13, 14, 15, 16, 17, 41, 42, 43, 44, 45, 46, 47, 50, 51, 52, 53}},
          {"SENSITIVITY_TEXT", {1, 2, 3, 4, 5, 6, 7, 8}}}},
        {ids::kLightingPage, {{"Light", {59, 60, 61, 62}}, {"LIGHT_TEXT", {1, 2, 3, 4, 6, 7, 8, 9, 10, 11}}}},
    };
    d.currentProfile().lightType = 0;   // one colour: the RGB fields and their captions show
    d.ShowCurrentProfile();
    for (const Page& page : pages) {
        d.SwitchPage(page.page);
        const QImage shot = d.grab().toImage();
        for (const auto& [section, keys] : page.rects)
            for (int key : keys) {
                const QRect r = SkinRect(section, key);
                ASSERT_FALSE(r.isEmpty()) << section << " " << key;
                EXPECT_GE(TextContrast(shot, r), 4.5) << section << " " << key;
            }
    }
    // The status line's text on the frame.
    d.statusArea().showConnection(AgentDetails{true, false, "none"});
    CStatusLine* line = d.statusArea().line();
    const QImage shot = d.grab().toImage();
    EXPECT_GE(TextContrast(shot, line->geometry().adjusted(16, 0, 0, 0)), 4.5);
}

TEST_F(WindowFeedback, TheHintToTypeRgbValuesShowsOnlyWithTheRgbFields)
{
    ConfigMainDialog& d = OpenAndSettle();
    d.SwitchPage(ids::kLightingPage);
    const QRect hint = SkinRect("LIGHT_TEXT", 7);
    for (int cycle : {1, 0}) {
        d.currentProfile().lightType = 0;
        d.currentProfile().cycleEnabled = cycle;
        d.ShowCurrentProfile();
        const bool fields = d.lightingPage().colours().edit(0)->isVisible();
        EXPECT_EQ(fields, cycle == 0);
        const double contrast = TextContrast(d.grab().toImage(), hint);
        if (fields) EXPECT_GE(contrast, 4.5);
        else EXPECT_LT(contrast, 1.5) << "a hint about fields that are not there";
    }
}

TEST_F(WindowFeedback, RowEndButtonOpensThatRowsFunctionMenu)
{
    ConfigMainDialog& d = OpenAndSettle();
    d.move(-600, -300);   // the row and its menu on the small test screen
    Click(ids::kRowEnd + 4);
    skin::CBtnMenu* menu = d.openMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->entries().size(), 12u);
    // Beside the row's function button, as that button's own menu.
    QWidget* function = d.control(ids::kFunction + 4);
    EXPECT_EQ(menu->pos(), function->mapToGlobal(QPoint(function->width(), 0)));
    // A pick goes to that row.
    window::MessageWindow::Post(&d, window::MsgMenuPick, 0, skin::MenuPick::OfIds(0xA2).lParam());
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(d.currentProfile().buttons[4].function, 0xA2);
    // A second click closes the menu it opened.
    Click(ids::kRowEnd + 4);
    ASSERT_NE(d.openMenu(), nullptr);
    Click(ids::kRowEnd + 4);
    EXPECT_EQ(d.openMenu(), nullptr);
}

TEST_F(WindowFeedback, HelpWithoutAProgramForPdfIsReportedInTheWindow)
{
    ConfigMainDialog& d = OpenAndSettle();
    const QString bin = dir_.path() + "/bin";
    ASSERT_TRUE(QDir().mkpath(bin));
    const QString help = dir_.path() + "/Help.pdf";
    WriteFile(help.toStdString(), "%PDF-1.4\n");
    auto opener = [&](const QByteArray& script) {
        QFile f(bin + "/xdg-open");
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(script);
        f.close();
        f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    };
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", bin.toUtf8());
    CStatusLine* line = d.statusArea().line();
    d.statusArea().showConnection(AgentDetails{true, false, "none"});

    // xdg-open found no program for the file (its exit status 3 or 4).
    opener("#!/bin/sh\necho 'xdg-open: no method available for opening' >&2\nexit 3\n");
    d.openHelp(help);
    EXPECT_TRUE(QTest::qWaitFor([&] { return line->text() == StatusText(StatusMessage::NoPdfViewer); }, 5000));
    EXPECT_EQ(line->tone(), CStatusLine::Tone::Problem);

    // A viewer that opens it: nothing to report. The opener leaves its process id; once that
    // process is reaped the window has had its exit (the reap and the report are one step).
    d.statusArea().line()->showMessage(QString(), CStatusLine::Tone::Neutral, 1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return line->text() == "Mouse connected"; }, 5000));
    const std::string pidFile = dir_.path().toStdString() + "/opener.pid";
    opener("#!/bin/sh\necho $$ >'" + QByteArray::fromStdString(pidFile) + "'\nexit 0\n");
    d.openHelp(help);
    EXPECT_TRUE(QTest::qWaitFor([&] {
        const int pid = std::atoi(ReadFile(pidFile).c_str());
        return pid > 0 && ::kill(pid, 0) != 0 && errno == ESRCH;
    }, 5000)) << "the opener ran and ended";
    EXPECT_EQ(line->text(), "Mouse connected");

    // No xdg-open at all.
    QFile::remove(bin + "/xdg-open");
    d.openHelp(help);
    EXPECT_TRUE(QTest::qWaitFor([&] { return line->text() == StatusText(StatusMessage::NoPdfViewer); }, 5000));

    // A missing help file stays unreported: without an opener a report would come on the next
    // turn of the event loop, before a marker queued after it.
    d.statusArea().line()->showMessage(QString(), CStatusLine::Tone::Neutral, 1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return line->text() == "Mouse connected"; }, 5000));
    d.openHelp(dir_.path() + "/missing.pdf");
    bool marker = false;
    QTimer::singleShot(0, &d, [&] { marker = true; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return marker; }, 5000));
    EXPECT_EQ(line->text(), "Mouse connected");
    qputenv("PATH", path);
}

TEST_F(WindowFeedback, PreferencesTellVersionLicenceAndSite)
{
    ConfigMainDialog& d = OpenAndSettle();
    dialogs::CPreference preference(&d, 0);
    const QStringList about = dialogs::CPreference::aboutLines();
    ASSERT_EQ(about.size(), 3);
    const QString version = QString::fromUtf8(version::kVersion.data(), qsizetype(version::kVersion.size()));
    EXPECT_FALSE(version.isEmpty());
    EXPECT_EQ(about[0], "Norvale Quillet for Linux " + version);
    EXPECT_TRUE(about[1].contains("GPL")) << about[1].toStdString();
    EXPECT_TRUE(about[2].contains("https://")) << about[2].toStdString();
    EXPECT_EQ(preference.accessibleDescription(), about.join('\n'));
    // Every line fits its place.
    QFont font = skin::SkinFont(16, 400);
    const QFontMetrics fm(font);
    for (int i = 0; i < 3; ++i) EXPECT_LE(fm.horizontalAdvance(about[i]), SkinRect("OPTION_POS_TEXT", 4 + i).width()) << i;
}
