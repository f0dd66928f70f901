#pragma once
// The macro editor's keys in the skin file, by what they place or say, and the lookups and
// fields built from them.

#include <QRect>
#include <QString>

class QWidget;

namespace quillet::skin {
class CClrEdit;
}

namespace quillet::macro::editor_skin {

// MACRO_EDIT_POS: places (buttons are at their control id).
inline constexpr const char* kPos = "MACRO_EDIT_POS";
inline constexpr const char* kRecordButton = "3";
inline constexpr const char* kStopButton = "33";        // the record button while recording
inline constexpr const char* kNameEdit = "15";
inline constexpr const char* kFixedDelayEdit = "16";
inline constexpr const char* kRepeatCountEdit = "17";
inline constexpr const char* kEventList = "18";         // its text: a delay row's first words

// MACRO_EDIT_TEXT: the painted captions.
inline constexpr const char* kText = "MACRO_EDIT_TEXT";
inline constexpr const char* kTitleEdit = "1";
inline constexpr const char* kTitleNew = "2";
inline constexpr const char* kNameCaption = "3";
inline constexpr const char* kFixedDelayCaption = "4";
inline constexpr const char* kDelaySuffix = "6";
inline constexpr const char* kHelp = "7";
inline constexpr const char* kListCaption = "8";
inline constexpr const char* kRepeatCountCaption = "12";
inline constexpr const char* kStopCaption = "20";
// The captions painted in one style: keys kFirstCaption..kLastCaption, less the help.
inline constexpr int kFirstCaption = 3;
inline constexpr int kLastCaption = 12;

// The text of a rectangle entry, and a place of MACRO_EDIT_POS.
QString SkinText(const char* section, const char* key);
QRect SkinPlace(const char* key);
// The number at the start of a field's text (0 for none).
int EditNumber(const skin::CClrEdit* edit);
// A field at a place of MACRO_EDIT_POS in the skin's font; `digits` takes digits only.
skin::CClrEdit* MakeEdit(QWidget* parent, const char* key, bool digits, const QString& text);

}  // namespace quillet::macro::editor_skin
