#include <gtest/gtest.h>

#include <cstring>

#include "platform/os/ini/IniDocument.h"
#include "platform/os/ini/IniFile.h"
#include "platform/os/ini/IniValue.h"
#include "platform/os/ini/TextEncoding.h"

using quillet::ini::IniDocument;

namespace {

const char* kText =
    "; a comment=not a key\n"
    "orphan=before any section\n"
    "[Setting]\n"
    "  Totle =  3  \n"
    "Quoted=\"  spaced  \"\n"
    "Single='x'\n"
    "Half=\"open\n"
    "Number=12abc\n"
    "Negative=-42\n"
    "Plus= +7 \n"
    "Word=abc\n"
    "Empty=\n"
    "Blank=   \n"
    "QuotedEmpty=\"\"\n"
    "Dup=first\n"
    "Dup=second\n"
    "[setting]\n"
    "Late=hidden by the first section of that name\n"
    "[ Other ]\n"
    "noequals line\n"
    "key=value=with=equals\n";

TEST(IniRead, NamesMatchCaseInsensitivelyAndValuesFollowTheWindowsRules)
{
    IniDocument doc = IniDocument::Parse(kText);
    struct Case { const char* section; const char* key; const char* want; };
    const Case cases[] = {
        {"SETTING", "totle", "3"},
        {"Setting", "Quoted", "  spaced  "},   // quotes dropped, inner blanks kept
        {"Setting", "Single", "x"},
        {"Setting", "Half", "\"open"},          // no matching pair: kept as it stands
        {"Setting", "Dup", "first"},
        {"Other", "key", "value=with=equals"},
        {" other ", "KEY", "value=with=equals"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(doc.GetString(c.section, c.key, "default"), c.want) << c.section << "/" << c.key;

    EXPECT_EQ(doc.GetString("Setting", "Late", "default"), "default");
    EXPECT_EQ(doc.GetString("Setting", "orphan", "default"), "default");
    EXPECT_EQ(doc.GetString("Setting", "; a comment", "default"), "default");
    EXPECT_EQ(doc.GetString("Other", "noequals line", "default"), "default");
    EXPECT_EQ(doc.GetString("Missing", "key", "fallback"), "fallback");
}

TEST(IniRead, IntegersAreTheLeadingSignedDecimalNumber)
{
    IniDocument doc = IniDocument::Parse(kText);
    struct Case { const char* key; int want; };
    const Case cases[] = {{"Totle", 3}, {"Number", 12}, {"Negative", -42}, {"Plus", 7},
                          {"Word", 0},  {"Absent", 99},
                          // an empty value reads like a missing key, not as 0
                          {"Empty", 99}, {"Blank", 99}, {"QuotedEmpty", 99}};
    for (const Case& c : cases) EXPECT_EQ(doc.GetInt("Setting", c.key, 99), c.want) << c.key;
    EXPECT_EQ(quillet::ini::LeadingInt("4294967297"), 1);  // wraps at 32 bits like the original
    EXPECT_EQ(quillet::ini::LeadingInt("-2147483648"), INT32_MIN);
}

TEST(IniRead, StringsStopAt4095CharactersAndFieldWidthsCutWholeCharacters)
{
    std::string longValue(5000, 'a');
    IniDocument doc = IniDocument::Parse("[s]\nk=" + longValue + "\nc=\xc5\xa0\xc5\xa0\xc5\xa0\n");
    EXPECT_EQ(doc.GetString("s", "k", "").size(), 4095u);
    EXPECT_EQ(doc.GetString("s", "c", "", 2), "\xc5\xa0\xc5\xa0");
}

TEST(IniRead, StructuresNeedTheRightLengthHexDigitsAndChecksum)
{
    const unsigned char bytes[3] = {0x01, 0xAB, 0xFF};
    const std::string encoded = quillet::ini::EncodeStruct(bytes, 3);
    EXPECT_EQ(encoded, "01ABFFAB");  // sum 0x1AB -> AB

    struct Case { std::string text; bool ok; };
    const Case cases[] = {
        {encoded, true},
        {"01abffab", true},     // lower-case digits are read too
        {"01ABFFAC", false},    // checksum
        {"01ABFF", false},      // too short
        {"01ABFFAB00", false},  // too long
        {"01ABFGAB", false},    // not hex
    };
    for (const Case& c : cases) {
        unsigned char out[3] = {9, 9, 9};
        EXPECT_EQ(quillet::ini::DecodeStruct(c.text, out, 3), c.ok) << c.text;
        if (c.ok)
            EXPECT_EQ(std::memcmp(out, bytes, 3), 0);
        else
            EXPECT_EQ(out[0], 9) << "a rejected value leaves the record untouched";
    }
}

TEST(IniRead, FilesSavedOnWindowsDecode)
{
    IniDocument utf16 = quillet::ini::IniFile::Load(QUILLET_TEST_FIXTURES "/ini/utf16-crlf.ini");
    EXPECT_EQ(utf16.GetInt("Setting", "Totle", 0), 2);
    EXPECT_EQ(utf16.GetInt("Setting", "lan_id", 0), 1);
    EXPECT_EQ(utf16.GetString("Profile0Setting", "Profil_Name", ""), "Sniper \xc5\xa0\xc3\xad\xc5\x99ka");

    IniDocument cp1252 = quillet::ini::IniFile::Load(QUILLET_TEST_FIXTURES "/ini/windows-1252.ini");
    EXPECT_EQ(cp1252.GetString("Profile0Setting", "Profil_Name", ""), "Caf\xc3\xa9 \xe2\x82\xac");

    EXPECT_EQ(IniDocument::Parse(quillet::ini::DecodeFileText("\xEF\xBB\xBF[a]\nk=1\n")).GetInt("a", "k", 0), 1);
}

TEST(IniRead, StrayBytesInAUtf8FileDecodeAloneAsWindows1252)
{
    struct Case { const char* bytes; const char* text; };
    const Case cases[] = {
        // UTF-8 names with one or two invalid bytes elsewhere: only those bytes change.
        {"[S]\nName=Caf\xc3\xa9-\xce\xb1\nJunk=\xff\n", "[S]\nName=Caf\xc3\xa9-\xce\xb1\nJunk=\xc3\xbf\n"},
        {"a=\xc3\xa9\x80\xe2\x82\xac\xce\xb1\xe2\x82",
         "a=\xc3\xa9\xe2\x82\xac\xe2\x82\xac\xce\xb1\xc3\xa2\xe2\x80\x9a"},
        // A UTF-8 mark says what the file is, however many bytes are broken.
        {"\xef\xbb\xbf\xc3\xa9\xe9\xe9", "\xc3\xa9\xc3\xa9\xc3\xa9"},
        // Plain Windows-1252, as exported on Windows: every byte is a character of its own,
        // also where a pair happens to form a valid UTF-8 sequence.
        {"Caf\xe9 \x80", "Caf\xc3\xa9 \xe2\x82\xac"},
        {"\xc9t\xe9 \xe0 \xc9\xa9 na\xefve", "\xc3\x89t\xc3\xa9 \xc3\xa0 \xc3\x89\xc2\xa9 na\xc3\xafve"},
    };
    for (const Case& c : cases) EXPECT_EQ(quillet::ini::DecodeFileText(c.bytes), c.text) << c.bytes;
}

TEST(IniRead, MissingFileReadsAsEmpty)
{
    EXPECT_EQ(quillet::ini::GetProfileInt("/nonexistent/folder/file", "a", "b", 5), 5);
}

}  // namespace
