// Which folder may include which. Every folder of src/ with sources must be listed: a new
// folder, or an include that reaches sideways or up, fails here until the table says where it
// belongs. The table itself must have no cycle, so two folders can never lean on each other.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

using Table = std::map<std::string, std::set<std::string>>;

const std::set<std::string> kOs = {"platform/os/fileio", "platform/os/paths", "platform/os/ini",
                                   "platform/os/locale", "platform/os/mutex", "platform/os/trace",
                                   "platform/os/version"};

std::set<std::string> With(std::set<std::string> base, const std::set<std::string>& more)
{
    base.insert(more.begin(), more.end());
    return base;
}

// Layers, lowest first: OS primitives; the core models and codecs (standard library only);
// device access; desktop integration and the window-message emulation; the skin; the windows;
// the programs.
const Table& Allowed()
{
    static const Table table = [] {
        Table t;
        t["platform/os/fileio"] = {};
        t["platform/os/paths"] = {};
        t["platform/os/locale"] = {};
        t["platform/os/version"] = {};
        t["platform/os/ini"] = {"platform/os/fileio"};
        t["platform/os/mutex"] = {"platform/os/paths"};
        t["platform/os/trace"] = {"platform/os/paths"};
        t["events"] = {};
        t["keys"] = {};
        t["profile"] = {"events", "platform/os/fileio", "platform/os/ini"};
        t["macro"] = {"events", "keys", "profile", "macro/trapline", "platform/os/ini", "platform/os/paths",
                       "platform/os/fileio"};
        t["macro/trapline"] = {};
        t["recoil"] = {"events", "macro", "profile", "platform/os/ini", "platform/os/paths", "platform/os/trace",
                       "platform/os/fileio"};
        t["skin/values"] = {"platform/os/ini", "platform/os/paths"};
        t["configurator/rules"] = {"profile"};
        t["platform/deviceio/hid"] = {};
        t["platform/deviceio/devnotify"] = {};
        t["device/identity"] = {};
        t["device/codec"] = {"events", "keys", "profile"};
        t["device/sim"] = {"device/codec", "device/identity", "platform/deviceio/hid", "platform/os/fileio", "profile",
                           "events"};
        t["device"] = {"device/codec", "device/identity", "device/sim", "events", "keys", "profile", "platform/deviceio/hid",
                       "platform/os/ini"};
        t["platform/window/ipc"] = {};
        t["platform/window/messages"] = {"platform/window/ipc"};
        t["platform/window/scaled"] = {};
        t["desktop/focus"] = {};
        t["desktop/session"] = {};
        t["desktop/opener"] = {};
        // The tray reports its clicks as the mouse messages of the agent's message table.
        t["desktop/tray"] = {"platform/window/ipc"};
        t["desktop/trayproxy"] = {"desktop/tray"};
        t["desktop/notice"] = {"profile", "platform/os/ini"};
        t["desktop/pointer"] = {"device/identity", "platform/os/fileio", "platform/os/ini", "platform/os/paths"};
        t["skin/picture"] = {"skin/values"};
        t["skin/controls"] = {"skin/picture", "skin/values", "platform/window/messages"};
        const std::set<std::string> windows = With(kOs, {"events", "keys", "profile", "macro", "recoil", "skin/values",
                                                         "skin/picture", "skin/controls", "platform/window/messages",
                                                         "platform/window/ipc", "platform/window/scaled"});
        t["dialogs"] = windows;
        t["macro/windows"] = With(windows, {"dialogs", "macro/trapline"});
        t["recoil/windows"] = With(windows, {"dialogs", "macro/windows"});
        t["configurator"] = With(windows, {"configurator/rules", "desktop/focus", "desktop/opener", "dialogs", "macro/windows",
                                           "recoil/windows", "device"});
        t["agent"] = With(kOs, {"events", "keys", "profile", "skin/values", "configurator/rules", "device", "device/sim",
                                "platform/deviceio/hid", "platform/deviceio/devnotify", "platform/window/ipc",
                                "desktop/focus", "desktop/notice", "desktop/pointer", "desktop/session",
                                "desktop/tray", "desktop/trayproxy"});
        t["cli"] = With(kOs, {"events", "keys", "profile", "macro", "recoil", "skin/values", "device", "device/codec",
                              "device/identity", "device/sim", "platform/deviceio/hid", "platform/window/ipc",
                              "desktop/focus", "desktop/pointer"});
        return t;
    }();
    return table;
}

