#include "device/sim/SimulatedMouse.h"

#include <algorithm>
#include <array>
#include <condition_variable>
#include <cstdio>
#include <deque>
#include <mutex>
#include <optional>

#include "device/codec/ButtonReport.h"
#include "device/codec/SettingsReport.h"
#include "device/sim/SimStateFile.h"
#include "profile/ProfileSettings.h"

namespace quillet::device {

namespace {

constexpr const char* kInputPath = "simulated/input";
constexpr const char* kSettingsPath = "simulated/feature-40";
constexpr const char* kButtonPath = "simulated/feature-2049";
constexpr const char* kResetPath = "simulated/feature-8";

constexpr uint8_t kSettingsId = 3;
constexpr uint8_t kButtonId = 4;
constexpr uint8_t kResetId = 6;
constexpr uint8_t kStageReportId = 2;

enum class Role { Input, Settings, Buttons, Reset };

}  // namespace

struct InputQueue {
    std::deque<std::array<uint8_t, SimulatedMouse::kInputLength>> reports;
    bool cancelled = false;
};

struct SimulatedMouse::State {
    mutable std::mutex mutex;
    std::condition_variable changed;
    std::string stateFile;
    bool plugged = true;
    uint64_t generation = 1;  // grows at every unplug; handles of an older generation are dead
    int refusals = 0;
    int accepted = 0;
    bool held = false;
    int waiting = 0;  // requests waiting while held
    std::vector<uint8_t> settings = FactorySettingsReport();
    std::vector<uint8_t> buttons = FactoryButtonReport();
    std::vector<std::weak_ptr<InputQueue>> inputs;

    // Caller holds the mutex.
    void Save() const
    {
        if (!stateFile.empty()) SaveSimState(stateFile, {plugged, settings, buttons});
    }

    void Load()
    {
        if (std::optional<SimFirmwareImage> image = LoadSimState(stateFile)) {
            settings = std::move(image->settings);
            buttons = std::move(image->buttons);
            plugged = image->plugged;
        }
    }

    // Caller holds the mutex: false when this request is to be refused.
    bool TakeRequest(uint64_t handleGeneration)
    {
        if (!plugged || handleGeneration != generation) return false;
        if (refusals > 0) {
            --refusals;
            return false;
        }
        ++accepted;
        return true;
    }
};

namespace {

class SimulatedHandle : public deviceio::HidHandle {
public:
    SimulatedHandle(std::shared_ptr<SimulatedMouse::State> state, Role role, uint64_t generation)
        : state_(std::move(state)), role_(role), generation_(generation)
    {
        if (role_ == Role::Input) {
            queue_ = std::make_shared<InputQueue>();
            state_->inputs.push_back(queue_);  // Open() holds the mutex
        }
    }

    bool SetFeature(const uint8_t* data, std::size_t length) override
    {
        std::unique_lock lock(state_->mutex);
        WaitWhileHeld(lock);
        if (!data || length == 0) return false;
        switch (role_) {
        case Role::Settings:
            if (length != SimulatedMouse::kSettingsLength || data[0] != kSettingsId) return false;
            if (!state_->TakeRequest(generation_)) return false;
            state_->settings.assign(data, data + length);
            break;
        case Role::Buttons:
            if (length != SimulatedMouse::kButtonLength || data[0] != kButtonId) return false;
            if (!state_->TakeRequest(generation_)) return false;
            state_->buttons.assign(data, data + length);
            break;
        case Role::Reset:
            if (length != SimulatedMouse::kResetLength || data[0] != kResetId || data[1] != 0x5A) return false;
            if (!state_->TakeRequest(generation_)) return false;
            state_->settings = SimulatedMouse::FactorySettingsReport();
            state_->buttons = SimulatedMouse::FactoryButtonReport();
            break;
        case Role::Input:
            return false;
        }
        state_->Save();
        return true;
    }

    bool GetFeature(uint8_t* data, std::size_t length) override
    {
        std::unique_lock lock(state_->mutex);
        WaitWhileHeld(lock);
        if (!data || length == 0) return false;
        const std::vector<uint8_t>* source = nullptr;
        if (role_ == Role::Settings && length == SimulatedMouse::kSettingsLength && data[0] == kSettingsId)
            source = &state_->settings;
        else if (role_ == Role::Buttons && length == SimulatedMouse::kButtonLength && data[0] == kButtonId)
            source = &state_->buttons;
        if (!source || !state_->TakeRequest(generation_)) return false;
        std::copy(source->begin(), source->end(), data);
        return true;
    }

    deviceio::ReadResult ReadInput(uint8_t* buffer, std::size_t capacity) override
    {
        if (role_ != Role::Input) return {deviceio::ReadStatus::Failed, 0};
        std::unique_lock lock(state_->mutex);
        state_->changed.wait(lock, [&] {
            return queue_->cancelled || !queue_->reports.empty() || !Alive();
        });
        if (queue_->cancelled) return {deviceio::ReadStatus::Cancelled, 0};
        if (queue_->reports.empty()) return {deviceio::ReadStatus::Failed, 0};
        const auto report = queue_->reports.front();
        queue_->reports.pop_front();
        const std::size_t n = std::min(capacity, report.size());
        std::copy(report.begin(), report.begin() + static_cast<std::ptrdiff_t>(n), buffer);
        return {deviceio::ReadStatus::Data, n};
    }

