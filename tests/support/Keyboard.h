#pragma once
// Driving a window from the keyboard in widget tests.

#include <functional>

class QWidget;

namespace quillet::window {
class MessageWindow;
}

namespace quillet::test {

// Presses Tab where the window system sends it (the focused control, else `window`) until
// `target` has the focus; false when it is not reached within `presses`.
bool TabTo(QWidget* target, QWidget* window, int presses = 120);

// Runs `window` modally while `during` runs from its event loop; returns the window's result.
int RunModal(window::MessageWindow& window, const std::function<void()>& during);

}  // namespace quillet::test
