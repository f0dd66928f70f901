#include <gtest/gtest.h>

#include <array>

#include "macro/MacroList.h"
#include "macro/MacroNames.h"
#include "macro/MacroUsage.h"

namespace quillet {
namespace {

MacroList ListOf(std::initializer_list<std::pair<int, const char*>> entries)
{
    MacroList list;
    for (const auto& [number, name] : entries) {
        MacroRecord r;
        r.number = number;
        r.name = name;
        list.Append(r);
    }
    return list;
}

TEST(MacroEvents, CountStopsAtFirstZeroCode)
{
    MacroEventArray events{};
    events[0] = {0x14, 0, 1};
    events[1] = {0x14, 0, 0};
    events[3] = {0x15, 0, 1};  // behind the zero slot: not counted
    EXPECT_EQ(CountEvents(events), 2);
    for (auto& e : events) e = {event_code::kDelay, 0, 10};
    EXPECT_EQ(CountEvents(events), 92);
}

TEST(MacroNames, NextFreeNumber)
{
    EXPECT_EQ(NextFreeNumber(MacroList{}), 0);
    EXPECT_EQ(NextFreeNumber(ListOf({{0, "a"}, {1, "b"}, {3, "c"}})), 2);
    EXPECT_EQ(NextFreeNumber(ListOf({{3, "a"}, {-1, "b"}, {250, "c"}})), 0);
    MacroList full;
    for (int n = 0; n < 100; ++n) ASSERT_TRUE(full.Append(MacroRecord{n, "m", 0, 0, {}}));
    EXPECT_FALSE(full.Append(MacroRecord{}));
    EXPECT_EQ(full.size(), 100);
    EXPECT_EQ(NextFreeNumber(full), -1);
}

TEST(MacroNames, DefaultNameAndImportName)
{
    EXPECT_EQ(DefaultName(ListOf({{0, "B 1"}, {1, "B 3"}, {2, "b 2"}}), "B"), "B 2");
    EXPECT_EQ(DefaultName(MacroList{}, "Macro"), "Macro 1");

    const struct { std::initializer_list<std::pair<int, const char*>> list; const char* in; const char* out; } cases[] = {
        {{{0, "M"}}, "M", "M-1"},
        {{{0, "M"}, {1, "M-1"}}, "M", "M-1-1"},
        {{{0, "M-1"}, {1, "M"}}, "M", "M-1-1"},  // a single pass would leave a second "M-1"
        {{{0, "m"}}, "M", "M"},
        {{{0, ""}}, "", "-1"},
    };
    for (const auto& c : cases) EXPECT_EQ(UniqueImportName(ListOf(c.list), c.in), c.out) << c.in;
}

TEST(MacroUsage, MarksByNameAndRefusesDeletion)
{
    MacroList list = ListOf({{4, "Jump"}, {7, "Fire"}, {9, "Jump"}, {2, "Macro 3"}});
    std::array<ButtonAssignment, 8> buttons{};
    buttons[3].function = fn::kMacro;
    buttons[3].source = 4;
    buttons[5].function = fn::kRecoil;  // other kind: ignored
    buttons[5].source = 7;
    buttons[6].function = fn::kMacro;
    buttons[6].source = 2;               // section without a name -> "Macro 3"
    auto nameOf = [&](int number) -> std::string {
        if (number == 4) return "Jump";
        if (number == 7) return "Fire";
        return "Macro " + std::to_string(number + 1);
    };
    const std::vector<int> marks = InUseMarks(list, buttons, fn::kMacro, nameOf);
    EXPECT_EQ(marks, (std::vector<int>{4, 0, 4, 7}));

    EXPECT_EQ(DeleteEntry(list, 0, marks, 0), DeleteResult::InUse);
    EXPECT_EQ(DeleteEntry(list, -1, marks, 0), DeleteResult::Ignored);
    EXPECT_EQ(DeleteEntry(list, 4, marks, 0), DeleteResult::Ignored);
    EXPECT_EQ(DeleteEntry(list, 1, marks, 8), DeleteResult::Ignored);
    EXPECT_EQ(list.size(), 4);
    EXPECT_EQ(DeleteEntry(list, 1, marks, 0), DeleteResult::Deleted);
    ASSERT_EQ(list.size(), 3);
    EXPECT_EQ(list.at(1).number, 9);
    EXPECT_EQ(list.at(2).number, 2);
}

}  // namespace
}  // namespace quillet
