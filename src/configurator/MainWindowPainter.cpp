#include "configurator/MainWindowPainter.h"

#include <QFileInfo>
#include <QPainter>
#include <QWidget>

#include "skin/controls/CPngHSliderBar.h"
#include "skin/controls/CPngListBtn.h"
#include "skin/picture/Picture.h"
#include "skin/picture/SkinDraw.h"

namespace quillet::configurator {

using namespace quillet::skin;

QString MainWindowPainter::BackgroundFile(const std::string& backgroundPath)
{
    const QString own = QString::fromStdString(backgroundPath);
    if (!own.isEmpty() && QFileInfo(own).isFile()) return own;
    return SkinFilePath("skins/DefaultPic/BGDef.jpg");
}

void MainWindowPainter::compose(const std::string& backgroundPath, const QSize& size)
{
    QImage background;
    // A picture that cannot be decoded falls back to the default as a missing one does.
    if (!LoadPictureFile(BackgroundFile(backgroundPath), background))
        LoadPictureFile(SkinFilePath("skins/DefaultPic/BGDef.jpg"), background);

    base_ = QImage(size, QImage::Format_ARGB32_Premultiplied);
    base_.fill(Qt::black);
    {
        QPainter p(&base_);
        if (!background.isNull()) p.drawImage(QRect(QPoint(0, 0), size), background);
        DrawSkinPicture(p, "MAIN_PIC", "FRRAME");
        DrawSkinPicture(p, "MAIN_PIC", "FRRAME2");
        p.fillRect(kPanel, QColor::fromRgba(kPanelArgb));
        DrawSkinPicture(p, "MAIN_PIC", "LOGO");
    }
    composed_ = base_;
    QPainter p(&composed_);
    DrawSkinPicture(p, "MOUSE_PIC", "Mouse");
}

void MainWindowPainter::paintFrame(QPainter& p) const
{
    p.drawImage(0, 0, base_);
}

void MainWindowPainter::recutBackdrops(QWidget* window) const
{
    // From the picture without the mouse: no control lies over the mouse on the buttons page,
    // and the other pages' controls do where the mouse is not drawn.
    for (auto* button : window->findChildren<CPngListBtn*>(Qt::FindDirectChildrenOnly)) {
        QImage backdrop;
        CropBitmap(backdrop, base_, button->geometry());
        button->setBackdrop(backdrop);
    }
    for (auto* slider : window->findChildren<CPngHSliderBar*>(Qt::FindDirectChildrenOnly))
        slider->setBackdrop(base_, slider->geometry());
}

}  // namespace quillet::configurator
