// The real XInput calls on a private Xvfb: its own devices (none of them ours) are listed, a
// float property and an 8-bit one read back what was written, and the X11 backend, finding no
// mouse of ours, changes nothing.
#include "desktop/pointer/XInputAccess.h"
#include "desktop/pointer/XInputPointer.h"
#include "desktop/pointer/DesktopPointer.h"
#include "support/CoreApp.h"
#include "../support/TempDir.h"
#include "../support/VirtualDisplay.h"

#include <QCoreApplication>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include <cstdlib>

using namespace quillet::platform;

namespace {

class XlibInput : public ::testing::Test {
protected:
    void SetUp() override
    {
        quillet::test::EnsureCoreApp();
        if (QStandardPaths::findExecutable("Xvfb").isEmpty())
            GTEST_SKIP() << "Xvfb is not installed (scripts/install-deps installs it)";
        std::string error;
        ASSERT_TRUE(xvfb_.Start("Xvfb", {"-screen", "0", "640x480x24"}, error)) << error;
        ::setenv("DISPLAY", xvfb_.display().toLatin1().constData(), 1);
    }
    void TearDown() override
    {
        ::unsetenv("DISPLAY");
        xvfb_.Stop();
    }
    quillet::test::VirtualDisplay xvfb_;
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
    // A device gone between two calls: the X server's error is a refusal, not the program's end.
    EXPECT_FALSE(access->Property(250, "Device Enabled", enabled));
    EXPECT_FALSE(access->SetProperty(250, "Device Enabled", {1}));

    XInputPointer backend(MakeXlibInputAccess());
    PointerSettings own;
    EXPECT_FALSE(backend.Read(own, error));
    EXPECT_EQ(error, "the X server lists no pointer of this mouse");
    EXPECT_FALSE(backend.Apply(DerivePointerValues(4, 7, 0, 3, 0), error));
    ASSERT_TRUE(access->Property(device, "Coordinate Transformation Matrix", matrix));
    EXPECT_EQ(matrix[0], 0.5) << "nothing else was touched";
}

// Xvfb's own mouse, taken for ours, has the X server's acceleration (no libinput): the backend
// sets and gives back its real properties, and leaves the other pointer alone.
class XvfbMouseAsOurs : public XInputAccess {
public:
    bool Connect(std::string& error) override { return real_->Connect(error); }
    std::vector<XInputDevice> Pointers() override
    {
        std::vector<XInputDevice> pointers = real_->Pointers();
        for (XInputDevice& d : pointers)
            if (d.name == "Xvfb mouse") {
                d.vendor = 0x3938;
                d.product = 0x1101;
            }
        return pointers;
    }
    bool Property(int device, const std::string& name, std::vector<double>& items) override
    {
        return real_->Property(device, name, items);
    }
    bool SetProperty(int device, const std::string& name, const std::vector<double>& items) override
    {
        return real_->SetProperty(device, name, items);
    }

private:
    std::unique_ptr<XInputAccess> real_ = MakeXlibInputAccess();
};

TEST_F(XlibInput, TheXServersOwnAccelerationOfOurMouseAndBack)
{
    auto access = MakeXlibInputAccess();
    std::string error;
    ASSERT_TRUE(access->Connect(error)) << error;
    int mouse = 0;
    for (const XInputDevice& d : access->Pointers())
        if (d.name == "Xvfb mouse")
            mouse = d.id;
    if (!mouse)
        GTEST_SKIP() << "this Xvfb has no mouse device of its own";
    auto read = [&](const char* name) {
        std::vector<double> items;
        access->Property(mouse, name, items);
        return items;
    };
    const auto deceleration = read("Device Accel Constant Deceleration");
    const auto profile = read("Device Accel Profile");
    ASSERT_EQ(deceleration.size(), 1u);
    ASSERT_EQ(profile.size(), 1u);

    XInputPointer backend(std::make_unique<XvfbMouseAsOurs>());
    const quillet::test::TempDir home;
    const std::string record = home.file("Pointer");
    // Pointer speed 20 without enhanced precision: half the deceleration, no acceleration curve.
    EXPECT_EQ(ApplyPointerValues(&backend, DerivePointerValues(4, 10, 0, 3, 0), record), "x11");
    EXPECT_EQ(read("Device Accel Constant Deceleration"), std::vector<double>{0.5});
    EXPECT_EQ(read("Device Accel Profile"), std::vector<double>{-1});
    EXPECT_TRUE(RestoreDesktopPointer(&backend, record));
    EXPECT_EQ(read("Device Accel Constant Deceleration"), deceleration);
    EXPECT_EQ(read("Device Accel Profile"), profile);
}

}  // namespace
