#include <gtest/gtest.h>

#include "recoil/PatternInput.h"

using namespace quillet;
using F = BulletField;

TEST(PatternInput, TypedTextIsCleanedAndLimited)
{
    struct Case {
        F field;
        const char* typed;
        const char* shown;
    } cases[] = {
        {F::Vertical, "-70", "-50"}, {F::Vertical, "5", "0"}, {F::Vertical, "-0", "-"}, {F::Vertical, "-5", "-5"},
        {F::Vertical, "-", "-"}, {F::Vertical, "-12", "-12"},
        {F::Horizontal, "007", "7"}, {F::Horizontal, "-05", "-5"}, {F::Horizontal, "100", "10"},
        {F::Horizontal, "4-", "4"}, {F::Horizontal, "60", "50"}, {F::Horizontal, "-99", "-50"},
        {F::Horizontal, "", ""},
        {F::Interval, "1000", "999"}, {F::Interval, "0100", "0100"}, {F::Interval, "99999999999", "999"},
    };
    for (const Case& c : cases) EXPECT_EQ(CheckFieldText(c.field, c.typed), c.shown) << c.typed;
}

TEST(PatternInput, StepsStayInRange)
{
    struct Case {
        F field;
        const char* text;
        int delta;
        const char* result;
    } cases[] = {
        {F::Interval, "0", -1, "0"}, {F::Interval, "999", 1, "999"}, {F::Interval, "100", 1, "101"},
        {F::Interval, "abc", 1, "1"}, {F::Vertical, "0", 1, "0"}, {F::Vertical, "-50", -1, "-50"},
        {F::Horizontal, "50", 1, "50"}, {F::Horizontal, "-3", 1, "-2"},
    };
    for (const Case& c : cases) EXPECT_EQ(StepFieldText(c.field, c.text, c.delta), c.result) << c.text;
}
