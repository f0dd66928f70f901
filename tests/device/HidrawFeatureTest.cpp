// Feature requests of the hidraw handle against replies that no fixture file can give: this
// executable answers the HID ioctls itself, with the byte count of each case.

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdarg>

#include <linux/hidraw.h>
#include <sys/ioctl.h>
#include <sys/syscall.h>
#include <unistd.h>

#include "support/FixtureTree.h"
#include "platform/deviceio/hid/HidrawBackend.h"

namespace {
int g_reply = 0;  // what the next HID request returns (-1: fails with EIO)
}

// Takes the place of the C library's ioctl in this executable; other requests go to the kernel.
extern "C" int ioctl(int fd, unsigned long request, ...) noexcept
{
    va_list args;
    va_start(args, request);
    void* arg = va_arg(args, void*);
    va_end(args);
    if (_IOC_TYPE(request) != 'H') return static_cast<int>(::syscall(SYS_ioctl, fd, request, arg));
    if (g_reply < 0) errno = EIO;
    return g_reply;
}

TEST(HidrawFeature, OnlyACompleteReplyIsAReport)
{
    quillet::test::FixtureTree tree({{"hidraw0", "a-feature40"}});
    quillet::deviceio::HidrawBackend backend(tree.sys(), tree.dev());
    auto handle = backend.Open(tree.node("hidraw0"));
    ASSERT_NE(handle, nullptr);

    struct Case { int reply; bool ok; };
    const Case cases[] = {{40, true}, {39, false}, {8, false}, {1, false}, {0, false}, {-1, false}};
    for (const Case& c : cases) {
        g_reply = c.reply;
        uint8_t report[40] = {3};
        EXPECT_EQ(handle->GetFeature(report, sizeof report), c.ok) << "reply of " << c.reply << " bytes";
    }
}
