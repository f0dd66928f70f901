#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <future>
#include <mutex>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "CountingBackend.h"
#include "support/FixtureTree.h"
#include "device/HidLink.h"
#include "platform/deviceio/hid/HidrawBackend.h"
#include "device/sim/SimulatedMouse.h"

using namespace quillet;
using namespace quillet::device;
using quillet::test::CountingBackend;
using quillet::test::FixtureTree;

namespace {

// Collects what the reader posts; waits for it without a fixed sleep.
class Inbox {
public:
    HidLink::PostFunction poster()
    {
        return [this](uint32_t msg, uintptr_t w, intptr_t l) {
            std::lock_guard lock(mutex_);
            messages_.push_back({msg, w, l});
            cv_.notify_all();
        };
    }
    bool WaitFor(std::size_t count)
    {
        std::unique_lock lock(mutex_);
        return cv_.wait_for(lock, std::chrono::seconds(10), [&] { return messages_.size() >= count; });
    }
    struct Message { uint32_t msg; uintptr_t w; intptr_t l; };
    std::vector<Message> messages() { std::lock_guard lock(mutex_); return messages_; }

private:
    std::mutex mutex_;
    std::condition_variable cv_;
    std::vector<Message> messages_;
};

}  // namespace

class HidLinkRoles : public ::testing::Test {
protected:
    // Mouse A: input, 8, 40 and 2049 on separate nodes; mouse B: one node with input 4 and
    // features 40 and 2049; another vendor's device with the same lengths.
    FixtureTree tree{{{"hidraw0", "other-vendor"}, {"hidraw1", "a-input"}, {"hidraw2", "a-feature8"},
                      {"hidraw3", "a-feature40"}, {"hidraw4", "a-feature2049"}, {"hidraw5", "b-combined"},
                      {"hidraw6", "c-altvendor"}}};
    std::shared_ptr<CountingBackend> backend =
        std::make_shared<CountingBackend>(std::make_shared<deviceio::HidrawBackend>(tree.sys(), tree.dev()));
};

TEST_F(HidLinkRoles, LastMatchingInterfaceWinsEachRole)
{
    HidLink link(backend);
    link.SetAlternativeIds(0x1B80, 0xB412);
    EXPECT_TRUE(link.OpenDevice(8));
    EXPECT_EQ(link.FeatureInterface(), tree.node("hidraw2"));
    EXPECT_EQ(link.InputInterface(), tree.node("hidraw5"));  // mouse B comes after mouse A

    // 1B80:1101 matches (ids are matched separately), so hidraw6 is the last 40-byte feature.
    EXPECT_TRUE(link.OpenDevice(40));
    EXPECT_EQ(link.FeatureInterface(), tree.node("hidraw6"));
    EXPECT_EQ(link.InputInterface(), tree.node("hidraw5"));
    EXPECT_EQ(backend->opens(tree.node("hidraw0")), 0);  // other vendor never opened
}

TEST_F(HidLinkRoles, OneNodeServesBothRolesAndIsClosedOnce)
{
    HidLink link(backend);
    link.SetAlternativeIds(0x1B80, 0xB412);
    EXPECT_TRUE(link.OpenDevice(2049));
    EXPECT_EQ(link.FeatureInterface(), tree.node("hidraw5"));
    EXPECT_EQ(link.InputInterface(), tree.node("hidraw5"));
    EXPECT_EQ(backend->opens(tree.node("hidraw5")), 1);
    // hidraw1 (input) and hidraw4 (2049) lost their roles to hidraw5 and were closed.
    EXPECT_EQ(backend->openNow(), 1);
    link.CloseFeatureHandle();
    EXPECT_EQ(backend->closes(tree.node("hidraw5")), 0);  // still the input handle
    EXPECT_TRUE(link.OpenDevice(40));
    EXPECT_EQ(backend->closes(tree.node("hidraw5")), 1);
}

TEST_F(HidLinkRoles, MissingLengthStillOpensTheInput)
{
    HidLink link(backend);  // default alternative ids: mouse B and hidraw6 do not match
    EXPECT_FALSE(link.OpenDevice(100));
    EXPECT_FALSE(link.HasFeatureHandle());
    EXPECT_EQ(link.InputInterface(), tree.node("hidraw1"));
    EXPECT_TRUE(link.OpenDevice(40));
    EXPECT_EQ(link.FeatureInterface(), tree.node("hidraw3"));
}

TEST_F(HidLinkRoles, DestructionClosesEverything)
{
    {
        HidLink link(backend);
        link.SetAlternativeIds(0x1B80, 0xB412);
        link.OpenDevice(8);
        EXPECT_EQ(backend->openNow(), 2);
    }
    EXPECT_EQ(backend->openNow(), 0);
}

TEST(HidLinkRolesMissing, NodeThatCannotBeOpenedIsSkipped)
{
    FixtureTree tree({{"hidraw0", "a-feature40"}, {"hidraw1", "a-input"}}, /*withDevNodes=*/false);
    HidLink link(std::make_shared<deviceio::HidrawBackend>(tree.sys(), tree.dev()));
    EXPECT_FALSE(link.OpenDevice(40));
    EXPECT_FALSE(link.HasInputHandle());
}

