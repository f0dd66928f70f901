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
        // Huge numbers neither wrap nor reach a window: the value reads as missing.
        Case{"n,2147483647,0,10,99999999999,,FALSE", {"n", 0, 0, 0, 0, "", false}},
        Case{"n,-2147483648,0,10,10,,FALSE", {"n", 0, 0, 0, 0, "", false}},
        Case{"lower,1,1,1,1,true,false", {"lower", 1, 1, 2, 2, "true", false}}));

// The configurator allows four times its window; beyond that a rectangle is no value at all.
TEST(SkinRectBound, ARectangleBeyondTheBoundReadsAsMissing)
{
    quillet::skin::SetSkinRectBound(4 * 1200, 4 * 700);
    EXPECT_EQ(ParseSkinRect("Label,10,20,4790,2780,Text,FALSE"), (SkinRect{"Label", 10, 20, 4800, 2800, "Text", false}));
    EXPECT_EQ(ParseSkinRect("Label,10,20,20000,20000,Text,FALSE"), (SkinRect{"Label", 0, 0, 0, 0, "Text", false}));
    EXPECT_EQ(ParseSkinRect("Label,-4801,0,10,10,Text,FALSE"), (SkinRect{"Label", 0, 0, 0, 0, "Text", false}));
    quillet::skin::SetSkinRectBound(4 * 16384, 4 * 16384);
}

}  // namespace
