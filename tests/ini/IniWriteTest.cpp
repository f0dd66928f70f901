#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

#include "../support/TempDir.h"
#include "platform/os/ini/IniDocument.h"
#include "platform/os/ini/IniFile.h"

using namespace quillet::ini;
using quillet::test::ReadFile;
using quillet::test::TempDir;
using quillet::test::WriteFile;

namespace {

TEST(IniWrite, KeysAreReplacedInPlaceAppendedToTheirSectionAndSectionsToTheEnd)
{
    IniDocument doc = IniDocument::Parse("; top\n[A]\nx=1\n; note\ny=2\n\n[B]\nz=3\n");
    doc.SetInt("a", "X", 10);         // replaced where it stands
    doc.SetString("A", "new", "v");   // after the last entry of A, before the blank line
    doc.SetString("C", "k", "w");     // new section at the end
    doc.SetString("B", "z", "line\nbreak");
    EXPECT_EQ(doc.Serialize(), "; top\n[A]\nX=10\n; note\ny=2\nnew=v\n\n[B]\nz=line break\n[C]\nk=w\n");
}

TEST(IniWrite, FileIsCreatedOnFirstWriteOnlyWhenItsFolderExists)
{
    TempDir dir;
    EXPECT_TRUE(WriteProfileInt(dir.file("f"), "S", "k", 5));
    EXPECT_EQ(ReadFile(dir.file("f")), "[S]\nk=5\n");
    EXPECT_FALSE(WriteProfileInt(dir.file("missing/f"), "S", "k", 5));
    EXPECT_FALSE(std::filesystem::exists(dir.file("missing")));
}

TEST(IniWrite, WindowsFilesAreRewrittenAsUtf8WithLf)
{
    TempDir dir;
    std::filesystem::copy_file(QUILLET_TEST_FIXTURES "/ini/utf16-crlf.ini", dir.file("q"));
    ASSERT_TRUE(WriteProfileInt(dir.file("q"), "Setting", "Totle", 3));
    EXPECT_EQ(ReadFile(dir.file("q")),
              "[Setting]\nTotle=3\nlan_id=1\n\n[Profile0Setting]\nProfil_Name=Sniper \xc5\xa0\xc3\xad\xc5\x99ka\n"
              "DPI_Value3=8\n");
}

TEST(IniWrite, OneTransactionGivesTheSameTextAsKeyByKeyWrites)
{
    TempDir dir;
    const std::string start = "[Setting]\nTotle=6\n[Other]\nkeep=1\n";
    WriteFile(dir.file("a"), start);
    WriteFile(dir.file("b"), start);
    const unsigned char record[4] = {1, 2, 3, 4};

    WriteProfileInt(dir.file("a"), "Setting", "Totle", 2);
    WriteProfileString(dir.file("a"), "New", "name", "x");
    WriteProfileStruct(dir.file("a"), "New", "rec", record, 4);
    WriteProfileString(dir.file("a"), "Other", "more", "y");

    IniFile::Update(dir.file("b"), [&](IniDocument& d) {
        d.SetInt("Setting", "Totle", 2);
        d.SetString("New", "name", "x");
        d.SetStruct("New", "rec", record, 4);
        d.SetString("Other", "more", "y");
    });
    EXPECT_EQ(ReadFile(dir.file("a")), ReadFile(dir.file("b")));
}

TEST(IniWrite, AFileThatCannotBeReadIsNeverOverwritten)
{
    TempDir dir;
    const std::string path = dir.file("huge");
    ASSERT_EQ(::truncate((WriteFile(path, "[S]\nk=1\n"), path.c_str()), IniFile::kMaxFileBytes + 1), 0);
    EXPECT_FALSE(WriteProfileInt(path, "S", "k", 2));
    EXPECT_EQ(std::filesystem::file_size(path), IniFile::kMaxFileBytes + 1);
    EXPECT_EQ(GetProfileInt(path, "S", "k", 7), 7);  // and reads as empty, not as garbage
}

TEST(IniWrite, APathThatIsNoRegularFileReadsAsEmptyAndIsNeverReplaced)
{
    TempDir dir;
    const std::string fifo = dir.file("pipe");
    const std::string folder = dir.file("folder");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    ASSERT_TRUE(std::filesystem::create_directory(folder));
    for (const std::string& path : {fifo, folder}) {
        // A pipe nobody writes to would block a plain open for good.
        EXPECT_EQ(GetProfileInt(path, "S", "k", 7), 7) << path;
        EXPECT_FALSE(WriteProfileInt(path, "S", "k", 2)) << path;
    }
    EXPECT_TRUE(std::filesystem::is_fifo(fifo));
    EXPECT_TRUE(std::filesystem::is_directory(folder));
}

TEST(IniWrite, LeavesNoTemporaryFilesAndKeepsTheFileMode)
{
    TempDir dir;
    WriteFile(dir.file("f"), "[S]\n");
    ::chmod(dir.file("f").c_str(), 0600);
    ASSERT_TRUE(WriteProfileInt(dir.file("f"), "S", "k", 1));
    struct stat st {};
    ::stat(dir.file("f").c_str(), &st);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
}

TEST(IniWrite, WritesGoThroughSymbolicLinksAndNeverReplaceThem)
{
    TempDir dir;
    std::filesystem::create_directory(dir.file("sub"));
    WriteFile(dir.file("real"), "[S]\nk=1\n");
    struct Case { std::string link, pointsTo, target; };
    const Case cases[] = {
        {"link", dir.file("real"), dir.file("real")},
        {"dangling", dir.file("sub/new"), dir.file("sub/new")},  // the target is created
        {"relative", "sub/rel", dir.file("sub/rel")},
        {"chain", "dangling", dir.file("sub/new")},
    };
    for (const Case& c : cases) {
        std::filesystem::create_symlink(c.pointsTo, dir.file(c.link));
        ASSERT_TRUE(WriteProfileInt(dir.file(c.link), "S", "k", 2)) << c.link;
        EXPECT_TRUE(std::filesystem::is_symlink(dir.file(c.link))) << c.link;
        EXPECT_EQ(ReadFile(c.target), "[S]\nk=2\n") << c.link;
    }
    // A loop, or a link into a missing folder, is refused and stays.
    std::filesystem::create_symlink("loop", dir.file("loop"));
    std::filesystem::create_symlink(dir.file("missing/f"), dir.file("nowhere"));
    for (const char* link : {"loop", "nowhere"}) {
        EXPECT_FALSE(WriteProfileInt(dir.file(link), "S", "k", 2)) << link;
        EXPECT_TRUE(std::filesystem::is_symlink(dir.file(link))) << link;
    }
}

TEST(IniWrite, AFileNobodyMayWriteIsRefusedAndKept)
{
    TempDir dir;
    const std::string path = dir.file("f");
    WriteFile(path, "[S]\nk=1\n");
    ::chmod(path.c_str(), 0444);
    struct stat before {};
    ::stat(path.c_str(), &before);
    errno = 0;
    EXPECT_FALSE(WriteProfileInt(path, "S", "k", 2));
    EXPECT_EQ(errno, EACCES);
    // Replacing the whole document (an export over the file) is refused the same way.
    EXPECT_FALSE(IniFile::Update(path, [](IniDocument& d) { d = IniDocument(); }));
    struct stat after {};
    ::stat(path.c_str(), &after);
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(after.st_mode & 0777, 0444u);
    EXPECT_EQ(ReadFile(path), "[S]\nk=1\n");
}

TEST(IniWrite, AFileWithOneBadByteKeepsItsUtf8NamesOnTheNextWrite)
{
    TempDir dir;
    const std::string path = dir.file("f");
    WriteFile(path, "[P]\nProfil_Name=Caf\xc3\xa9-\xce\xb1\nNote=\xff\n");
    ASSERT_TRUE(WriteProfileInt(path, "P", "GroupID", 1));
    EXPECT_EQ(ReadFile(path), "[P]\nProfil_Name=Caf\xc3\xa9-\xce\xb1\nNote=\xc3\xbf\nGroupID=1\n");
}

}  // namespace
