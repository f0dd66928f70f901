#include "platform/mutex/NamedMutex.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sys/wait.h>
#include <unistd.h>

using quillet::platform::NamedMutex;

namespace {

std::string TempFolder()
{
    char pattern[] = "/tmp/quillet-mutex-XXXXXX";
    return ::mkdtemp(pattern);
}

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
    const std::string folder = TempFolder();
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
    std::filesystem::remove_all(folder);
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
