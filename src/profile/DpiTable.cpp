#include "profile/DpiTable.h"

#include <array>

namespace quillet::configurator {

namespace {
constexpr std::array<int, kDpiCodeCount> kDpiFigures{0, 600, 1200, 2000, 3000, 4000, 5000, 7000};
constexpr std::array<int, kPollingCodeCount> kPollingFigures{125, 250, 500, 1000};
}  // namespace

int DpiFigure(int code)
{
    return code >= 0 && code < kDpiCodeCount ? kDpiFigures[code] : -1;
}

std::string DpiText(int code)
{
    if (code == 0) return "X";
    const int figure = DpiFigure(code);
    return figure > 0 ? std::to_string(figure) : "#" + std::to_string(code);
}

int PollingFigure(int code)
{
    return code >= 0 && code < kPollingCodeCount ? kPollingFigures[code] : -1;
}

std::string PollingText(int code)
{
    const int figure = PollingFigure(code);
    return figure > 0 ? std::to_string(figure) + "Hz" : std::string();
}

}  // namespace quillet::configurator
