#pragma once
// One hidraw node made through /dev/uhid from a node description: it answers get-feature
// requests from the description's answers, keeps what a set-feature writes as the next answer,
// and sends input reports when asked.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "device/sim/MouseDescription.h"

namespace quillet::testmouse {

// What the owner decides for each feature request.
enum class Reply { Answer, Refuse, Silence };

class UhidNode {
public:
    using Decide = std::function<Reply(bool set, const std::vector<uint8_t>& report)>;
    using Log = std::function<void(const std::string& line)>;

    UhidNode(int index, sim::NodeDescription description, Decide decide, Log log);
    ~UhidNode();
    UhidNode(const UhidNode&) = delete;
    UhidNode& operator=(const UhidNode&) = delete;

    bool Create(std::string& error);  // the node appears
    void Destroy();                   // the node goes, as an unplug
    bool Created() const { return fd_ >= 0; }
    int Fd() const { return fd_; }
    // Handles the kernel's events waiting on Fd().
    void Serve();
    bool SendInput(const std::vector<uint8_t>& report);
    // Back to the description's answers (what a factory reset of the mouse does).
    void RestoreAnswers() { answers_ = description_.featureAnswers; }
    const sim::NodeDescription& Description() const { return description_; }

private:
    void Answer(uint32_t id, uint8_t reportId, bool set, const std::vector<uint8_t>& data);

    int index_;
    sim::NodeDescription description_;
    std::vector<std::vector<uint8_t>> answers_;
    Decide decide_;
    Log log_;
    int fd_ = -1;
};

}  // namespace quillet::testmouse
