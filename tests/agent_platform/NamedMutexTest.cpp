#include "platform/os/mutex/NamedMutex.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "support/ScopedEnv.h"
#include "support/TempDir.h"

using quillet::platform::NamedMutex;

namespace {

// Runs `body` in a child process and returns its exit status.
template <typename F>
int InChild(F body)
{
    const pid_t pid = ::fork();
    if (pid == 0)
        ::_exit(body());
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

TEST(NamedMutex, OneHolderAtATimeAndReleasedWhenTheHolderEnds)
{
    const quillet::test::TempDir temp;
    const std::string folder = temp.path();
    auto held = NamedMutex::TryAcquire("Norvale Quillet_Hid", folder);
    ASSERT_TRUE(held);
    std::string error = "stale";
    EXPECT_FALSE(NamedMutex::TryAcquire("Norvale Quillet_Hid", folder, &error)) << "second open in this process";
    EXPECT_EQ(error, "") << "held by another holder is no error";
    EXPECT_EQ(InChild([&] { return NamedMutex::TryAcquire("Norvale Quillet_Hid", folder) ? 0 : 1; }), 1);
    EXPECT_TRUE(NamedMutex::TryAcquire("Norvale Quillet", folder)) << "other names are independent";
    held.reset();
    EXPECT_TRUE(NamedMutex::TryAcquire("Norvale Quillet_Hid", folder));

    // A holder that dies without cleaning up leaves the mutex free.
    EXPECT_EQ(InChild([&] {
                  auto mine = NamedMutex::TryAcquire("Norvale Quillet_Hid", folder);
                  std::_Exit(mine ? 0 : 1);  // no destructor runs
                  return 2;
              }),
              0);
    EXPECT_TRUE(NamedMutex::TryAcquire("Norvale Quillet_Hid", folder));
}

TEST(NamedMutex, SlashesInTheNameStayInTheFolder)
{
    const std::string path = NamedMutex::LockFilePath("a/../b", "/run/user/1");
    EXPECT_EQ(path.rfind("/run/user/1/a_.._b.", 0), 0u) << path;
}

TEST(NamedMutex, ALockThatCannotBeMadeIsAnErrorNotAHolder)
{
    std::string error;
    EXPECT_FALSE(NamedMutex::TryAcquire("Norvale Quillet_Hid", "/nonexistent/runtime", &error));
    EXPECT_NE(error.find("/nonexistent/runtime/"), std::string::npos) << error;
}

// Without a runtime folder the lock must not sit where another user can make it first (/tmp).
TEST(NamedMutex, WithoutARuntimeFolderTheLockIsInAFolderOfTheUsersOwn)
{
    const quillet::test::TempDir temp;
    const std::string state = temp.path();
    quillet::test::ScopedEnv env;
    env.unset("XDG_RUNTIME_DIR");
    env.set("XDG_STATE_HOME", state);
    const std::string folder = state + "/Norvale/Quillet";

    auto held = NamedMutex::TryAcquire("Norvale Quillet_Hid");
    EXPECT_TRUE(held);
    EXPECT_TRUE(std::filesystem::exists(NamedMutex::LockFilePath("Norvale Quillet_Hid", folder)));
    struct stat st {};
    ASSERT_EQ(::stat(folder.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    held.reset();

    // A folder that is not the user's own is refused, not used.
    if (::geteuid() == 0) {
        ASSERT_EQ(::chown(folder.c_str(), 65534, 65534), 0);
        std::string error;
        EXPECT_FALSE(NamedMutex::TryAcquire("Norvale Quillet_Hid", &error));
        EXPECT_NE(error.find("belongs to another user"), std::string::npos) << error;
    }
}