    void CancelRead() override
    {
        if (role_ != Role::Input) return;
        std::lock_guard lock(state_->mutex);
        queue_->cancelled = true;
        state_->changed.notify_all();
    }

private:
    bool Alive() const { return state_->plugged && state_->generation == generation_; }

    void WaitWhileHeld(std::unique_lock<std::mutex>& lock)
    {
        if (!state_->held) return;
        ++state_->waiting;
        state_->changed.wait(lock, [&] { return !state_->held || !Alive(); });
        --state_->waiting;
    }

    std::shared_ptr<SimulatedMouse::State> state_;
    Role role_;
    uint64_t generation_;
    std::shared_ptr<InputQueue> queue_;
};

}  // namespace

SimulatedMouse::SimulatedMouse(std::string stateFile) : state_(std::make_shared<State>())
{
    state_->stateFile = std::move(stateFile);
    if (!state_->stateFile.empty()) state_->Load();
}

SimulatedMouse::~SimulatedMouse() = default;

std::vector<deviceio::InterfaceInfo> SimulatedMouse::Enumerate()
{
    std::lock_guard lock(state_->mutex);
    if (!state_->plugged) return {};
    const auto make = [](const char* path, std::vector<int> input, std::vector<int> feature) {
        deviceio::InterfaceInfo info;
        info.path = path;
        info.vendorId = kVendorId;
        info.productId = kProductId;
        for (int length : input) info.inputReports.push_back({kStageReportId, length});
        info.featureLengths = std::move(feature);
        return info;
    };
    return {make(kInputPath, {kInputLength}, {}), make(kResetPath, {}, {kResetLength}),
            make(kSettingsPath, {}, {kSettingsLength}), make(kButtonPath, {}, {kButtonLength})};
}

std::unique_ptr<deviceio::HidHandle> SimulatedMouse::Open(const std::string& path)
{
    Role role;
    if (path == kInputPath) role = Role::Input;
    else if (path == kSettingsPath) role = Role::Settings;
    else if (path == kButtonPath) role = Role::Buttons;
    else if (path == kResetPath) role = Role::Reset;
    else return nullptr;
    std::lock_guard lock(state_->mutex);
    if (!state_->plugged) return nullptr;
    // Forget queues of handles that are gone.
    auto& inputs = state_->inputs;
    inputs.erase(std::remove_if(inputs.begin(), inputs.end(), [](const auto& q) { return q.expired(); }),
                 inputs.end());
    return std::make_unique<SimulatedHandle>(state_, role, state_->generation);
}

void SimulatedMouse::Plug()
{
    std::lock_guard lock(state_->mutex);
    if (state_->plugged) return;
    state_->plugged = true;
    state_->Save();
}

void SimulatedMouse::Unplug()
{
    std::lock_guard lock(state_->mutex);
    if (!state_->plugged) return;
    state_->plugged = false;
    ++state_->generation;
    state_->changed.notify_all();
    state_->Save();
}

bool SimulatedMouse::IsPlugged() const
{
    std::lock_guard lock(state_->mutex);
    return state_->plugged;
}

void SimulatedMouse::Hold(bool held)
{
    std::lock_guard lock(state_->mutex);
    state_->held = held;
    state_->changed.notify_all();
}

int SimulatedMouse::HeldRequests() const
{
    std::lock_guard lock(state_->mutex);
    return state_->waiting;
}

void SimulatedMouse::RefuseNext(int n)
{
    std::lock_guard lock(state_->mutex);
    state_->refusals = std::max(n, 0);
}

int SimulatedMouse::PendingRefusals() const
{
    std::lock_guard lock(state_->mutex);
    return state_->refusals;
}

int SimulatedMouse::PressDpiButton()
{
    std::lock_guard lock(state_->mutex);
    if (!state_->plugged) return 0;
    const int stage = (state_->settings[1] + 1) % kStageCount;  // zero-based
    state_->settings[1] = static_cast<uint8_t>(stage);
    const std::array<uint8_t, kInputLength> report{kStageReportId, 0, static_cast<uint8_t>(stage + 1), 0};
    for (const auto& weak : state_->inputs)
        if (auto queue = weak.lock(); queue && !queue->cancelled) queue->reports.push_back(report);
    state_->changed.notify_all();
    state_->Save();
    return stage + 1;
}

std::vector<uint8_t> SimulatedMouse::SettingsReport() const
{
    std::lock_guard lock(state_->mutex);
    return state_->settings;
}

std::vector<uint8_t> SimulatedMouse::ButtonReport() const
{
    std::lock_guard lock(state_->mutex);
    return state_->buttons;
}

void SimulatedMouse::FactoryReset()
{
    std::lock_guard lock(state_->mutex);
    state_->settings = FactorySettingsReport();
    state_->buttons = FactoryButtonReport();
    state_->Save();
}

int SimulatedMouse::AcceptedRequests() const
{
    std::lock_guard lock(state_->mutex);
    return state_->accepted;
}

std::vector<uint8_t> SimulatedMouse::FactorySettingsReport()
{
    const SettingsReportBytes r = BuildSettingsReport(ProfileSettings::Defaults());
    return {r.begin(), r.end()};
}

std::vector<uint8_t> SimulatedMouse::FactoryButtonReport()
{
    return BuildButtonReport(ProfileSettings::Defaults()).bytes;
}

}  // namespace quillet::device
