#pragma once
// What a test mouse was asked, for the test that drives it: every request as a line, the reports
// written to it, and a callback that sees each line as it comes. Thread-safe: the mouse's serving
// thread notes, the test asks.

#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace quillet::testmouse {

class RequestLog {
public:
    void NoteLine(const std::string& line);
    void NoteSet(const std::vector<uint8_t>& report);

    std::vector<std::string> Requests() const;
    // The last report written with this ID, or empty.
    std::vector<uint8_t> LastSet(uint8_t reportId) const;
    void SetLog(std::function<void(const std::string&)> log);

private:
    mutable std::mutex mutex_;
    std::vector<std::string> requests_;
    std::vector<std::vector<uint8_t>> sets_;
    std::function<void(const std::string&)> log_;
};

// "065a00…": the bytes in lower-case hex, nothing between them.
std::string HexOf(const std::vector<uint8_t>& bytes);
// A set of report 6 with 5A: the mouse's factory reset.
bool IsFactoryReset(const std::vector<uint8_t>& report);

}  // namespace quillet::testmouse
