// The real Gaming and hid with the simulated mouse on a private bus: what is set on a page and
// applied reaches the settings file (quilletctl show), the mouse (quilletctl sim state) and
// the desktop's pointer settings.

#include "support/GamingFixture.h"

#include <QJsonDocument>
#include <QJsonObject>

#include "configurator/ControlIds.h"
#include "configurator/LightingColours.h"
#include "configurator/MainWindowLayout.h"
#include "configurator/PointerSettings.h"
#include "platform/os/ini/IniFile.h"
#include "platform/window/ipc/TitledWindow.h"
#include "platform/window/ipc/WindowMessages.h"
#include "platform/window/messages/Messages.h"
#include "skin/controls/MenuPick.h"

using namespace quillet;
using namespace quillet::configurator;
using quillet::window::MakeParam;

namespace {

class PagesIntegrationTest : public GamingFixture {
protected:
    void SetUp() override
    {
        GamingFixture::SetUp();
        WriteSettings(0);
        StartAgent();
        StartGaming();
    }
    // What a control of the window sends when it is used.
    void Send(quint32 msg, quint64 w, qint64 l) { ASSERT_TRUE(ipc::SendToWindow(kWindow, msg, w, l).has_value()); }
    void Slider(int id, int value) { Send(window::MsgSliderChanged, quint64(value), id); }
    void Command(int id) { Send(window::MsgCommand, MakeParam(quint16(id), window::NotifyClicked), 0); }
    void MenuPick(int id) { Send(window::MsgMenuPick, 0, skin::MenuPick::OfIds(quint16(id)).lParam()); }
    void Apply()
    {
        Command(ids::kFrame + MainWindowLayout::Apply);
        WaitPastReadBackWindow();
    }
    QJsonObject Json(const QStringList& args)
    {
        QString out;
        EXPECT_EQ(Ctl(args, &out), 0) << args.join(' ').toStdString();
        return QJsonDocument::fromJson(out.toUtf8()).object();
    }
    QJsonObject Shown() { return Json({"show", "--profile", "0", "--json"}); }
    // The mouse's settings report, read back into the stored profile as the agent does.
    QJsonObject OnTheMouse() { return Json({"decode", "settings", SimLine("settings"), "--profile", "0"}); }

    static inline const QString kWindow = QStringLiteral("Norvale Quillet");
};

TEST_F(PagesIntegrationTest, SensitivityPageReachesFileMouseAndDesktop)
{
    Command(ids::kFrame + MainWindowLayout::PageSensitivity);
    Slider(ids::kSliderDpiStage, 5);
    MenuPick(2);   // 1200 for the current stage
    Slider(ids::kSliderPolling, 1);
    Slider(ids::kSliderPointer, 8);
    Slider(ids::kSliderDoubleClick, 2);
    Command(PointerSettings::IdPagesOn);
    Command(PointerSettings::IdPrecisionOn);
    Apply();

    const QJsonObject file = Shown();
    EXPECT_EQ(file["DPI_Cur"].toInt(), 5);
    EXPECT_EQ(file["DPI_Value5"].toInt(), 2);
    EXPECT_EQ(file["POLLRATE_VALUE"].toInt(), 1);
    EXPECT_EQ(file["Mouse_Speed"].toInt(), 8);
    EXPECT_EQ(file["DBClick_Speed"].toInt(), 2);
    EXPECT_EQ(file["scroll_page"].toInt(), 1);
    EXPECT_EQ(file["mouse_enhance"].toInt(), 1);
    EXPECT_EQ(SimLine("settings"), ReportLine("settings")) << "the mouse holds what the file says";
    const QJsonObject mouse = OnTheMouse();
    EXPECT_EQ(mouse["DPI_Cur"].toInt(), 5);
    EXPECT_EQ(mouse["POLLRATE_VALUE"].toInt(), 1);

    const QString pointer = home_ + "/config/Norvale/Quillet/Pointer";
    EXPECT_EQ(ini::GetProfileInt(pointer.toStdString(), "Mouse", "PointerSpeed", 0), 16);
    EXPECT_EQ(ini::GetProfileInt(pointer.toStdString(), "Mouse", "DoubleClickSpeed", 0), 840);
    EXPECT_EQ(ini::GetProfileInt(pointer.toStdString(), "Mouse", "MouseThreshold1", 0), 6);

    // The mouse's own DPI button: the agent stores the stage and the window follows it.
    EXPECT_EQ(Ctl({"sim", "dpi"}), 0);
    EXPECT_TRUE(WaitFor([&] { return Shown()["DPI_Cur"].toInt() == 6; }));
}

TEST_F(PagesIntegrationTest, LightingPageReachesFileAndMouse)
{
    Command(ids::kFrame + MainWindowLayout::PageLighting);
    MenuPick(64 + 6);
    Slider(ids::kSliderBrightness, 3);
    Slider(ids::kSliderSpeed, 5);
    Slider(ids::kSliderLiftOff, 2);
    Command(LightingColours::kPresetFirst + 19);   // 0xFF1400
    Apply();

    const QJsonObject file = Shown();
    EXPECT_EQ(file["light_type"].toInt(), 6);
    EXPECT_EQ(file["light_bright"].toInt(), 3);
    EXPECT_EQ(file["light_speed"].toInt(), 5);
    EXPECT_EQ(file["lift_height"].toInt(), 2);
    for (int i = 0; i < 7; ++i) EXPECT_EQ(file[QString("light_Color%1").arg(i)].toInt(), 0xFF1400) << i;
    EXPECT_EQ(SimLine("settings"), ReportLine("settings")) << "the mouse holds what the file says";
    const QJsonObject mouse = OnTheMouse();
    // Effect 6 carries the seventh effect colour.
    for (const char* key : {"light_type", "light_bright", "light_speed", "lift_height", "light_Color5"})
        EXPECT_EQ(mouse[key].toInt(), file[key].toInt()) << key;
}

}  // namespace
