#include "Style.h"

#include <QHash>

namespace quillet::skinpainter {

SetStyle StyleOfSet(const QString& name) {
    static const QHash<QString, SetStyle> table = {
        {"btnMain", SetStyle::Flat},        {"btnSide", SetStyle::Flat},
        {"btnListCmd", SetStyle::Flat},     {"btnEdit", SetStyle::Flat},
        {"btnWide", SetStyle::Flat},        {"btnCancel", SetStyle::Flat},
        {"btnGame", SetStyle::Flat},      {"btnToggle", SetStyle::Flat},
        {"btnMainOk", SetStyle::Accent},    {"btnOk", SetStyle::Accent},
        {"btnRecord", SetStyle::Accent},    {"btnRecording", SetStyle::Recording},
        {"btnPng", SetStyle::Tab},          {"btnListTab", SetStyle::Tab},
        {"btnDrop", SetStyle::Drop},        {"btnFunc", SetStyle::Drop},
        {"btnCount", SetStyle::Drop},
        {"btnOption", SetStyle::Option},    {"btnOptionShort", SetStyle::Option},
        {"btnSwitchOff", SetStyle::SwitchOff}, {"btnSwitchOn", SetStyle::SwitchOn},
        {"btnIconPref", SetStyle::IconPref}, {"btnIconMin", SetStyle::IconMin},
        {"btnIconClose", SetStyle::IconClose},
        {"btnRowEnd", SetStyle::RowEnd},
        {"btnProfile", SetStyle::Profile},  {"btnProfileName", SetStyle::ProfileName},
        {"btnUp", SetStyle::ArrowUp},       {"btnDown", SetStyle::ArrowDown},
        {"btnRowMenu", SetStyle::RowMenu},
        {"swatch", SetStyle::Swatch},       {"slider", SetStyle::Slider},
    };
    if (name.startsWith("btnBadge")) return SetStyle::Badge;
    return table.value(name, SetStyle::Unknown);
}

}  // namespace quillet::skinpainter
