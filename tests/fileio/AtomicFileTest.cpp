#include <gtest/gtest.h>

#include <dirent.h>
#include <dlfcn.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <functional>
#include <string>
#include <vector>

#include "platform/os/fileio/AtomicFile.h"
#include "platform/os/ini/IniFile.h"
#include "support/TempDir.h"

using quillet::test::ReadFile;
using quillet::test::TempDir;
using quillet::test::WriteFile;

namespace {

// What stood where at each fsync of this process: the synced file or folder, and the target's
// contents at that moment.
struct Sync {
    std::string path;
    bool folder;
    std::string targetThen;
};
std::vector<Sync> g_syncs;
std::string g_target;

std::string FdPath(int fd)
{
    std::string buf(4096, '\0');
    const ssize_t n = ::readlink(("/proc/self/fd/" + std::to_string(fd)).c_str(), buf.data(), buf.size());
    buf.resize(n > 0 ? static_cast<std::size_t>(n) : 0);
    return buf;
}

std::vector<std::string> Names(const std::string& folder)
{
    std::vector<std::string> names;
    if (DIR* d = ::opendir(folder.c_str())) {
        while (dirent* e = ::readdir(d))
            if (std::string(e->d_name) != "." && std::string(e->d_name) != "..")
                names.push_back(e->d_name);
        ::closedir(d);
    }
    return names;
}

}  // namespace

// Stands in for the C library's fsync in this program (the code under test is linked in
// statically), to see what is synced and when; the real one still runs.
extern "C" int fsync(int fd)
{
    if (!g_target.empty()) {
        struct stat st {};
        ::fstat(fd, &st);
        g_syncs.push_back({FdPath(fd), S_ISDIR(st.st_mode), ReadFile(g_target)});
    }
    using Real = int (*)(int);
    static const Real real = reinterpret_cast<Real>(::dlsym(RTLD_NEXT, "fsync"));
    return real(fd);
}

namespace {

// The writers of a whole file: the bare replacement and the settings writer built on it.
struct Writer {
    const char* name;
    std::function<bool(const std::string& path, const std::string& value)> write;
};
const Writer kWriters[] = {
    {"WriteFileAtomically",
     [](const std::string& path, const std::string& value) {
         return quillet::fileio::WriteFileAtomically(path, "[S]\nk=" + value + "\n");
     }},
    {"WriteProfileString",
     [](const std::string& path, const std::string& value) {
         return quillet::ini::WriteProfileString(path, "S", "k", value);
     }},
};

TEST(AtomicFile, AWriteCutShortLeavesTheOldFileAndNoTemporaryOne)
{
    for (const Writer& writer : kWriters) {
        TempDir dir;
        const std::string target = dir.file("Quillet");
        const std::string before = "[S]\nk=old\n";
        WriteFile(target, before);
        // A file size limit of 64 bytes stops the write of a longer file half-way; in a child,
        // so the limit stays there.
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::signal(SIGXFSZ, SIG_IGN);
            const rlimit limit{64, 64};
            ::setrlimit(RLIMIT_FSIZE, &limit);
            ::_exit(writer.write(target, std::string(200, 'x')) ? 1 : 0);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status)) << writer.name;
        EXPECT_EQ(WEXITSTATUS(status), 0) << writer.name << " reported a write it did not finish";
        EXPECT_EQ(ReadFile(target), before) << writer.name;
        EXPECT_EQ(Names(dir.path()), std::vector<std::string>{"Quillet"}) << writer.name;

        // Without the limit the same write goes through.
        EXPECT_TRUE(writer.write(target, std::string(200, 'x'))) << writer.name;
        EXPECT_EQ(ReadFile(target).size(), before.size() - 3 + 200) << writer.name;
    }
}

TEST(AtomicFile, TheNewFileIsSyncedBeforeTheRenameAndItsFolderAfter)
{
    for (const Writer& writer : kWriters) {
        TempDir dir;
        const std::string target = dir.file("Quillet");
        WriteFile(target, "[S]\nk=old\n");
        g_syncs.clear();
        g_target = target;
        ASSERT_TRUE(writer.write(target, "new")) << writer.name;
        g_target.clear();

        // The new contents reach the disk under the temporary name while the old file still
        // stands, then the folder that holds the new name.
        ASSERT_EQ(g_syncs.size(), 2u) << writer.name;
        EXPECT_FALSE(g_syncs[0].folder) << writer.name;
        EXPECT_EQ(g_syncs[0].path.substr(0, dir.path().size() + 1), dir.path() + "/") << g_syncs[0].path;
        EXPECT_NE(g_syncs[0].path, target) << writer.name;
        EXPECT_EQ(g_syncs[0].targetThen, "[S]\nk=old\n") << writer.name;
        EXPECT_TRUE(g_syncs[1].folder) << writer.name;
        EXPECT_EQ(g_syncs[1].path, dir.path()) << writer.name;
        EXPECT_EQ(g_syncs[1].targetThen, "[S]\nk=new\n") << writer.name;
    }
}

}  // namespace
