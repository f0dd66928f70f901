#include "skin/picture/SkinDraw.h"

#include <QFontMetrics>
#include <QWidget>

#include "skin/picture/BitmapToRegion.h"
#include "skin/picture/Picture.h"
#include "skin/values/SkinFile.h"
#include "skin/values/SkinPath.h"

namespace quillet::skin {

QString ToQString(const std::string& s) { return QString::fromStdString(s); }

QRect ToQRect(const SkinRect& r) { return QRect(r.left, r.top, r.width(), r.height()); }

QFont SkinFont(int pixelHeight, int weight)
{
    QFont font(ToQString(SkinFontFace()));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(qMax(1, pixelHeight));
    font.setWeight(weight >= 700 ? QFont::Bold : QFont::Normal);
    return font;
}

QString SkinTextWithBreaks(const QString& text)
{
    QString out = text;
    out.replace(QStringLiteral("\\r\\n"), QStringLiteral(" \r\n"));
    return out;
}

void DrawSkinText(QPainter& p, std::string_view section, std::string_view key, unsigned flags,
                  const QString& overrideText)
{
    const SkinRect r = ParseSkinRect(ReadSkinValue(section, key));
    QString text = overrideText.isEmpty() ? ToQString(r.text) : overrideText;
    text = SkinTextWithBreaks(text);
    QRect rect(r.left, r.top, r.width(), r.height());
    const int shift = (rect.height() - QFontMetrics(p.font()).height()) / 2;
    rect.setTop(rect.top() + shift);
    DrawTextBox(p, rect, text, flags);
}

void DrawSkinPicture(QPainter& p, std::string_view section, std::string_view key)
{
    const SkinRect r = ParseSkinRect(ReadSkinValue(section, key));
    QImage picture;
    if (!LoadAlphaPicture(SkinFilePath("skins/DefaultPic/" + r.name), picture)) return;
    p.drawImage(ToQRect(r), picture);
}

QImage LoadWindowBackground(std::string_view mainScreenKey)
{
    QImage background;
    const std::string name = ReadSkinValue("MAINSCREEN", mainScreenKey);
    if (!name.empty()) LoadPictureFile(SkinFilePath("skins/" + name), background);
    return background;
}

QImage ApplyWindowBackground(QWidget* window, std::string_view mainScreenKey, const QSize& fallback)
{
    QImage background = LoadWindowBackground(mainScreenKey);
    // Minimum and maximum size both: window managers that tile or script windows then keep
    // the whole picture instead of cropping it.
    window->setFixedSize(background.isNull() ? fallback : background.size());
    return background;
}

bool ApplyWindowMask(QWidget* window)
{
    QImage mask;
    const std::string name = ReadSkinValue("MAINMASK", "Mask");
    if (!name.empty()) LoadPictureFile(SkinFilePath("skins/" + name), mask);
    return ShapeWindow(window, mask);
}

QString SkinFilePath(std::string_view relative) { return ToQString(SkinPath(relative)); }

}  // namespace quillet::skin
