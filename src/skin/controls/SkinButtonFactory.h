#pragma once
// Buttons built from skin rectangle values and their picture sets under "skins/".

#include <QImage>
#include <QSize>
#include <QString>

#include <string_view>

#include "skin/controls/CPngListBtn.h"

namespace quillet::skin {

struct ButtonPictures {
    QImage normal, over, down, disabled;
    QImage mask;   // null when the set has no "_mask.bmp"
    QSize size;    // of the normal picture, 0 x 0 without one
};

// name + "_normal.png", "_over.png", "_down.png", "_disable.png" (missing ones, or all of them
// with single set, fall back to the normal file) and "_mask.bmp".
ButtonPictures LoadButtonPictures(const QString& name, bool single);

// Control names keep at most this many characters, labels at most kMaxLabelChars.
inline constexpr int kMaxControlNameChars = 39;
inline constexpr int kMaxLabelChars = 99;

// Builds button from section/key of the skin file as a child of parent: pictures, optional
// "btnPng_<icon>" icon set, mask shape, backdrop cut from background at the button's
// rectangle, label and tooltip. brightLabel: light label colours, height 21, centred.
void CreateSkinButton(CPngListBtn* button, QWidget* parent, std::string_view section, std::string_view key,
                      const QImage& background, bool brightLabel = false);

}  // namespace quillet::skin
