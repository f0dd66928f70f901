#pragma once
// The default skin's look in one place: colours, corner radii and which drawing style each
// picture set of the layout gets. Restyling the skin means editing this file.
#include <QColor>
#include <QString>

namespace quillet::skinpainter {

namespace colour {
inline const QColor kBase{14, 15, 18};        // window backdrop
inline const QColor kBaseHigh{24, 26, 32};    // backdrop gradient end
inline const QColor kSidebar{10, 11, 14, 205};
inline const QColor kSurface{38, 41, 50};     // resting control
inline const QColor kSurfaceHigh{48, 52, 63};
inline const QColor kSunken{26, 28, 33};      // disabled control
inline const QColor kLine{58, 63, 75};
inline const QColor kLineDim{36, 39, 46};
inline const QColor kGlyph{200, 200, 204};    // icons on dark ground
inline const QColor kGlyphDim{90, 94, 102};
inline const QColor kAccent{255, 103, 97};    // the skin's accent (hover fill, list frames, tips)
inline const QColor kAccentStrong{184, 50, 46};
inline const QColor kAccentDeep{142, 42, 39}; // pressed or selected
inline const QColor kText{232, 232, 234};
}  // namespace colour

inline constexpr int kRadius = 6;

enum class SetStyle {
    Flat,        // text button
    Accent,      // confirming button
    Recording,   // record button while recording
    Tab,         // page and list tabs (selected = underline)
    Drop,        // opens a drop-down (chevron at the right)
    Option,      // one of a group (dot at the right)
    SwitchOff,   // toggle showing "off"
    SwitchOn,    // toggle showing "on"
    IconPref, IconMin, IconClose,
    Badge,       // numbered circle of a button row
    RowEnd,      // chevron closing a button row
    Profile,     // frame around a profile picture
    ProfileName,
    ArrowUp, ArrowDown,
    RowMenu,     // command button of a name-list row
    Swatch,      // grey mask tinted to a colour
    Slider,      // track picture of a slider (its "_bar" set is the thumb)
    Unknown,
};

// The style of a picture set named in the layout.
SetStyle StyleOfSet(const QString& name);

}  // namespace quillet::skinpainter
