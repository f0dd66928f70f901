#include "desktop/pointer/InputDeviceNames.h"

#include "desktop/pointer/PointerMouse.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace quillet::platform {

namespace {

std::string FirstLine(const std::filesystem::path& path)
{
    std::ifstream in(path);
    std::string line;
    std::getline(in, line);
    return line;
}

uint32_t Hex(const std::string& text)
{
    try {
        return static_cast<uint32_t>(std::stoul(text, nullptr, 16));
    } catch (...) {
        return 0;
    }
}

}  // namespace

std::vector<std::string> OurInputDeviceNames(const std::string& sysRoot)
{
    std::vector<std::string> names;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(sysRoot + "/class/input", ec)) {
        const std::filesystem::path dir = entry.path();
        if (dir.filename().string().rfind("input", 0) != 0)
            continue;
        if (!IsOurMouse(Hex(FirstLine(dir / "id/vendor")), Hex(FirstLine(dir / "id/product"))))
            continue;
        const std::string name = FirstLine(dir / "name");
        if (!name.empty() && std::find(names.begin(), names.end(), name) == names.end())
            names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace quillet::platform
