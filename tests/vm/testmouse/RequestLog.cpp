#include "RequestLog.h"

#include <cstdio>
#include <utility>

namespace quillet::testmouse {

void RequestLog::NoteLine(const std::string& line)
{
    std::function<void(const std::string&)> log;
    {
        std::lock_guard lock(mutex_);
        requests_.push_back(line);
        log = log_;
    }
    if (log) log(line);  // outside the lock: it may ask the log again
}

void RequestLog::NoteSet(const std::vector<uint8_t>& report)
{
    std::lock_guard lock(mutex_);
    sets_.push_back(report);
}

std::vector<std::string> RequestLog::Requests() const
{
    std::lock_guard lock(mutex_);
    return requests_;
}

std::vector<uint8_t> RequestLog::LastSet(uint8_t reportId) const
{
    std::lock_guard lock(mutex_);
    for (auto it = sets_.rbegin(); it != sets_.rend(); ++it)
        if (!it->empty() && (*it)[0] == reportId) return *it;
    return {};
}

void RequestLog::SetLog(std::function<void(const std::string&)> log)
{
    std::lock_guard lock(mutex_);
    log_ = std::move(log);
}

std::string HexOf(const std::vector<uint8_t>& bytes)
{
    std::string out;
    char b[4];
    for (uint8_t v : bytes) {
        std::snprintf(b, sizeof b, "%02x", v);
        out += b;
    }
    return out;
}

bool IsFactoryReset(const std::vector<uint8_t>& report)
{
    return report.size() >= 2 && report[0] == 6 && report[1] == 0x5A;
}

}  // namespace quillet::testmouse
