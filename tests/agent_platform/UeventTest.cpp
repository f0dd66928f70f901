#include "platform/deviceio/devnotify/Uevent.h"

#include <gtest/gtest.h>

#include <string>

using namespace quillet::platform;

namespace {
Uevent Parse(const std::string& raw, bool* ok = nullptr)
{
    Uevent e;
    const bool parsed = ParseKernelUevent(raw.data(), raw.size(), e);
    if (ok)
        *ok = parsed;
    return e;
}
}  // namespace

TEST(Uevent, KernelMessagesOfHidrawNodes)
{
    using namespace std::string_literals;
    struct Case {
        std::string raw;
        bool parsed, hidraw;
        const char* devname;
    };
    const Case cases[] = {
        {"add@/devices/pci0000:00/usb1/1-1/1-1:1.0/0003:3938:1101.0001/hidraw/hidraw3\0ACTION=add\0"
         "DEVPATH=/devices/x\0SUBSYSTEM=hidraw\0MAJOR=240\0MINOR=3\0DEVNAME=hidraw3\0SEQNUM=1\0"s,
         true, true, "hidraw3"},
        {"remove@/devices/x/hidraw/hidraw0\0ACTION=remove\0SUBSYSTEM=hidraw\0DEVNAME=/dev/hidraw0\0"s, true, true,
         "hidraw0"},
        {"change@/devices/x\0ACTION=change\0SUBSYSTEM=hidraw\0"s, true, false, ""},
        {"add@/devices/x/input/input5\0ACTION=add\0SUBSYSTEM=input\0"s, true, false, ""},
        {"bind@/devices/x\0ACTION=bind\0SUBSYSTEM=hid\0"s, true, false, ""},
        {"libudev\0\xfe\xed\xca\xfe"s, false, false, ""},
        {"garbage"s, false, false, ""},
        {""s, false, false, ""},
        {"add@/x"s, false, false, ""},  // header without fields
    };
    for (const Case& c : cases) {
        bool ok = false;
        const Uevent e = Parse(c.raw, &ok);
        EXPECT_EQ(ok, c.parsed) << c.raw;
        EXPECT_EQ(ok && IsHidrawNodeEvent(e), c.hidraw) << c.raw;
        if (ok) {
            EXPECT_EQ(e.devname, c.devname);
        }
    }
}

TEST(Uevent, HidrawNodeNames)
{
    for (const char* yes : {"hidraw0", "hidraw12"})
        EXPECT_TRUE(IsHidrawNodeName(yes)) << yes;
    for (const char* no : {"hidraw", "hidrawx", "hidraw1a", "hiddev0", "input", ""})
        EXPECT_FALSE(IsHidrawNodeName(no)) << no;
}
