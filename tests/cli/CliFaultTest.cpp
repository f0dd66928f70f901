// quilletctl on files it cannot trust: too large to read, read-only, replaced by a dangling
// link, and a report on standard input that does not end.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "support/CliHome.h"
#include "platform/os/ini/IniFile.h"
#include "profile/ProfileStore.h"

using quillet::test::ReadFile;
using quillet::test::RunProcess;
using quillet::test::WriteFile;
using quillet::test::kCtl;

namespace {

class CliFault : public quillet::test::CliHome {
protected:
    void SetUp() override
    {
        quillet::StoreImage image;
        image.profiles[0].name = "Mine";
        image.profiles[0].dpiValue[3] = 8;
        quillet::SaveStore(settings, image);
    }
};

TEST_F(CliFault, AFileTooLargeToReadFailsInsteadOfReadingAsDefaults)
{
    const std::string big = home.file("big.ini");
    ASSERT_EQ(::truncate((WriteFile(big, ReadFile(settings)), big.c_str()), quillet::ini::IniFile::kMaxFileBytes + 1), 0);
    const std::string before = ReadFile(settings);
    const std::vector<std::string> commands[] = {
        {"show", "--file", big},
        {"export", "0", home.file("out.ini"), "--file", big},
        {"report", "settings", "--file", big},
        {"set", "0", "GroupID", "1", "--file", big},
        {"import", big, "0", "--file", settings},
    };
    for (const auto& args : commands) {
        auto r = Run(args);
        EXPECT_EQ(r.status, 1) << args[0] << ": " << r.out;
        EXPECT_NE(r.err.find("File too large"), std::string::npos) << args[0] << ": " << r.err;
        EXPECT_NE(r.err.find(big), std::string::npos) << args[0] << ": " << r.err;
    }
    EXPECT_FALSE(std::filesystem::exists(home.file("out.ini")));
    EXPECT_EQ(std::filesystem::file_size(big), quillet::ini::IniFile::kMaxFileBytes + 1);
    EXPECT_EQ(ReadFile(settings), before);
}

TEST_F(CliFault, AReadOnlyFileIsNotReplaced)
{
    ASSERT_EQ(Run({"export", "0", home.file("mine.ini"), "--file", settings}).status, 0);
    WriteFile(home.file("locked.ini"), "");
    const std::string before = ReadFile(settings);
    ::chmod(settings.c_str(), 0444);
    ::chmod(home.file("locked.ini").c_str(), 0444);
    const std::vector<std::string> commands[] = {
        {"set", "0", "GroupID", "1", "--file", settings},
        {"import", home.file("mine.ini"), "1", "--file", settings},
        {"export", "0", home.file("locked.ini"), "--force", "--file", settings},
    };
    for (const auto& args : commands) {
        auto r = Run(args);
        EXPECT_EQ(r.status, 1) << args[0];
        EXPECT_NE(r.err.find("Permission denied"), std::string::npos) << args[0] << ": " << r.err;
    }
    EXPECT_EQ(ReadFile(settings), before);
    EXPECT_EQ(ReadFile(home.file("locked.ini")), "");
    struct stat st {};
    ::stat(settings.c_str(), &st);
    EXPECT_EQ(st.st_mode & 0777, 0444u);
}

TEST_F(CliFault, ADanglingLinkAsTheSettingsFileStaysALink)
{
    const std::string folder = home.path() + "/config/Norvale/Quillet";
    std::filesystem::create_directories(folder);
    std::filesystem::create_directory(home.file("elsewhere"));
    std::filesystem::create_symlink(home.file("elsewhere/Quillet"), folder + "/Quillet");
    auto r = Run({"show"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(std::filesystem::is_symlink(folder + "/Quillet"));
    EXPECT_NE(ReadFile(home.file("elsewhere/Quillet")).find("[Profile0Setting]"), std::string::npos);
}

TEST_F(CliFault, DecodeStopsReadingAnEndlessStandardInput)
{
    // A regular file as standard input shows how far the program read: its offset is shared.
    const std::string input = home.file("endless");
    std::string text;
    while (text.size() < (1 << 20)) text += "00 ";
    WriteFile(input, text);
    const int fd = ::open(input.c_str(), O_RDONLY);
    ASSERT_GE(fd, 0);
    int errPipe[2];
    ASSERT_EQ(::pipe(errPipe), 0);
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(fd, 0);
        ::dup2(errPipe[1], 2);
        ::close(errPipe[0]);
        ::execl(kCtl.c_str(), kCtl.c_str(), "decode", "buttons", "-", static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(errPipe[1]);
    std::string err;
    char buf[4096];
    for (ssize_t n; (n = ::read(errPipe[0], buf, sizeof buf)) > 0;) err.append(buf, static_cast<size_t>(n));
    ::close(errPipe[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    EXPECT_EQ(WEXITSTATUS(status), 1);
    EXPECT_NE(err.find("too long"), std::string::npos) << err;
    EXPECT_LT(::lseek(fd, 0, SEEK_CUR), 64 * 1024);
    ::close(fd);
}

}  // namespace
