#include "platform/deviceio/devnotify/Uevent.h"

namespace quillet::platform {

bool ParseKernelUevent(const char* data, std::size_t size, Uevent& out)
{
    out = Uevent{};
    if (!data || size == 0)
        return false;
    std::string_view all(data, size);
    const std::size_t headerEnd = all.find('\0');
    const std::string_view header = all.substr(0, headerEnd);
    const std::size_t at = header.find('@');
    if (at == std::string_view::npos || at == 0 || at + 1 >= header.size())
        return false;
    if (headerEnd == std::string_view::npos)
        return false;
    std::size_t pos = headerEnd + 1;
    while (pos < all.size()) {
        std::size_t end = all.find('\0', pos);
        if (end == std::string_view::npos)
            end = all.size();
        const std::string_view field = all.substr(pos, end - pos);
        const std::size_t eq = field.find('=');
        if (eq != std::string_view::npos) {
            const std::string_view key = field.substr(0, eq);
            const std::string_view value = field.substr(eq + 1);
            if (key == "ACTION")
                out.action = value;
            else if (key == "SUBSYSTEM")
                out.subsystem = value;
            else if (key == "DEVNAME") {
                const std::size_t slash = value.rfind('/');
                out.devname = slash == std::string_view::npos ? value : value.substr(slash + 1);
            }
        }
        pos = end + 1;
    }
    if (out.action.empty())
        out.action = header.substr(0, at);
    return true;
}

bool IsHidrawNodeName(std::string_view name)
{
    constexpr std::string_view prefix = "hidraw";
    if (name.size() <= prefix.size() || name.substr(0, prefix.size()) != prefix)
        return false;
    for (char c : name.substr(prefix.size()))
        if (c < '0' || c > '9')
            return false;
    return true;
}

bool IsHidrawNodeEvent(const Uevent& event)
{
    return event.subsystem == "hidraw" && (event.action == "add" || event.action == "remove");
}

}  // namespace quillet::platform
