#include "PictureFiles.h"

#include <filesystem>

#include "skin/values/SkinPath.h"

namespace quillet::skintools {

namespace fs = std::filesystem;

std::optional<std::string> ResolvePicture(const std::string& programFolder, const std::string& relative) {
    const std::string path = quillet::skin::ResolveCaseInsensitive(programFolder, relative);
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) return std::nullopt;
    return path;
}

std::vector<std::string> ButtonSetFiles(const LayoutRect& rect) {
    std::vector<std::string> files;
    if (rect.name.empty()) return files;
    std::string name = rect.name;
    if (name.find("btnPng") != std::string::npos) {
        if (auto underscore = name.find('_'); underscore != std::string::npos)
            files.push_back("skins/" + name.substr(underscore + 1) + "_normal.png");
        name = "btnPng";
    }
    files.insert(files.begin(), "skins/" + name + "_normal.png");
    return files;
}

std::vector<std::string> SliderSetFiles(const LayoutRect& rect) {
    if (rect.name.empty()) return {};
    return {"skins/" + rect.name + "_normal.png", "skins/" + rect.name + "_bar_normal.png",
            "skins/" + rect.name + "_bar_over.png"};
}

}  // namespace quillet::skintools
