#pragma once
// The millisecond clock behind click debouncing and similar rules; tests replace it.

#include <QtGlobal>

#include <functional>

namespace quillet::window {

class Clock {
public:
    // Monotonic milliseconds.
    static qint64 Now();
    // A replacement source (tests); an empty function restores the real clock.
    static void Override(std::function<qint64()> source);
};

}  // namespace quillet::window