TEST(HidLinkInput, OnlyStageReportsArePosted)
{
    struct Case { std::vector<uint8_t> report; bool posted; };
    const Case cases[] = {
        {{2, 0, 3, 0}, true}, {{2, 0, 7, 0}, true},  {{2, 0, 0, 0}, false},
        {{2, 1, 3, 0}, false}, {{2, 0, 3, 1}, false}, {{1, 0, 3, 0}, false},
    };
    for (const Case& c : cases) {
        HidLink link(nullptr);
        Inbox inbox;
        link.StartLink(inbox.poster());
        std::vector<std::string> trace;
        link.SetTrace([&](const std::string& line) { trace.push_back(line); });
        uint8_t scratch[1000] = {};
        std::copy(c.report.begin(), c.report.end(), scratch);
        link.OnInputReport(scratch, 4);
        const auto got = inbox.messages();
        ASSERT_EQ(got.size(), c.posted ? 1u : 0u) << int(c.report[0]) << int(c.report[1]) << int(c.report[2]);
        if (c.posted) {
            EXPECT_EQ(got[0].msg, 0x500u);
            EXPECT_EQ(got[0].w, c.report[2]);
            EXPECT_EQ(got[0].l, 0);
        }
        ASSERT_EQ(trace.size(), 1u);
        char expected[64];
        std::snprintf(expected, sizeof expected, "4: %02x %02x %02x %02x 00 00 00 00\n", c.report[0], c.report[1],
                      c.report[2], c.report[3]);
        EXPECT_EQ(trace[0], expected);
    }
}

TEST(HidLinkInput, ReaderDeliversDpiPressesAcrossHandleChanges)
{
    auto mouse = std::make_shared<device::SimulatedMouse>();
    HidLink link(mouse);
    Inbox inbox;
    link.StartLink(inbox.poster());
    ASSERT_TRUE(link.HasInputHandle());

    mouse->PressDpiButton();  // stage 5
    ASSERT_TRUE(inbox.WaitFor(1));
    // Commands replace the input handle many times while the reader waits on it.
    for (int i = 0; i < 50; ++i) link.OpenDevice(i % 2 ? 40 : 2049);
    mouse->PressDpiButton();  // stage 6
    ASSERT_TRUE(inbox.WaitFor(2));
    const auto got = inbox.messages();
    EXPECT_EQ(got[0].w, 5u);
    EXPECT_EQ(got[1].w, 6u);
}

TEST(HidLinkInput, ReaderWaitsWithoutReadingWhileNoDeviceWorks)
{
    auto mouse = std::make_shared<device::SimulatedMouse>();
    auto backend = std::make_shared<CountingBackend>(mouse);
    mouse->Unplug();
    HidLink link(backend);
    Inbox inbox;
    link.StartLink(inbox.poster());
    EXPECT_FALSE(link.HasInputHandle());

    // The first read is the one on the handle OpenDevice gives: none was tried before it.
    mouse->Plug();
    link.OpenDevice(40);
    mouse->PressDpiButton();
    ASSERT_TRUE(inbox.WaitFor(1));
    ASSERT_TRUE(backend->WaitUntil([&] { return backend->waitingReads() == 1; }));
    EXPECT_EQ(backend->reads(), 2);  // the report, then the read that waits for the next one
    EXPECT_EQ(backend->failedReads(), 0);

    // Unplugged: the read fails once and the reader waits for the next OpenDevice. A reader
    // that tried again would have failed many times more by the time the next handle's report
    // is through.
    mouse->Unplug();
    ASSERT_TRUE(backend->WaitUntil([&] { return backend->failedReads() == 1; }));
    mouse->Plug();
    link.OpenDevice(40);
    mouse->PressDpiButton();
    ASSERT_TRUE(inbox.WaitFor(2));
    ASSERT_TRUE(backend->WaitUntil([&] { return backend->waitingReads() == 1; }));
    EXPECT_EQ(backend->failedReads(), 1);
    EXPECT_EQ(backend->reads(), 4) << "after the first two: the failed read's handle is not read again";
}

namespace {

// An input interface whose node also carries the pointer's own reports, as a mouse whose
// vendor collection shares the USB interface with its boot mouse collection does: the given
// reports are all waiting at once, then the read blocks until it is cancelled.
class BusyInputBackend : public deviceio::HidBackend {
public:
    explicit BusyInputBackend(std::vector<std::vector<uint8_t>> reports) : reports_(std::move(reports)) {}

