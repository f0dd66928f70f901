#pragma once
// Waiting in a test for something another process or the event loop brings about.

#include <functional>

namespace quillet::test {

// Serves the event loop until `pred` holds; false when a check made after `timeoutMs` still
// fails. The bound is for a hang, not for speed: a check that itself took long (a loaded
// machine) is followed by another one, so one slow check never ends the wait.
bool WaitFor(const std::function<bool()>& pred, int timeoutMs = 5000);

// Serves the event loop for `ms` without spinning.
void Pump(int ms);

}  // namespace quillet::test
