// The main window's status line with the real agent and the simulated mouse on a private
// bus: the window says whether the mouse is there, follows its plugging in, and tells how
// an apply ended as the agent saw it.
#include "AgentFixture.h"

#include <QTest>

#include "configurator/ConfigMainDialog.h"
#include "configurator/ControlIds.h"
#include "configurator/MainWindowLayout.h"
#include "configurator/StatusArea.h"
#include "profile/ProfileStore.h"
#include "skin/controls/CStatusLine.h"
#include "skin/values/SkinPath.h"

using namespace quillet;
using namespace quillet::configurator;

namespace {

class StatusIntegration : public AgentFixture {
protected:
    void SetUp() override
    {
        AgentFixture::SetUp();
        // The window in this process keeps to the fixture's home as the agent does.
        for (const char* name : {"HOME", "XDG_CONFIG_HOME", "XDG_RUNTIME_DIR", "XDG_STATE_HOME"})
            qputenv(name, env_.value(name).toUtf8());
        skin::SetSkinRoot(QUILLET_PROGRAM_BUILD_DIR);
    }
    void TearDown() override
    {
        dialog_.reset();
        skin::SetSkinRoot({});
        AgentFixture::TearDown();
    }
    void OpenWindow()
    {
        const std::string folder = home_.toStdString() + "/config/Norvale/Quillet/";
        dialog_ = std::make_unique<ConfigMainDialog>(
            WorkingStores::Paths{settingsPath(), folder + "MacroSetting", folder + "BulletSetting"});
        dialog_->OnInitDialog();
        dialog_->show();
        ASSERT_TRUE(WaitFor([&] { return dialog_->statusArea().line() != nullptr; }, 5000));
    }
    QString Shown() const
    {
        const skin::CStatusLine* line = dialog_ ? dialog_->statusArea().line() : nullptr;
        return line ? line->text() : QStringLiteral("(no status line)");
    }
    QString State() const
    {
        const skin::CStatusLine* line = dialog_ ? dialog_->statusArea().line() : nullptr;
        return line ? line->stateText() : QStringLiteral("(no status line)");
    }
    bool Shows(const char* text, int timeoutMs = 10000)
    {
        const bool seen = WaitFor([&] { return Shown() == QString::fromUtf8(text); }, timeoutMs);
        if (!seen) ADD_FAILURE() << "shows \"" << Shown().toStdString() << "\", not \"" << text << "\"";
        return seen;
    }
    void Apply()
    {
        QWidget* apply = dialog_->control(ids::kFrame + MainWindowLayout::Apply);
        ASSERT_NE(apply, nullptr);
        // A second click on a button within half a second counts as the first one.
        Pump(600);
        QTest::mouseClick(apply, Qt::LeftButton, {}, apply->rect().center());
    }

    std::unique_ptr<ConfigMainDialog> dialog_;
};

}  // namespace

TEST_F(StatusIntegration, TheWindowFollowsTheMouseAndTellsHowApplyEnded)
{
    StoreImage image;
    image.global.language = 1;   // English
    ASSERT_TRUE(SaveStore(settingsPath(), image));
    StartAgent();
    ASSERT_EQ(Ctl({"sim", "unplug"}), 0);
    ASSERT_TRUE(WaitFor([&] {
        QString out;
        return Ctl({"status", "--json"}, &out) == 0 && out.contains("\"devicePresent\": false");
    }, 10000));
    // The agent tells a configurator of the unplug once it has handled it, and that ends the
    // window; a window opened before then would be ended by it before it is ever painted.
    SettleDeviceChanges();
    OpenWindow();
    if (HasFatalFailure()) return;
    Shows("No mouse connected");
    EXPECT_EQ(dialog_->statusArea().line()->tone(), skin::CStatusLine::Tone::Problem);

    // Apply without the mouse: written, but nothing reached a mouse.
    Apply();
    Shows("Saved; no mouse connected");

    // Plugged in: the agent reads it back and has the window reload; the state follows.
    WaitPastReadBackWindow();
    ASSERT_EQ(Ctl({"sim", "plug"}), 0);
    EXPECT_TRUE(WaitFor([&] { return State() == "Simulated mouse connected"; }, 10000)) << State().toStdString();

    Apply();
    Shows("Settings applied to the mouse");
    EXPECT_EQ(dialog_->statusArea().line()->tone(), skin::CStatusLine::Tone::Good);

    // The mouse refuses the next apply.
    ASSERT_EQ(Ctl({"sim", "refuse", "5"}), 0);
    Apply();
    Shows("The mouse refused the settings");

    // Without the agent the file is still written, and the window does not claim more.
    StopAgent();
    Apply();
    Shows("Saved; not sent to the mouse");
}
