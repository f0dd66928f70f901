#include "platform/tray/TrayIcon.h"

#include <gtest/gtest.h>

using quillet::platform::TrayIcon;

// A StatusNotifierItem host (KDE, GNOME's AppIndicator extension) sends one activation for a
// click and never a double click; an XEmbed tray sends a click and then a double click.
TEST(TrayIcon, TheHostsActivationStartsTheConfiguratorAsADoubleClickDoes)
{
    constexpr quint32 kDoubleClick = 0x0203;
    struct Case {
        QSystemTrayIcon::ActivationReason reason;
        bool statusNotifierHost;
        std::optional<quint32> message;
    };
    const Case cases[] = {
        {QSystemTrayIcon::Trigger, true, kDoubleClick},
        {QSystemTrayIcon::DoubleClick, true, kDoubleClick},
        {QSystemTrayIcon::Trigger, false, std::nullopt},  // the first half of a double click
        {QSystemTrayIcon::DoubleClick, false, kDoubleClick},
        {QSystemTrayIcon::Context, true, std::nullopt},  // the host opens the menu itself
        {QSystemTrayIcon::MiddleClick, true, std::nullopt},
        {QSystemTrayIcon::Context, false, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TrayIcon::MouseMessageFor(c.reason, c.statusNotifierHost), c.message)
            << "reason " << c.reason << ", host " << c.statusNotifierHost;
}
