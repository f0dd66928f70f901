#include "platform/os/trace/TraceLog.h"

#include <cstdio>

#ifdef QUILLET_TRACE_ENABLED
#include <sys/stat.h>
#include <sys/time.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>

#include "platform/os/paths/Paths.h"
#endif

namespace quillet {

std::string FormatTracePrefix(int hours, int minutes, int seconds, int milliseconds)
{
    char text[64];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d:%03d ::  ", hours, minutes, seconds, milliseconds);
    return text;
}

#ifdef QUILLET_TRACE_ENABLED

std::string TraceFilePath() { return paths::TraceFolder() + "/Norvale Quillet.log"; }

namespace {

void MakeFolders(const std::string& folder)
{
    for (std::size_t pos = 1; pos <= folder.size(); ++pos) {
        if (pos != folder.size() && folder[pos] != '/') continue;
        ::mkdir(folder.substr(0, pos).c_str(), 0700);  // existing levels just fail
    }
}

}  // namespace

void TraceLog(std::string_view message, int truncate)
{
    timeval now {};
    ::gettimeofday(&now, nullptr);
    std::tm local {};
    const std::time_t seconds = now.tv_sec;
    ::localtime_r(&seconds, &local);
    std::string line = FormatTracePrefix(local.tm_hour, local.tm_min, local.tm_sec,
                                         static_cast<int>(now.tv_usec / 1000));
    line.append(message);
    line.push_back('\n');

    const std::string path = TraceFilePath();
    if (::access(path.c_str(), F_OK) != 0) MakeFolders(paths::TraceFolder());
    std::FILE* file = std::fopen(path.c_str(), truncate == 1 ? "w" : "a");
    if (!file) return;
    std::fwrite(line.data(), 1, line.size(), file);
    std::fclose(file);
}

#endif

}  // namespace quillet
