#pragma once
// The hook library's entry points, looked up by name after loading "libTrapline.so" from
// the program folder. A window handle is the QObject* of the target window; reports reach
// it through its invokable method
//     qint64 hookMessage(quint32 msg, quint64 wParam, qint64 lParam)
// (1 = the window took the input, which then does not reach the window's controls).

#include <cstdint>

extern "C" {
using TraplineWindowFn = void (*)(void* window);
using TraplineEnableFn = void (*)(int on);
using TraplineRemoveFn = void (*)();
}

namespace quillet::trapline {
inline constexpr const char* kLibraryFile = "libTrapline.so";
inline constexpr const char* kReportMethod = "hookMessage";
// The reports: keyboard (wParam = virtual key, lParam = flags) and mouse buttons.
inline constexpr std::uint32_t kKeyMessage = 0x40A;
inline constexpr std::uint32_t kMouseMessage = 0x1401;
}  // namespace quillet::trapline
