#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <future>
#include <algorithm>
#include <thread>

#include "device/sim/SimulatedMouse.h"

using namespace quillet::deviceio;
using quillet::device::SimulatedMouse;

namespace {

std::unique_ptr<HidHandle> OpenWith(SimulatedMouse& mouse, bool (InterfaceInfo::*has)(int) const, int length)
{
    for (const InterfaceInfo& info : mouse.Enumerate())
        if ((info.*has)(length)) return mouse.Open(info.path);
    return nullptr;
}

std::unique_ptr<HidHandle> Feature(SimulatedMouse& m, int length) { return OpenWith(m, &InterfaceInfo::HasFeatureLength, length); }
std::unique_ptr<HidHandle> Input(SimulatedMouse& m) { return OpenWith(m, &InterfaceInfo::HasInputLength, 4); }

}  // namespace

TEST(SimulatedMouse, PresentsTheMousesInterfaces)
{
    SimulatedMouse mouse;
    const auto list = mouse.Enumerate();
    ASSERT_EQ(list.size(), 4u);
    int inputs = 0;
    std::vector<int> features;
    for (const InterfaceInfo& i : list) {
        EXPECT_EQ(i.vendorId, 0x3938);
        EXPECT_EQ(i.productId, 0x1101);
        if (i.HasInputLength(4)) ++inputs;
        features.insert(features.end(), i.featureLengths.begin(), i.featureLengths.end());
    }
    EXPECT_EQ(inputs, 1);
    std::sort(features.begin(), features.end());
    EXPECT_EQ(features, (std::vector<int>{8, 40, 2049}));
}

TEST(SimulatedMouse, SetGetAndResetFeatureReports)
{
    SimulatedMouse mouse;
    auto settings = Feature(mouse, 40);
    ASSERT_NE(settings, nullptr);
    std::vector<uint8_t> report(40, 0);
    report[0] = 3;
    report[1] = 5;
    EXPECT_TRUE(settings->SetFeature(report.data(), report.size()));
    std::vector<uint8_t> got(40, 0);
    got[0] = 3;
    EXPECT_TRUE(settings->GetFeature(got.data(), got.size()));
    EXPECT_EQ(got, report);
    EXPECT_EQ(mouse.SettingsReport(), report);

    // Wrong ID or length on an interface is refused.
    report[0] = 4;
    EXPECT_FALSE(settings->SetFeature(report.data(), report.size()));
    EXPECT_FALSE(settings->SetFeature(got.data(), 39));

    auto reset = Feature(mouse, 8);
    const uint8_t notReset[8] = {6, 0x11};
    EXPECT_FALSE(reset->SetFeature(notReset, 8));
    const uint8_t resetReport[8] = {6, 0x5A};
    EXPECT_TRUE(reset->SetFeature(resetReport, 8));
    EXPECT_EQ(mouse.SettingsReport(), SimulatedMouse::FactorySettingsReport());
    uint8_t cannotRead[8] = {6};
    EXPECT_FALSE(reset->GetFeature(cannotRead, 8));
}

TEST(SimulatedMouse, RefusesTheNextRequests)
{
    SimulatedMouse mouse;
    auto buttons = Feature(mouse, 2049);
    std::vector<uint8_t> buf(2049, 0);
    mouse.RefuseNext(2);
    buf[0] = 4;
    EXPECT_FALSE(buttons->GetFeature(buf.data(), buf.size()));
    buf[0] = 4;
    EXPECT_FALSE(buttons->GetFeature(buf.data(), buf.size()));
    buf[0] = 4;
    EXPECT_TRUE(buttons->GetFeature(buf.data(), buf.size()));
    EXPECT_EQ(buf, SimulatedMouse::FactoryButtonReport());
    EXPECT_EQ(mouse.PendingRefusals(), 0);
}

TEST(SimulatedMouse, DpiButtonCyclesStagesAndReportsThem)
{
    SimulatedMouse mouse;  // factory stage index 3
    auto input = Input(mouse);
    ASSERT_NE(input, nullptr);
    EXPECT_EQ(mouse.PressDpiButton(), 5);
    EXPECT_EQ(mouse.PressDpiButton(), 6);
    EXPECT_EQ(mouse.PressDpiButton(), 7);
    EXPECT_EQ(mouse.PressDpiButton(), 1);  // wraps after the seventh stage
    EXPECT_EQ(mouse.SettingsReport()[1], 0);
    uint8_t buf[64];
    for (int expected : {5, 6, 7, 1}) {
        const ReadResult r = input->ReadInput(buf, sizeof buf);
        ASSERT_EQ(r.status, ReadStatus::Data);
        ASSERT_EQ(r.bytes, 4u);
        EXPECT_EQ(buf[0], 2);
        EXPECT_EQ(buf[1], 0);
        EXPECT_EQ(buf[2], expected);
        EXPECT_EQ(buf[3], 0);
    }
}

