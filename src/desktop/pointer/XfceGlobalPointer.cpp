#include "desktop/pointer/XfceGlobalPointer.h"

#include "desktop/pointer/XfconfTool.h"

#include <algorithm>

namespace quillet::platform {

namespace {
constexpr const char* kDoubleClick = "xsettings/Net/DoubleClickTime";
}

bool XfceGlobalPointer::Read(PointerSettings& own, std::string& error)
{
    std::string value;
    if (!GetXfconf(kDoubleClick, value, error))
        return false;
    own = {{kDoubleClick, value}};
    return true;
}

bool XfceGlobalPointer::Apply(const PointerValues& v, std::string& error)
{
    return SetXfconf(kDoubleClick, "int", std::to_string(v.doubleClickMs), error);
}

bool XfceGlobalPointer::Restore(const PointerSettings& own, std::string& error)
{
    bool done = true;
    for (const auto& [key, value] : own) {
        // The record is a file another program could have written: only our setting, a number.
        const bool number = std::all_of(value.begin(), value.end(), [](char c) { return c >= '0' && c <= '9'; });
        if (key != kDoubleClick || !number) {
            error = "not given back (not a setting this program changes): " + key;
        } else if (!SetXfconf(key, "int", value, error)) {
            done = false;
        }
    }
    return done;
}

}  // namespace quillet::platform
