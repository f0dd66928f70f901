// The drop-down menus and the control picture sets.
#include "WindowPreviews.h"

#include <QFontMetrics>
#include <QMap>
#include <QPainterPath>

#include "PictureFiles.h"
#include "PreviewCanvas.h"
#include "PreviewHelpers.h"

namespace quillet::skinpreview {

namespace st = quillet::skintools;

namespace detail {

// A drop-down menu built from its two row pictures with the menus' fitting rule.
QImage FitMenuPicture(const QImage& pic, int total, int edge) {
    QImage out(pic.width(), total, QImage::Format_ARGB32_Premultiplied);
    out.fill(Qt::black);
    QPainter p(&out);
    const int h = pic.height();
    if (total < h && total > edge) {
        p.drawImage(QPoint(0, 0), pic, QRect(0, 0, pic.width(), total - edge));
        p.drawImage(QPoint(0, total - edge), pic, QRect(0, h - edge, pic.width(), edge));
    } else if (total < h) {
        p.drawImage(QPoint(0, 0), pic, QRect(0, 0, pic.width(), total / 2));
        p.drawImage(QPoint(0, total / 2), pic, QRect(0, h - total / 2, pic.width(), total / 2));
    } else {
        p.drawImage(QPoint(0, 0), pic);
        const int band = h - 2 * edge;
        const int times = band > 0 ? (total - h + edge) / band + 1 : 0;
        for (int i = 0; i < times; ++i)
            p.drawImage(QPoint(0, edge + i * band), pic, QRect(0, edge, pic.width(), band));
        const int top = std::max(edge, total - (h - edge));
        p.drawImage(QPoint(0, top), pic, QRect(0, edge, pic.width(), h - edge));
    }
    return out;
}

QImage Menu(const PreviewCanvas& c, const QString& name, int rowHeight, const QStringList& entries, int hover,
            int labelHeight = 18) {
    const QImage normal = c.LoadPicture("skins/Menu/" + name + "_normal.jpg");
    const QImage over = c.LoadPicture("skins/Menu/" + name + "_over.jpg");
    if (normal.isNull() || over.isNull()) return {};
    const int total = rowHeight * entries.size();
    const QImage n = FitMenuPicture(normal, total, rowHeight), o = FitMenuPicture(over, total, rowHeight);
    QImage out = n.copy();
    QPainter p(&out);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setFont(PreviewCanvas::SkinFont(labelHeight));
    for (int i = 0; i < entries.size(); ++i) {
        const QRect row(0, i * rowHeight, out.width(), rowHeight);
        if (i == hover) p.drawImage(row.topLeft(), o, row);
        p.setPen(i == hover ? QColor(0, 0, 0) : QColor(0xD0, 0xD0, 0xD0));
        const QRect tr = row.adjusted(5, 0, -5, 0);
        p.drawText(tr, Qt::AlignLeft | Qt::AlignVCenter,
                   QFontMetrics(p.font()).elidedText(entries[i], Qt::ElideRight, tr.width()));
    }
    return out;
}

PreviewImage Menus(const st::SkinLayout& l, const QString& root) {
    PreviewCanvas probe(l, root, QSize(1, 1));
    QStringList function, sub1, sub2, sub3, dpi, light, bullets, rows, langs;
    for (int id = 0xA0; id <= 0xB2; ++id) function << probe.FunctionText(id);
    for (int id = 0xC0; id <= 0xCA; ++id) sub1 << probe.FunctionText(id);
    for (int id = 0xD0; id <= 0xD7; ++id) sub2 << probe.FunctionText(id);
    for (int id = 0xE0; id <= 0xE6; ++id) sub3 << probe.FunctionText(id);
    for (const char* d : kDpi) dpi << d;
    for (int id = 0x40; id <= 0x46; ++id) light << probe.FunctionText(id);
    for (int i = 1; i <= 8; ++i) bullets << QString(" %1").arg(i);
    for (int id = 0x70; id <= 0x72; ++id) rows << probe.FunctionText(id);
    langs << probe.FunctionText(0x80) << probe.FunctionText(0x81);
    const QVector<QImage> menus = {Menu(probe, "function_drop down menu", 24, function, 6),
                                   Menu(probe, "function_drop down menu", 24, sub1, 2),
                                   Menu(probe, "function_drop down menu", 24, sub2, 0),
                                   Menu(probe, "function_drop down menu", 24, sub3, 4),
                                   Menu(probe, "DPI_menu", 24, dpi, 4),
                                   Menu(probe, "Light_menu", 33, light, 1),
                                   Menu(probe, "Light_menu", 33, langs, 0),
                                   Menu(probe, "PressureGun_menu", 24, bullets, 2),
                                   Menu(probe, "Profile_Edit_menu", 24, rows, 0)};
    int width = 20, height = 0;
    for (const auto& m : menus) { width += m.width() + 20; height = std::max(height, m.height()); }
    PreviewCanvas c(l, root, QSize(width, height + 40));
    int x = 20;
    for (const auto& m : menus) {
        c.Painter().drawImage(x, 20, m);
        x += m.width() + 20;
    }
    // The value bubble of the sliders.
    const QImage mask = c.LoadPicture("skins/tip.bmp");
    if (!mask.isNull()) {
        QImage tip(mask.size(), QImage::Format_ARGB32_Premultiplied);
        tip.fill(Qt::transparent);
        for (int y = 0; y < mask.height(); ++y)
            for (int xx = 0; xx < mask.width(); ++xx)
                if ((mask.pixel(xx, y) & 0xFFFFFF) != 0xFFFFFF) tip.setPixel(xx, y, qRgb(0xFF, 0x67, 0x61));
        QPainter tp(&tip);
        tp.setFont(PreviewCanvas::SkinFont(19, 700));
        tp.setPen(Qt::white);
        tp.drawText(QRect(0, 5, tip.width(), tip.height() - 5), Qt::AlignHCenter | Qt::TextWordWrap, "7");
        tp.end();
        c.Painter().drawImage(width - tip.width() - 20, height + 40 - tip.height() - 4, tip);
    }
    return Finish("menus", c);
}

}  // namespace detail

using namespace detail;

QImage RenderButtonSets(const st::SkinLayout& layout, const QString& root) {
    // Every set once, at the size of its first use, with that use's label.
    QMap<QString, st::LayoutRect> sets;
    for (const auto& s : layout.Sections()) {
        if (QString::fromStdString(s.name).endsWith("_PIC", Qt::CaseInsensitive)) continue;
        for (const auto& e : s.entries) {
            const st::LayoutRect r = st::ParseRectValue(e.value);
            if (r.name.empty() || r.Empty() || QString::fromStdString(r.name).contains('.')) continue;
            if (!sets.contains(Q(r.name))) sets.insert(Q(r.name), r);
        }
    }
    // A set's pictures have the size of the rectangles that use it (the list's row buttons
    // excepted): show them at the size of their normal picture.
    PreviewCanvas probe(layout, root, QSize(1, 1));
    auto setName = [](const QString& n) { return n.contains("btnPng") ? QString("btnPng") : n; };
    auto pictureOf = [&](const QString& name, int state) {
        const char* suffix[4] = {"_normal.png", "_over.png", "_down.png", "_disable.png"};
        QImage pic = name == "slider" ? probe.LoadPicture("skins/slider_bar_" + QString(state == 3 ? "over" : "normal") + ".png")
                                      : probe.LoadPicture("skins/" + name + suffix[state]);
        return pic.isNull() ? probe.LoadPicture("skins/" + name + "_normal.png") : pic;
    };
    int rowsHeight = 0, widest = 0;
    for (auto it = sets.cbegin(); it != sets.cend(); ++it) {
        const QSize size = pictureOf(setName(it.key()), 0).size();
        rowsHeight += std::max(size.height(), 24) + 14;
        widest = std::max(widest, size.width());
    }
    const int col = std::max(widest, 60) + 24;
    PreviewCanvas c(layout, root, QSize(200 + 4 * col, rowsHeight + 40));
    QPainter& p = c.Painter();
    p.fillRect(c.Image().rect(), QColor(18, 19, 23));
    const char* stateNames[4] = {"normal", "over", "down", "disable"};
    const QColor labels[4] = {QColor(0xD0, 0xD0, 0xD0), QColor(0, 0, 0), QColor(255, 255, 255), QColor(0x46, 0x46, 0x46)};
    p.setFont(PreviewCanvas::SkinFont(14));
    for (int i = 0; i < 4; ++i) {
        p.setPen(QColor(150, 150, 150));
        p.drawText(QRect(200 + i * col, 4, col, 24), Qt::AlignLeft | Qt::AlignVCenter, stateNames[i]);
    }
    int y = 32;
    for (auto it = sets.cbegin(); it != sets.cend(); ++it) {
        const QString name = setName(it.key());
        const QSize size = pictureOf(name, 0).size();
        p.setFont(PreviewCanvas::SkinFont(14));
        p.setPen(QColor(150, 150, 150));
        p.drawText(QRect(12, y, 180, std::max(size.height(), 24)), Qt::AlignLeft | Qt::AlignVCenter, it.key());
        for (int i = 0; i < 4; ++i) {
            const QPoint at(200 + i * col, y);
            p.drawImage(at, pictureOf(name, i));
            if (!it->text.empty()) {  // the label of the set's first use, in the state's colour
                p.setFont(PreviewCanvas::SkinFont(19));
                p.setPen(labels[i]);
                p.drawText(QRect(at + QPoint(12, 0), size - QSize(20, 0)), Qt::AlignLeft | Qt::AlignVCenter,
                           QString::fromStdString(it->text));
            }
        }
        y += std::max(size.height(), 24) + 14;
    }
    p.end();
    return c.Image();
}

}  // namespace quillet::skinpreview
