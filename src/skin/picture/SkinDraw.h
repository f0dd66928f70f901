#pragma once
// Drawing from skin values: texts and pictures placed by rectangle values, fonts of the
// skin's face, window backgrounds named in MAINSCREEN.

#include <QFont>
#include <QImage>
#include <QPainter>
#include <QString>

#include <string_view>

class QWidget;

#include "skin/picture/TextBox.h"
#include "skin/values/SkinRect.h"

namespace quillet::skin {

QString ToQString(const std::string& s);
// A rectangle value as a QRect (left, top, width, height).
QRect ToQRect(const SkinRect& r);

// The skin's face at a pixel height and weight (400 normal, 700 bold).
QFont SkinFont(int pixelHeight, int weight = 400);

// The text of a rectangle value, or overrideText when not empty, with each literal
// backslash-r-backslash-n turned into a space and a line break; the rectangle's top moves
// down by half of (rectangle height - one line's height) before the text is drawn.
void DrawSkinText(QPainter& p, std::string_view section, std::string_view key, unsigned flags,
                  const QString& overrideText = {});
// The text DrawSkinText would draw, after the line-break rule.
QString SkinTextWithBreaks(const QString& text);

// The picture "skins/DefaultPic/" + the value's name scaled into the value's rectangle.
// A picture that cannot be loaded is not drawn.
void DrawSkinPicture(QPainter& p, std::string_view section, std::string_view key);

// The picture of MAINSCREEN/key from "skins/"; null when it cannot be read.
QImage LoadWindowBackground(std::string_view mainScreenKey);

// Loads the picture of MAINSCREEN/key and sizes window to it (fallback when there is
// none: the window still needs a size). Returns the picture (null when missing).
QImage ApplyWindowBackground(QWidget* window, std::string_view mainScreenKey, const QSize& fallback);
// Cuts window's shape from the MAINMASK/Mask picture; the "error" box when it cannot.
bool ApplyWindowMask(QWidget* window);

// A path below the skin root ("skins/x.png"), resolved case-insensitively.
QString SkinFilePath(std::string_view relative);

}  // namespace quillet::skin