    std::vector<deviceio::InterfaceInfo> Enumerate() override
    {
        deviceio::InterfaceInfo info;
        info.path = "busy";
        info.vendorId = kVendorId;
        info.productId = kProductId;
        info.inputReports = {{1, 5}, {2, 4}};
        return {info};
    }
    std::unique_ptr<deviceio::HidHandle> Open(const std::string&) override { return std::make_unique<Handle>(this); }

private:
    class Handle : public deviceio::HidHandle {
    public:
        explicit Handle(BusyInputBackend* owner) : owner_(owner) {}
        bool SetFeature(const uint8_t*, std::size_t) override { return false; }
        bool GetFeature(uint8_t*, std::size_t) override { return false; }
        deviceio::ReadResult ReadInput(uint8_t* buffer, std::size_t capacity) override
        {
            std::unique_lock lock(owner_->mutex_);
            if (owner_->next_ < owner_->reports_.size()) {
                const std::vector<uint8_t>& r = owner_->reports_[owner_->next_++];
                const std::size_t n = std::min(capacity, r.size());
                std::copy(r.begin(), r.begin() + static_cast<std::ptrdiff_t>(n), buffer);
                return {deviceio::ReadStatus::Data, n};
            }
            owner_->cv_.wait(lock, [&] { return cancelled_; });
            return {deviceio::ReadStatus::Cancelled, 0};
        }
        void CancelRead() override
        {
            std::lock_guard lock(owner_->mutex_);
            cancelled_ = true;
            owner_->cv_.notify_all();
        }

    private:
        BusyInputBackend* owner_;
        bool cancelled_ = false;
    };

    std::mutex mutex_;
    std::condition_variable cv_;
    std::vector<std::vector<uint8_t>> reports_;
    std::size_t next_ = 0;
};

}  // namespace

TEST(HidLinkInput, StageReportBehindABurstOfPointerReportsGetsThrough)
{
    // The kernel keeps only the last few dozen reports of a node; a reader that idles after
    // every report falls behind a moving mouse (1000 reports a second) and loses the stage
    // report. Here 3000 pointer reports wait before it: at 10 ms each that is 30 s.
    std::vector<std::vector<uint8_t>> reports(3000, std::vector<uint8_t>{1, 0, 3, 0xFD, 0});
    reports.push_back({2, 0, 4, 0});
    HidLink link(std::make_shared<BusyInputBackend>(std::move(reports)));
    Inbox inbox;
    link.StartLink(inbox.poster());
    ASSERT_TRUE(inbox.WaitFor(1));
    EXPECT_EQ(inbox.messages()[0].w, 4u);
}

TEST(HidLinkInput, StopEndsAWaitingReader)
{
    auto mouse = std::make_shared<device::SimulatedMouse>();
    auto backend = std::make_shared<CountingBackend>(mouse);
    auto link = std::make_unique<HidLink>(backend);
    link->StartLink([](uint32_t, uintptr_t, intptr_t) {});
    // The reader is inside a read that no report ends.
    ASSERT_TRUE(backend->WaitUntil([&] { return backend->waitingReads() == 1; }));
    EXPECT_EQ(backend->reads(), 1);
    // The link's end joins it: bounded here only so that a hang fails instead of stalling.
    auto stopped = std::async(std::launch::async, [&] { link.reset(); });
    ASSERT_EQ(stopped.wait_for(std::chrono::seconds(10)), std::future_status::ready) << "the reader kept waiting";
    EXPECT_EQ(backend->waitingReads(), 0);
    EXPECT_EQ(backend->failedReads(), 0) << "cancelled, not failed";
}

TEST(HidLinkInput, HidrawReaderPollsAndReadsTheNode)
{
    // A FIFO stands in for the hidraw node: the backend's poll/read/eventfd path runs for real.
    FixtureTree tree({{"hidraw0", "b-combined"}});
    ::unlink(tree.node("hidraw0").c_str());
    ASSERT_EQ(::mkfifo(tree.node("hidraw0").c_str(), 0600), 0);
    HidLink link(std::make_shared<deviceio::HidrawBackend>(tree.sys(), tree.dev()));
    link.SetAlternativeIds(0x1B80, 0xB412);
    Inbox inbox;
    link.StartLink(inbox.poster());
    ASSERT_EQ(link.InputInterface(), tree.node("hidraw0"));

    const int fd = ::open(tree.node("hidraw0").c_str(), O_WRONLY | O_NONBLOCK);
    ASSERT_GE(fd, 0);
    const uint8_t stage[4] = {2, 0, 3, 0};
    ASSERT_EQ(::write(fd, stage, 4), 4);
    ASSERT_TRUE(inbox.WaitFor(1));
    EXPECT_EQ(inbox.messages()[0].w, 3u);

    // Replacing the handle cancels the read waiting in poll(); the reader carries on with the new one.
    EXPECT_TRUE(link.OpenDevice(40));
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    const uint8_t next[4] = {2, 0, 5, 0};
    ASSERT_EQ(::write(fd, next, 4), 4);
    ASSERT_TRUE(inbox.WaitFor(2));
    EXPECT_EQ(inbox.messages()[1].w, 5u);
    ::close(fd);
    EXPECT_EQ(inbox.messages().size(), 2u);
}
