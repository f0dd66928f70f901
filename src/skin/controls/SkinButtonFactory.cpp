#include "skin/controls/SkinButtonFactory.h"

#include <QFile>

#include <string>

#include "skin/picture/BitmapToRegion.h"
#include "skin/picture/Picture.h"
#include "skin/picture/SkinDraw.h"
#include "skin/values/SkinFile.h"

namespace quillet::skin {

ButtonPictures LoadButtonPictures(const QString& name, bool single)
{
    ButtonPictures pics;
    auto path = [&](const char* suffix) { return SkinFilePath(("skins/" + name + suffix).toStdString()); };
    const QString normalPath = path("_normal.png");
    LoadAlphaPicture(normalPath, pics.normal, &pics.size);
    auto state = [&](const char* suffix, QImage& target) {
        QString p = path(suffix);
        if (single || !QFile::exists(p)) p = normalPath;
        LoadAlphaPicture(p, target);
    };
    state("_over.png", pics.over);
    state("_down.png", pics.down);
    state("_disable.png", pics.disabled);
    const QString maskPath = path("_mask.bmp");
    if (QFile::exists(maskPath)) LoadPictureFile(maskPath, pics.mask);
    return pics;
}

void CreateSkinButton(CPngListBtn* button, QWidget* parent, std::string_view section, std::string_view key,
                      const QImage& background, bool brightLabel)
{
    const SkinRect r = ParseSkinRect(ReadSkinValue(section, key));
    QString name = ToQString(r.name).left(kMaxControlNameChars);
    QString icon;
    if (name.contains(QLatin1String("btnPng"))) {
        const int underscore = name.indexOf(QLatin1Char('_'));
        if (underscore >= 0) icon = name.mid(underscore + 1);
        name = QStringLiteral("btnPng");
    }
    const ButtonPictures pics = LoadButtonPictures(name, r.single);

    if (button->parentWidget() != parent) button->setParent(parent);
    const QRect place = ToQRect(r);
    button->setGeometry(place);
    if (!pics.mask.isNull()) ShapeWindow(button, pics.mask);
    if (brightLabel) {
        button->setLabelColors(ColorRef(0xD0D0D0), ColorRef(0xD0D0D0));
        button->setFontHeight(21);
        button->setAlignment(1);
    }
    QImage backdrop;
    CropShared(backdrop, background, place);
    button->setBackdrop(backdrop);

    const QRect own(0, 0, place.width(), place.height());
    QImage n, o, d, x;
    CropBitmap(n, pics.normal, own);
    CropBitmap(o, pics.over, own);
    CropBitmap(d, pics.down, own);
    CropBitmap(x, pics.disabled, own);
    button->setStatePictures(n, o, d, x);
    button->setLabelMargin(12, 0);

    const QString label = ToQString(r.text).left(kMaxLabelChars);
    button->setLabel(label);
    button->setTooltipText(label);
    // Controls that show no words still have a name for screen readers.
    button->setSpokenName(ToQString(ReadSkinValue("ACCESS_NAME", std::string(section) + "_" + std::string(key))));

    // Set also when missing or not named: a re-layout must not keep the icon of an earlier skin.
    ButtonPictures iconPics;
    if (!icon.isEmpty()) iconPics = LoadButtonPictures(icon, false);
    button->setIconPictures(iconPics.normal, iconPics.over, iconPics.down, QRect(QPoint(0, 0), iconPics.size));

    // Only the first layout shows the button: a later one (a language change) must not bring
    // back the controls of the pages that are not shown.
    if (!button->laidOutFromSkin()) {
        button->setLaidOutFromSkin();
        button->show();
    }
}

}  // namespace quillet::skin
