#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "keys/KeyTable.h"

namespace quillet {
namespace {

TEST(KeyTable, ShortNames)
{
    const struct { int code; const char* name; } cases[] = {
        {0x10, "~"}, {0x110, "~"}, {0x13, "TAB"}, {0x1B, "Caps Lock"}, {0x3F, "`(Dos/v)"},
        {0x4E, "$/}(102W)"}, {0x54, "\\"}, {0x5A, "(8)"}, {0x7D, "L Alt"}, {0x87, "Profile"},
        {0x9F, "DPad NW"}, {240, "Left Button"}, {241, "Right Button"}, {242, "Middle Button"},
        {244, "Left Windows"}, {245, "Right Windows"}, {246, "Forward"}, {247, "Backward"},
        // Codes without a name, listed or not.
        {0, ""}, {15, ""}, {0x1D, ""}, {0x7E, ""}, {0x90, ""}, {0xA0, ""}, {0xA1, ""},
        {0xEF, ""}, {0xF3, ""}, {0xF8, ""}, {0xFF, ""}, {-1, ""},
    };
    for (const auto& c : cases) EXPECT_EQ(KeyCodeShortName(c.code), c.name) << std::hex << c.code;
}

TEST(KeyTable, VirtualKeys)
{
    const struct { int vk; int code; } cases[] = {
        {0xC0, 0x10}, {0x41, 0x14}, {0x5C, 160}, {0x5B, 156}, {0x2C, 122}, {0xFB, 159},
        {0x0D, 0x56}, {0x6C, 0x74}, {0xDC, 0x54}, {0xA5, 0x7F}, {0x5D, 0x9A},
        {0x7C, 0}, {0, 0}, {0xFF, 0}, {0x1C0, 0}, {-5, 0},
    };
    for (const auto& c : cases) EXPECT_EQ(VirtualKeyToKeyCode(c.vk), c.code) << std::hex << c.vk;
    EXPECT_EQ(KeyCodeShortName(VirtualKeyToKeyCode(0x5C)), "");
}

TEST(KeyTable, Usages)
{
    const struct { int code; int usage; } cases[] = {
        {0x10, 0x35}, {0x110, 0x35}, {0x14, 0x04}, {0x17, 0}, {0x1D, 0}, {0x7D, 0xE2},
        {0x80, 0xB1}, {0x8F, 0xE2}, {0x90, 0x183}, {0x9F, 0x231}, {0xA0, 0xE7},
        {0x0F, 0}, {0xA1, 0}, {0xF0, 0}, {0xF7, 0},
    };
    for (const auto& c : cases) EXPECT_EQ(KeyCodeToUsage(c.code), c.usage) << std::hex << c.code;

    // Shared usages go to the last (highest) code; unknown and wide usages to 0.
    const struct { int usage; int code; } reverse[] = {
        {0, 0x7E}, {0xE2, 0x8F}, {0xE9, 0x96}, {0xEA, 0x97}, {0x35, 0x10}, {0x04, 0x14},
        {0xE7, 0xA0}, {0x01, 0}, {0xFF, 0}, {0x183, 0}, {0x83, 0}, {-1, 0},
    };
    for (const auto& c : reverse) EXPECT_EQ(UsageToKeyCode(c.usage), c.code) << std::hex << c.usage;
}

// Whole-table properties: every recordable key comes back from its virtual key, and every
// key with a one-byte usage of its own survives the trip to the device and back.
TEST(KeyTable, RoundTrips)
{
    int usageRows = 0, vkRows = 0;
    std::set<int> vks;
    std::map<int, int> usageUses;
    for (const KeyTableRow& row : KeyTable())
        if (row.hasUsage) ++usageUses[row.usage];
    for (const KeyTableRow& row : KeyTable()) {
        if (row.hasUsage) ++usageRows;
        if (row.virtualKey) {
            ++vkRows;
            EXPECT_TRUE(vks.insert(row.virtualKey).second) << "virtual key twice: " << int(row.virtualKey);
            EXPECT_EQ(VirtualKeyToKeyCode(row.virtualKey), row.code);
            EXPECT_TRUE(row.hasUsage);
        }
        if (row.hasUsage && row.usage != 0 && row.usage <= 0xFF && usageUses[row.usage] == 1) {
            EXPECT_EQ(UsageToKeyCode(KeyCodeToUsage(row.code)), row.code) << std::hex << int(row.code);
        }
    }
    EXPECT_EQ(usageRows, 145);
    EXPECT_EQ(vkRows, 105);
    EXPECT_EQ(KeyTable().size(), 152u);
}

}  // namespace
}  // namespace quillet