TEST(SimulatedMouse, UnplugBreaksOpenHandlesAndPlugBringsNewOnes)
{
    SimulatedMouse mouse;
    auto input = Input(mouse);
    auto settings = Feature(mouse, 40);
    std::thread unplug([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        mouse.Unplug();
    });
    uint8_t buf[64] = {3};
    EXPECT_EQ(input->ReadInput(buf, sizeof buf).status, ReadStatus::Failed);  // woken by the unplug
    unplug.join();
    EXPECT_TRUE(mouse.Enumerate().empty());
    EXPECT_EQ(mouse.Open("simulated/input"), nullptr);
    EXPECT_EQ(mouse.PressDpiButton(), 0);
    mouse.Plug();
    std::vector<uint8_t> report(40, 0);
    report[0] = 3;
    EXPECT_FALSE(settings->GetFeature(report.data(), report.size()));  // stale handle stays dead
    auto fresh = Feature(mouse, 40);
    EXPECT_TRUE(fresh->GetFeature(report.data(), report.size()));
}

TEST(SimulatedMouse, CancelEndsAWaitingRead)
{
    SimulatedMouse mouse;
    auto input = Input(mouse);
    std::thread cancel([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        input->CancelRead();
    });
    uint8_t buf[4];
    EXPECT_EQ(input->ReadInput(buf, sizeof buf).status, ReadStatus::Cancelled);
    cancel.join();
    EXPECT_EQ(input->ReadInput(buf, sizeof buf).status, ReadStatus::Cancelled);
}

TEST(SimulatedMouse, StateFileSurvivesARestart)
{
    const std::string file = std::filesystem::temp_directory_path() / ("quillet-sim-" + std::to_string(::getpid()));
    std::filesystem::remove(file);
    std::vector<uint8_t> report(40, 0);
    {
        SimulatedMouse mouse(file);
        EXPECT_EQ(mouse.SettingsReport(), SimulatedMouse::FactorySettingsReport());  // no file yet
        auto settings = Feature(mouse, 40);
        report[0] = 3;
        report[1] = 6;
        report[37] = 2;
        ASSERT_TRUE(settings->SetFeature(report.data(), report.size()));
        mouse.Unplug();
    }
    {
        SimulatedMouse mouse(file);
        EXPECT_EQ(mouse.SettingsReport(), report);
        EXPECT_FALSE(mouse.IsPlugged());
        EXPECT_EQ(mouse.ButtonReport(), SimulatedMouse::FactoryButtonReport());
    }
    {
        std::ofstream(file) << "settings=zz\n";  // a damaged file means factory state
        SimulatedMouse mouse(file);
        EXPECT_EQ(mouse.SettingsReport(), SimulatedMouse::FactorySettingsReport());
        EXPECT_TRUE(mouse.IsPlugged());
    }
    std::filesystem::remove(file);
}

TEST(SimulatedMouse, AStateFileThatIsNoSmallRegularFileMeansFactoryState)
{
    const std::string dir = std::filesystem::temp_directory_path() / ("quillet-sim-bad-" + std::to_string(::getpid()));
    std::filesystem::create_directory(dir);
    const std::string fifo = dir + "/fifo", zero = dir + "/zero", big = dir + "/big";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    std::filesystem::create_symlink("/dev/zero", zero);
    std::ofstream(big) << "plugged=0\n";
    std::filesystem::resize_file(big, 64 << 20);
    for (const std::string& file : {fifo, zero, big}) {
        auto made = std::async(std::launch::async, [&] { return std::make_unique<SimulatedMouse>(file); });
        if (made.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
            ADD_FAILURE() << file << " stalled the start";
            if (file == fifo) ::close(::open(fifo.c_str(), O_WRONLY));  // let the stalled open end
            continue;
        }
        auto mouse = made.get();
        EXPECT_TRUE(mouse->IsPlugged()) << file;
        EXPECT_EQ(mouse->SettingsReport(), SimulatedMouse::FactorySettingsReport()) << file;
    }
    std::filesystem::remove_all(dir);
}

TEST(SimulatedMouse, TheStateIsNeverWrittenThroughWhatStandsAtOrBesideItsPath)
{
    const std::string dir = std::filesystem::temp_directory_path() / ("quillet-sim-write-" + std::to_string(::getpid()));
    std::filesystem::create_directory(dir);
    const std::string victim = dir + "/victim", state = dir + "/state", fifo = dir + "/fifo", viaLink = dir + "/link";
    std::ofstream(victim) << "the user's file\n";
    std::filesystem::create_symlink(victim, state + ".tmp");  // planted where a temporary file used to go
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);                // stands in for a device node
    std::filesystem::create_symlink(fifo, viaLink);
    for (const std::string& file : {state, fifo, viaLink}) {
        SimulatedMouse mouse(file);
        mouse.Unplug();
        mouse.Plug();
    }
    std::ifstream in(victim);
    const std::string text((std::istreambuf_iterator<char>(in)), {});
    EXPECT_EQ(text, "the user's file\n");
    EXPECT_TRUE(std::filesystem::is_fifo(fifo)) << "a special file is not replaced";
    EXPECT_TRUE(std::filesystem::is_symlink(viaLink));
    EXPECT_FALSE(std::filesystem::is_symlink(state)) << "the state itself is a file of its own";
    std::filesystem::remove_all(dir);
}
