#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "platform/os/trace/TraceLog.h"
#include "support/ScopedEnv.h"
#include "support/TempDir.h"

namespace quillet {
namespace {

TEST(TraceLog, PrefixFormat)
{
    EXPECT_EQ(FormatTracePrefix(9, 5, 7, 42), "09:05:07:042 ::  ");
    EXPECT_EQ(FormatTracePrefix(23, 59, 59, 999), "23:59:59:999 ::  ");
}

TEST(TraceLog, OffWritesNothing)
{
    if constexpr (kTraceEnabled) GTEST_SKIP() << "built with QUILLET_TRACE";
    test::TempDir folder;
    const test::ScopedEnv state("XDG_STATE_HOME", folder.path());
    TraceLog("OnCreate_in");
    TraceLog("OnCreate_in", 1);
    TraceLogFormat("nTotal : %d", 3);
    EXPECT_TRUE(std::filesystem::is_empty(folder.path()));
}

}  // namespace
}  // namespace quillet
