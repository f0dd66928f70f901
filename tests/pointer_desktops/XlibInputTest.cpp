// The real XInput calls on a private Xvfb: its own devices (none of them ours) are listed, a
// float property and an 8-bit one read back what was written, and the X11 backend, finding no
// mouse of ours, changes nothing.
#include "platform/pointer/XInputAccess.h"
#include "platform/pointer/XInputPointer.h"

#include <QCoreApplication>
#include <QProcess>
#include <QStandardPaths>
#include <QThread>

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>

using namespace quillet::platform;

namespace {

class XlibInput : public ::testing::Test {
protected:
    void SetUp() override
    {
        static int argc = 1;
        static char name[] = "pointer_desktops_test";
        static char* argv[] = {name, nullptr};
        if (!QCoreApplication::instance())
            new QCoreApplication(argc, argv);
        if (QStandardPaths::findExecutable("Xvfb").isEmpty())
            GTEST_SKIP() << "Xvfb is not installed (scripts/install-deps installs it)";
        // A display number of our own, away from the ones people use.
        for (int n = 300 + ::getpid() % 300; n < 1000 && display_.empty(); n += 7) {
            const std::string socket = "/tmp/.X11-unix/X" + std::to_string(n);
            if (std::filesystem::exists(socket) || std::filesystem::exists("/tmp/.X" + std::to_string(n) + "-lock"))
                continue;
            xvfb_.start("Xvfb", {QString(":%1").arg(n), "-nolisten", "tcp", "-screen", "0", "640x480x24"});
            for (int i = 0; i < 100 && !std::filesystem::exists(socket); ++i)
                QThread::msleep(50);
            if (std::filesystem::exists(socket))
                display_ = ":" + std::to_string(n);
        }
        ASSERT_FALSE(display_.empty()) << "Xvfb did not start";
        ::setenv("DISPLAY", display_.c_str(), 1);
    }
    void TearDown() override
    {
        ::unsetenv("DISPLAY");
        xvfb_.terminate();
        xvfb_.waitForFinished(5000);
    }
    QProcess xvfb_;
    std::string display_;
};

TEST_F(XlibInput, PropertiesOfARealDeviceAndNoMouseOfOurs)
{
    auto access = MakeXlibInputAccess();
    std::string error;
    ASSERT_TRUE(access->Connect(error)) << error;
    const std::vector<XInputDevice> pointers = access->Pointers();
    ASSERT_FALSE(pointers.empty());
    const int device = pointers.front().id;
    EXPECT_EQ(pointers.front().name, "Virtual core XTEST pointer");

    std::vector<double> matrix;
    ASSERT_TRUE(access->Property(device, "Coordinate Transformation Matrix", matrix));
    EXPECT_EQ(matrix, (std::vector<double>{1, 0, 0, 0, 1, 0, 0, 0, 1}));
    ASSERT_TRUE(access->SetProperty(device, "Coordinate Transformation Matrix", {0.5, 0, 0, 0, -0.25, 0, 0, 0, 1}));
    ASSERT_TRUE(access->Property(device, "Coordinate Transformation Matrix", matrix));
    EXPECT_EQ(matrix, (std::vector<double>{0.5, 0, 0, 0, -0.25, 0, 0, 0, 1}));
    std::vector<double> enabled;
    ASSERT_TRUE(access->Property(device, "Device Enabled", enabled));
    EXPECT_EQ(enabled, std::vector<double>{1});
    EXPECT_FALSE(access->Property(device, "libinput Accel Speed", enabled)) << "no such property here";

    XInputPointer backend(MakeXlibInputAccess());
    PointerSettings own;
    EXPECT_FALSE(backend.Read(own, error));
    EXPECT_EQ(error, "the X server lists no pointer of this mouse");
    EXPECT_FALSE(backend.Apply(DerivePointerValues(4, 7, 0, 3, 0), error));
    ASSERT_TRUE(access->Property(device, "Coordinate Transformation Matrix", matrix));
    EXPECT_EQ(matrix[0], 0.5) << "nothing else was touched";
}

}  // namespace
