#include "macro/windows/EditorBackdrop.h"

#include "skin/picture/Picture.h"
#include "skin/picture/SkinDraw.h"

namespace quillet::macro {

using namespace quillet::skin;

QImage DefaultMainBackground()
{
    QImage picture;
    LoadPictureFile(SkinFilePath("skins/DefaultPic/BGDef.jpg"), picture);
    return picture;
}

void PaintEditorBackdrop(QPainter& p, const QSize& size, const QImage& dialogBackground, const QImage& mainBackground)
{
    if (dialogBackground.isNull()) p.fillRect(QRect(QPoint(0, 0), size), QColor(0x20, 0x20, 0x20));
    else p.drawImage(0, 0, dialogBackground);
    if (!mainBackground.isNull()) p.drawImage(kEditorPanel, mainBackground);
    DrawSkinPicture(p, "MAIN_PIC", "FRRAME");
    p.fillRect(kEditorPanel, QColor(0, 0, 0, 30));
}

}  // namespace quillet::macro
