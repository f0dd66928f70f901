#include <gtest/gtest.h>

#include "skin/values/SkinRect.h"

using quillet::skin::ParseSkinRect;
using quillet::skin::SkinRect;

namespace {

struct Case {
    const char* value;
    SkinRect expected;
};

class ParseSkinRectTest : public testing::TestWithParam<Case> {};

TEST_P(ParseSkinRectTest, Parses)
{
    const Case& c = GetParam();
    SkinRect r = ParseSkinRect(c.value);
    EXPECT_EQ(r.name, c.expected.name) << c.value;
    EXPECT_EQ(r.left, c.expected.left) << c.value;
    EXPECT_EQ(r.top, c.expected.top) << c.value;
    EXPECT_EQ(r.right, c.expected.right) << c.value;
    EXPECT_EQ(r.bottom, c.expected.bottom) << c.value;
    EXPECT_EQ(r.text, c.expected.text) << c.value;
    EXPECT_EQ(r.single, c.expected.single) << c.value;
}

INSTANTIATE_TEST_SUITE_P(
    Values, ParseSkinRectTest,
    testing::Values(
        Case{"btnPng_Apply,20,30,80,24,Apply,TRUE", {"btnPng_Apply", 20, 30, 100, 54, "Apply", true}},
        Case{"btnPng_Apply,20,30,80,24,Apply,FALSE", {"btnPng_Apply", 20, 30, 100, 54, "Apply", false}},
        // Five fields: the last number becomes the text, the flag is missing.
        Case{"x,5,6,7,8", {"x", 5, 6, 12, 14, "7", false}},
        Case{"x,1,2,3,4,TRUE COLOR,FALSE", {"x", 1, 2, 4, 6, "TRUE COLOR", true}},
        Case{"", {"", 0, 0, 0, 0, "", false}},
        // No comma at all: no name, numbers read from the whole value.
        Case{"12", {"", 12, 0, 12, 0, "", false}},
        // Reading stops at the first field that is no number.
        Case{"n,10,abc,5,5,T,FALSE", {"n", 10, 0, 10, 0, "T", false}},
        Case{"n,-4, 8,+2,3,Minus,FALSE", {"n", -4, 8, -2, 11, "Minus", false}},
        Case{"x,5,6,7,8,Line one\\r\\nLine two,FALSE", {"x", 5, 6, 12, 14, "Line one\\r\\nLine two", false}},
        // Huge numbers saturate rather than wrap.
        Case{"n,2147483647,0,10,99999999999,,FALSE", {"n", 2147483647, 0, 2147483647, 2147483647, "", false}},
        Case{"lower,1,1,1,1,true,false", {"lower", 1, 1, 2, 2, "true", false}}));

}  // namespace
