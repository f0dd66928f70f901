#include "PictureFiles.h"

#include <filesystem>

namespace quillet::skintools {

namespace fs = std::filesystem;

std::optional<std::string> ResolvePicture(const std::string& programFolder, const std::string& relative) {
    fs::path current = programFolder;
    std::string rel = relative;
    for (auto& c : rel)
        if (c == '\\') c = '/';
    std::size_t pos = 0;
    while (pos <= rel.size()) {
        std::size_t end = rel.find('/', pos);
        if (end == std::string::npos) end = rel.size();
        std::string part = rel.substr(pos, end - pos);
        pos = end + 1;
        if (part.empty()) continue;
        std::error_code ec;
        if (fs::exists(current / part, ec)) {
            current /= part;
        } else {
            bool found = false;
            for (const auto& entry : fs::directory_iterator(current, ec)) {
                if (EqualNoCase(entry.path().filename().string(), part)) {
                    current = entry.path();
                    found = true;
                    break;
                }
            }
            if (!found) return std::nullopt;
        }
        if (pos > rel.size()) break;
    }
    std::error_code ec;
    if (!fs::is_regular_file(current, ec)) return std::nullopt;
    return current.string();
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
