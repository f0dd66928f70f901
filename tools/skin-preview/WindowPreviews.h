#pragma once
// The preview of each configurator window, drawn from one skin-and-language file.
#include <QImage>
#include <QString>
#include <QVector>

#include "SkinLayout.h"

namespace quillet::skinpreview {

struct PreviewImage {
    QString name;     // file base name
    QImage clean;     // what the window shows
    QImage keys;      // the same with every rectangle outlined and labelled
};

QVector<PreviewImage> RenderAllWindows(const quillet::skintools::SkinLayout& layout, const QString& programFolder);
// Every control picture set of the layout in its four states.
QImage RenderButtonSets(const quillet::skintools::SkinLayout& layout, const QString& programFolder);

}  // namespace quillet::skinpreview
