#pragma once
// The hook library's entry points, looked up by name after loading "libTrapline.so" from
// the program folder. A window handle is the QObject* of the target window; reports reach
// it through its invokable method
//     qint64 hookMessage(quint32 msg, quint64 wParam, qint64 lParam)
// (1 = the window took the input, which then does not reach the window's controls).

extern "C" {
using TraplineWindowFn = void (*)(void* window);
using TraplineEnableFn = void (*)(int on);
using TraplineRemoveFn = void (*)();
}

namespace quillet::trapline {
inline constexpr const char* kLibraryFile = "libTrapline.so";
inline constexpr const char* kReportMethod = "hookMessage";
}  // namespace quillet::trapline
