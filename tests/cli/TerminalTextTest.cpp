// What quilletctl prints of other programs' texts cannot steer the terminal or fake a line.
#include "cli/TerminalText.h"

#include <gtest/gtest.h>

using quillet::cli::TerminalText;

TEST(TerminalText, ControlCharactersAndBrokenUtf8AreShownEscaped)
{
    const struct {
        std::string text;
        std::string shown;
    } cases[] = {
        {"supertuxkart", "supertuxkart"},
        {"Zápisník", "Zápisník"},                 // UTF-8 stays
        {"\x1b[5mblink", "\\e[5mblink"},          // an escape sequence
        {"a\nfront program: b", "a\\nfront program: b"},  // a fake output line
        {"tab\there\r", "tab\\there\\r"},
        {std::string("nul\0x", 5), "nul\\x00x"},
        {"del\x7f", "del\\x7f"},
        {"csi\xc2\x9b" "5m", "csi\\xc2\\x9b5m"},  // U+009B, the one-character escape sequence
        {"bad\xff\xc3", "bad\\xff\\xc3"},         // no UTF-8, and a sequence cut short
        {"over\xc0\xaf", "over\\xc0\\xaf"},       // an overlong form
        {"back\\slash", "back\\\\slash"},         // an escape of ours cannot be faked
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TerminalText(c.text), c.shown) << c.shown;
}
