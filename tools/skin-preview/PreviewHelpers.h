#pragma once
// Helpers the window previews share.
#include <QString>

#include <string>

#include "PreviewCanvas.h"
#include "WindowPreviews.h"

namespace quillet::skinpreview::detail {

inline QString Q(const std::string& s) { return QString::fromStdString(s); }
inline QString N(int n) { return QString::number(n); }

inline QSize PictureSize(const PreviewCanvas& c, const char* key) {
    const QImage img = c.LoadPicture("skins/" + c.Text("MAINSCREEN", key));
    return img.isNull() ? QSize(640, 480) : img.size();
}

inline PreviewImage Finish(const QString& name, PreviewCanvas& c) {
    c.Painter().end();
    return {name, c.Image(), c.WithKeys()};
}

// The DPI values the table shows, by stage code.
inline const char* const kDpi[8] = {"X", "600", "1200", "2000", "3000", "4000", "5000", "7000"};

// The drop-down menus of the main window, drawn as they open.
PreviewImage Menus(const quillet::skintools::SkinLayout& l, const QString& root);

}  // namespace quillet::skinpreview::detail
