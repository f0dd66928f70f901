// The built library, loaded as the editor loads it, reporting input of a real window.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>
#include <vector>

#include "macro/trapline/TraplineLibrary.h"

using quillet::trapline::TraplineLibrary;

namespace {

class Target : public QObject {
    Q_OBJECT
public:
    struct Report {
        quint32 msg;
        quint64 w;
        qint64 l;
    };
    std::vector<Report> reports;
    qint64 answer = 0;
    Q_INVOKABLE qint64 hookMessage(quint32 msg, quint64 w, qint64 l)
    {
        reports.push_back({msg, w, l});
        return answer;
    }
};

// The built library, loaded, and a shown edit whose window's input it will see.
class TraplineLibraryTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(lib_.load(QUILLET_BINARY_DIR "/program"));
        edit_.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&edit_));
        window_ = edit_.windowHandle();
    }
    // Installs both hooks for `target`, as the editor does; they start disabled.
    void Install(Target& target)
    {
        lib_.installhook(&target);
        lib_.installmousehook(&target);
        lib_.hookDlg(&target);
    }

    TraplineLibrary lib_;
    QLineEdit edit_;
    QWindow* window_ = nullptr;
};

}  // namespace

TEST_F(TraplineLibraryTest, ReportsInputAndKeepsTakenInputFromTheControls)
{
    Target target;
    Install(target);

    // Installed but not enabled: nothing is reported.
    QTest::keyClick(window_, Qt::Key_A);
    EXPECT_TRUE(target.reports.empty());
    EXPECT_EQ(edit_.text(), "a");

    lib_.enablehook(1);
    lib_.enablemousehook(1);
    QTest::keyClick(window_, Qt::Key_B);
    QTest::keyClick(window_, Qt::Key_PageUp);
    QTest::mouseClick(window_, Qt::BackButton, {}, QPoint(5, 5));
    ASSERT_EQ(target.reports.size(), 6u);
    EXPECT_EQ(target.reports[0].msg, 0x40Au);
    EXPECT_EQ(target.reports[0].w, 0x42u);
    EXPECT_EQ(target.reports[0].l, 0);
    EXPECT_EQ(target.reports[1].l, 0x80);
    EXPECT_EQ(target.reports[2].w, 0x21u);
    EXPECT_EQ(target.reports[2].l, 0x01);
    EXPECT_EQ(target.reports[3].l, 0x81);
    EXPECT_EQ(target.reports[4].msg, 0x1401u);
    EXPECT_EQ(target.reports[4].w, 0x20Bu);
    EXPECT_EQ(target.reports[4].l, 1);
    EXPECT_EQ(target.reports[5].w, 0x20Cu);
    EXPECT_EQ(edit_.text(), "ab");   // reported but not taken: the edit still gets it

    target.answer = 1;
    QTest::keyClick(window_, Qt::Key_C);
    EXPECT_EQ(edit_.text(), "ab");

    lib_.removehook();
    lib_.removemousehook();
    target.reports.clear();
    edit_.end(false);   // Page Up moved the cursor home
    QTest::keyClick(window_, Qt::Key_D);
    EXPECT_TRUE(target.reports.empty());
    EXPECT_EQ(edit_.text(), "abd");
}

TEST_F(TraplineLibraryTest, AHeldKeyIsOnePressAndOneRelease)
{
    Target target;
    lib_.installhook(&target);
    lib_.enablehook(1);

    // Held, the key repeats as release + press pairs marked as repeats.
    const auto hold = [&](Qt::Key key, const QString& text) {
        const auto send = [&](QEvent::Type type, bool repeat) {
            QKeyEvent e(type, key, Qt::NoModifier, text, repeat);
            QCoreApplication::sendEvent(window_, &e);
        };
        send(QEvent::KeyPress, false);
        for (int i = 0; i < 20; ++i) {
            send(QEvent::KeyRelease, true);
            send(QEvent::KeyPress, true);
        }
        send(QEvent::KeyRelease, false);
    };
    for (const qint64 answer : {qint64(1), qint64(0)}) {
        SCOPED_TRACE(answer);
        target.answer = answer;
        target.reports.clear();
        edit_.clear();
        hold(Qt::Key_E, QStringLiteral("e"));
        ASSERT_EQ(target.reports.size(), 2u);
        EXPECT_EQ(target.reports[0].l, 0);
        EXPECT_EQ(target.reports[1].l, 0x80);
        // The repeats go where the press went: kept from the edit when taken, typed when not.
        EXPECT_EQ(edit_.text(), answer ? QString() : QString(21, QLatin1Char('e')));
    }
}

// The editor window closing without removing its hooks must not hand its enabled state to the
// next window that installs them.
TEST_F(TraplineLibraryTest, ANewWindowStartsDisabledAfterTheLastOneWentWithoutRemoving)
{
    {
        Target gone;
        Install(gone);
        lib_.enablehook(1);
        lib_.enablemousehook(1);
        QTest::keyClick(window_, Qt::Key_A);
        ASSERT_EQ(gone.reports.size(), 2u);
    }
    Target next;
    next.answer = 1;
    Install(next);
    QTest::keyClick(window_, Qt::Key_B);
    QTest::mouseClick(window_, Qt::BackButton, {}, QPoint(5, 5));
    EXPECT_TRUE(next.reports.empty());
    EXPECT_EQ(edit_.text(), "ab") << "nothing was taken from the edit either";
    lib_.enablehook(1);
    QTest::keyClick(window_, Qt::Key_C);
    EXPECT_EQ(next.reports.size(), 2u);
    lib_.removehook();
    lib_.removemousehook();
}

TEST(TraplineLibrary, MissingLibraryIsSkipped)
{
    TraplineLibrary lib;
    EXPECT_FALSE(lib.load("/nonexistent"));
    int dummy = 0;
    lib.installhook(&dummy);   // skipped, no crash
    lib.enablehook(1);
    lib.removehook();
}

#include "TraplineLibraryTest.moc"
