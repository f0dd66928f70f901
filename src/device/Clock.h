#pragma once
// Time and pauses of the device commands; tests replace it so nothing waits for real.

#include <cstdint>

namespace quillet::device {

class Clock {
public:
    virtual ~Clock() = default;
    virtual int64_t NowMs() = 0;  // monotonic milliseconds
    virtual void SleepMs(int ms) = 0;
};

class SteadyClock : public Clock {
public:
    int64_t NowMs() override;
    void SleepMs(int ms) override;
};

}  // namespace quillet::device
