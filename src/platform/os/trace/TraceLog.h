#pragma once
// Timestamped diagnostic lines for the makers' own diagnosis. Compiled in only when the
// build defines QUILLET_TRACE_ENABLED (CMake option QUILLET_TRACE); otherwise every call is
// an empty inline function and nothing is ever written.

#include <cstdio>
#include <string>
#include <string_view>

namespace quillet {

// "HH:MM:SS:mmm ::  ", the prefix of every trace line.
std::string FormatTracePrefix(int hours, int minutes, int seconds, int milliseconds);

#ifdef QUILLET_TRACE_ENABLED
inline constexpr bool kTraceEnabled = true;
// Appends one line to the trace file (truncate == 1 empties the file first). Failures are
// ignored: tracing never changes what the program does.
void TraceLog(std::string_view message, int truncate = 0);
// "<trace folder>/Norvale Quillet.log".
std::string TraceFilePath();
#else
inline constexpr bool kTraceEnabled = false;
inline void TraceLog(std::string_view, int = 0) {}
#endif

// printf-style form; formats nothing when tracing is compiled out.
template <class... Args>
inline void TraceLogFormat(const char* format, Args... args)
{
    if constexpr (kTraceEnabled) {
        char text[512];
        std::snprintf(text, sizeof text, format, args...);
        TraceLog(text, 0);
    } else {
        (void)format;
        ((void)args, ...);
    }
}

}  // namespace quillet
