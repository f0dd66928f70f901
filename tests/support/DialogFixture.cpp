#include "support/DialogFixture.h"

#include <QApplication>
#include <QDir>
#include <QTimer>

#include <fstream>
#include <sstream>

#include "configurator/FileDialogs.h"
#include "dialogs/CWarnDlg.h"
#include "platform/os/ini/IniFile.h"
#include "platform/window/messages/Clock.h"
#include "platform/window/messages/Messages.h"
#include "skin/values/SkinPath.h"

using namespace quillet;
using namespace quillet::configurator;

void DialogFixture::SetUp()
{
    ASSERT_TRUE(dir_.isValid());
    const std::string d = dir_.path().toStdString();
    env_.set("HOME", d + "/home");
    env_.set("XDG_CONFIG_HOME", d + "/config");
    QDir().mkpath(dir_.path() + "/config");
    WriteFile(d + "/config/user-dirs.dirs", "XDG_DESKTOP_DIR=\"$HOME/Schreibtisch\"\n");
    skin::SetSkinRoot(QUILLET_PROGRAM_BUILD_DIR);
    // Clicks on one button closer than half a second apart count once: every event is
    // a second later than the one before.
    window::Clock::Override([this] { return now_ += 1000; });
}

void DialogFixture::TearDown()
{
    dialog_.reset();
    answering_.reset();
    SetFileChooser({});
    window::Clock::Override({});
    skin::SetSkinRoot({});
}

WorkingStores::Paths DialogFixture::paths() const
{
    const std::string d = dir_.path().toStdString();
    return {d + "/Quillet", d + "/MacroSetting", d + "/BulletSetting"};
}

int DialogFixture::SettingsInt(const std::string& section, const std::string& key) const
{
    return ini::IniFile::Load(settings()).GetInt(section, key, -1);
}

ConfigMainDialog& DialogFixture::Open()
{
    dialog_ = std::make_unique<ConfigMainDialog>(paths());
    dialog_->OnInitDialog();
    dialog_->show();
    return *dialog_;
}

ConfigMainDialog& DialogFixture::OpenActive()
{
    ConfigMainDialog& d = Open();
    d.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&d));
    return d;
}

void DialogFixture::Key(Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    QWidget* focus = QApplication::focusWidget();
    QTest::keyClick(focus ? focus : dialog_.get(), key, modifiers);
}

QWidget* DialogFixture::Control(int controlId)
{
    QWidget* w = dialog_->control(controlId);
    EXPECT_NE(w, nullptr) << "control " << controlId;
    return w;
}

void DialogFixture::Click(int controlId)
{
    if (QWidget* w = Control(controlId)) QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
}

void DialogFixture::DoubleClick(int controlId)
{
    if (QWidget* w = Control(controlId)) {
        QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
        QTest::mouseDClick(w, Qt::LeftButton, {}, w->rect().center());
    }
}

void DialogFixture::AnswerWarnings(bool confirm)
{
    confirm_ = confirm;
    if (answering_) return;
    auto* timer = new QTimer;
    answering_.reset(timer);
    QObject::connect(timer, &QTimer::timeout, [this] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            auto* warning = qobject_cast<dialogs::CWarnDlg*>(w);
            if (!warning || !warning->inModalRun()) continue;
            warnings_.push_back(warning->messageNumber());
            warningTexts_.push_back(warning->messageText().remove(QChar(0x200B)));
            warning->endModal(confirm_ ? window::ResultOk : window::ResultCancel);
        }
    });
    timer->start(10);
}

void WriteFile(const std::string& path, const std::string& text)
{
    std::ofstream(path, std::ios::binary) << text;
}

std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}
