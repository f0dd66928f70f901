#include "desktop/trayproxy/XEmbedTrayProxy.h"

#include <gtest/gtest.h>

using quillet::platform::XEmbedTrayProxy;

// An XEmbed tray sends a click and then a double click for a double click: only the double
// click activates the item (starts the configurator); the tray opens the menu itself.
TEST(XEmbedTrayProxy, OnlyADoubleClickActivatesTheItem)
{
    const struct {
        QSystemTrayIcon::ActivationReason reason;
        bool activates;
    } cases[] = {
        {QSystemTrayIcon::Trigger, false},
        {QSystemTrayIcon::DoubleClick, true},
        {QSystemTrayIcon::Context, false},
        {QSystemTrayIcon::MiddleClick, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(XEmbedTrayProxy::ActivatesItem(c.reason), c.activates) << "reason " << c.reason;
}