const fs::path& Src()
{
    static const fs::path src = fs::path(QUILLET_SOURCE_DIR) / "src";
    return src;
}

bool IsSource(const fs::path& p)
{
    const auto ext = p.extension();
    return ext == ".cpp" || ext == ".h" || ext == ".in";
}

// The folder a file belongs to: the deepest one with a CMakeLists.txt.
std::string FolderOf(fs::path relative)
{
    for (fs::path d = relative.parent_path(); !d.empty(); d = d.parent_path())
        if (fs::exists(Src() / d / "CMakeLists.txt")) return d.generic_string();
    return {};
}

struct Include {
    std::string where;   // file:line
    std::string folder;  // the included file's folder
};

std::map<std::string, std::vector<Include>> IncludesByFolder()
{
    static const std::regex include(R"re(^\s*#\s*include\s*"([^"]+)")re");
    std::map<std::string, std::vector<Include>> found;
    for (const auto& entry : fs::recursive_directory_iterator(Src())) {
        if (!entry.is_regular_file() || !IsSource(entry.path())) continue;
        const fs::path rel = fs::relative(entry.path(), Src());
        auto& list = found[FolderOf(rel)];
        std::ifstream in(entry.path());
        std::string line;
        std::smatch m;
        for (int n = 1; std::getline(in, line); ++n) {
            if (!std::regex_search(line, m, include)) continue;
            fs::path target = m[1].str();
            // The generated version header lives in the build tree.
            if (target.filename() == "Version.h") target = target.parent_path() / "Version.h.in";
            if (!fs::exists(Src() / target)) continue;
            list.push_back({rel.generic_string() + ":" + std::to_string(n), FolderOf(target)});
        }
    }
    return found;
}

}  // namespace

TEST(Layering, EveryFolderIsInTheTableAndIncludesOnlyWhatItMay)
{
    const auto& allowed = Allowed();
    for (const auto& [folder, includes] : IncludesByFolder()) {
        SCOPED_TRACE(folder);
        ASSERT_FALSE(folder.empty()) << "a source outside any library folder: " << includes.size() << " includes";
        const auto rule = allowed.find(folder);
        ASSERT_NE(rule, allowed.end()) << "folder not in the layering table";
        for (const auto& inc : includes)
            if (inc.folder != folder)
                EXPECT_TRUE(rule->second.count(inc.folder)) << inc.where << " includes " << inc.folder;
    }
}

TEST(Layering, TheTableHasNoCycle)
{
    const auto& allowed = Allowed();
    std::map<std::string, int> state;  // 1 on the path, 2 done
    std::vector<std::string> path;
    std::function<void(const std::string&)> visit = [&](const std::string& f) {
        state[f] = 1;
        path.push_back(f);
        const auto it = allowed.find(f);
        ASSERT_NE(it, allowed.end()) << f << " is allowed somewhere but has no row";
        for (const auto& next : it->second) {
            if (state[next] == 1) {
                std::string cycle;
                for (const auto& p : path) cycle += p + " -> ";
                FAIL() << "cycle: " << cycle << next;
            }
            if (state[next] == 0) visit(next);
        }
        path.pop_back();
        state[f] = 2;
    };
    for (const auto& [folder, deps] : allowed)
        if (state[folder] == 0) visit(folder);
}

// The core below the windows and the desktop is the standard library only.
TEST(Layering, CoreFoldersUseNoQt)
{
    static const std::regex qt(R"re(^\s*#\s*include\s*<Q)re");
    for (const char* folder : {"events", "keys", "profile", "macro", "recoil", "skin/values", "configurator/rules",
                               "platform/deviceio/hid", "device/sim", "device/codec"}) {
        for (const auto& entry : fs::directory_iterator(Src() / folder)) {
            if (!entry.is_regular_file() || !IsSource(entry.path())) continue;
            std::ifstream in(entry.path());
            std::string line;
            for (int n = 1; std::getline(in, line); ++n)
                EXPECT_FALSE(std::regex_search(line, qt)) << entry.path().generic_string() << ":" << n;
        }
    }
}
