#include "configurator/MainWindowPainter.h"

#include <QDateTime>
#include <QFileInfo>
#include <QPainter>
#include <QWidget>

#include "skin/controls/CPngHSliderBar.h"
#include "skin/controls/CPngListBtn.h"
#include "skin/picture/Picture.h"
#include "skin/picture/SkinDraw.h"
#include "skin/values/SkinFile.h"

namespace quillet::configurator {

using namespace quillet::skin;

QString MainWindowPainter::BackgroundFile(const std::string& backgroundPath)
{
    const QString own = QString::fromStdString(backgroundPath);
    if (!own.isEmpty() && QFileInfo(own).isFile()) return own;
    return SkinFilePath("skins/DefaultPic/BGDef.jpg");
}

QString MainWindowPainter::CompositionKey(const std::string& backgroundPath, const QSize& size)
{
    QStringList parts{QStringLiteral("%1x%2").arg(size.width()).arg(size.height())};
    auto file = [&](const QString& path) {
        const QFileInfo info(path);
        parts << path << QString::number(info.size())
              << QString::number(info.lastModified().toMSecsSinceEpoch());
    };
    file(BackgroundFile(backgroundPath));
    for (auto [section, key] : kLayers) {
        const std::string value = ReadSkinValue(section, key);
        parts << QString::fromStdString(value);
        file(SkinFilePath("skins/DefaultPic/" + ParseSkinRect(value).name));
    }
    return parts.join(QLatin1Char('|'));
}

void MainWindowPainter::compose(const std::string& backgroundPath, const QSize& size)
{
    const QString key = CompositionKey(backgroundPath, size);
    QImage base, composed;
    if (!cache_ || !cache_->load(key, size, base, composed)) {
        ComposeNow(backgroundPath, size, base, composed);
        if (cache_) cache_->store(key, base, composed);
    }
    keep(std::move(base), composed);
}

void MainWindowPainter::keep(QImage base, const QImage& composed)
{
    base_ = std::move(base);
    mouse_ = ToQRect(ParseSkinRect(ReadSkinValue(kLayers[3].first, kLayers[3].second))).intersected(base_.rect());
    // A copy: `composed` itself is let go.
    withMouse_ = mouse_.isEmpty() ? QImage() : composed.copy(mouse_);
}

void MainWindowPainter::ComposeNow(const std::string& backgroundPath, const QSize& size, QImage& base, QImage& composed)
{
    // Decoded at the window's size: the user's photo may be far larger than what is shown.
    // A picture that cannot be decoded falls back to the default as a missing one does.
    QImage background = LoadPictureFile(BackgroundFile(backgroundPath), size);
    if (background.isNull()) background = LoadPictureFile(SkinFilePath("skins/DefaultPic/BGDef.jpg"), size);

    base = QImage(size, QImage::Format_ARGB32_Premultiplied);
    base.fill(Qt::black);
    {
        QPainter p(&base);
        if (!background.isNull()) p.drawImage(QRect(QPoint(0, 0), size), background);
        DrawSkinPicture(p, kLayers[0].first, kLayers[0].second);
        DrawSkinPicture(p, kLayers[1].first, kLayers[1].second);
        p.fillRect(kPanel, QColor::fromRgba(kPanelArgb));
        DrawSkinPicture(p, kLayers[2].first, kLayers[2].second);
    }
    composed = base.copy();
    QPainter p(&composed);
    DrawSkinPicture(p, kLayers[3].first, kLayers[3].second);
}

void MainWindowPainter::paintFrame(QPainter& p, bool withMouse) const
{
    p.drawImage(0, 0, base_);
    if (withMouse && !withMouse_.isNull()) p.drawImage(mouse_.topLeft(), withMouse_);
}

void MainWindowPainter::recutBackdrops(QWidget* window) const
{
    // From the picture without the mouse: no control lies over the mouse on the buttons page,
    // and the other pages' controls do where the mouse is not drawn.
    for (auto* button : window->findChildren<CPngListBtn*>(Qt::FindDirectChildrenOnly)) {
        QImage backdrop;
        CropShared(backdrop, base_, button->geometry());
        button->setBackdrop(backdrop);
    }
    for (auto* slider : window->findChildren<CPngHSliderBar*>(Qt::FindDirectChildrenOnly))
        slider->setBackdrop(base_, slider->geometry());
}

}  // namespace quillet::configurator
