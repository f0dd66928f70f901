#include "WindowPreviews.h"

#include <QFontMetrics>
#include <QMap>
#include <QPainterPath>

#include "PictureFiles.h"
#include "PreviewCanvas.h"
#include "PreviewHelpers.h"

namespace quillet::skinpreview {

namespace st = quillet::skintools;

namespace {

using namespace detail;


// Background, frames, panel wash and logo shared by the main window's pages.
void MainFrame(PreviewCanvas& c, int page) {
    const QSize size = c.Image().size();
    c.Fill(c.LoadPicture("skins/DefaultPic/BGDef.jpg"), QRect(QPoint(0, 0), size));
    c.SkinPicture("MAIN_PIC", "FRRAME");
    c.SkinPicture("MAIN_PIC", "FRRAME2");
    c.Painter().fillRect(QRect(313, 0, 856, 700), QColor(0, 0, 0, 0x1E));
    c.SkinPicture("MAIN_PIC", "LOGO");
    for (const char* k : {"1", "2", "3", "4", "5", "6", "41", "42", "31", "32", "33", "34", "35"}) c.Button("MAIN", k);
    for (int i = 0; i < 3; ++i)
        c.Button("MAIN", N(7 + i), i == page ? ControlState::Down : ControlState::Normal);
    c.Button("MAIN", "10", ControlState::Down);
    c.Button("MAIN", "11");
    for (int i = 0; i < 6; ++i) {
        const st::LayoutRect r = c.Layout().Rect("MAIN", std::to_string(12 + i));
        c.Fill(c.LoadPicture(QString("skins/DefaultPic/Profile %1.jpg").arg(i + 1)),
               QRect(r.left, r.top, r.Width(), r.Height()));
        c.Button("MAIN", N(12 + i), i == 0 ? ControlState::Down : ControlState::Normal);
        c.Button("MAIN", N(51 + i), ControlState::Normal, c.FunctionText(0x10) + " " + N(i + 1));
    }
    // The macro name list, drawn like its rows: name, in-use number, row command button.
    const st::LayoutRect list = c.Layout().Rect("MAIN", "24");
    QPainter& p = c.Painter();
    const QStringList names = {c.FunctionText(0x90) + " 1", "Reload", "Grenade", "Crouch spam"};
    const QImage rowButton = c.LoadPicture("skins/" + Q(list.name) + "_normal.png");
    for (int i = 0; i < names.size(); ++i) {
        const QRect row(list.left, list.top + i * 41, list.Width(), 41);
        p.setFont(PreviewCanvas::SkinFont(19));
        p.setPen(Qt::white);
        p.drawText(row.adjusted(20, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, names[i]);
        if (i == 1) {
            p.setPen(QColor(135, 135, 135));
            p.drawText(QRect(row.left() + 200, row.top(), 60, 41), Qt::AlignLeft | Qt::AlignVCenter, "4");
        }
        if (i == 0) {
            p.setPen(QPen(QColor(255, 103, 97), 2));
            p.setBrush(Qt::NoBrush);
            p.drawRect(row.adjusted(1, 1, -1, -1));
        }
        p.fillRect(QRect(row.left() + 10, row.bottom(), row.width() - 20, 1), QColor(26, 26, 26));
        // The list places the row button at its right edge (see docs/skin.md).
        if (!rowButton.isNull())
            p.drawImage(row.right() - rowButton.width() - 8, row.top() + 9, rowButton);
    }
    c.Mark("MAIN", "24");
    for (const char* k : {"51", "52"}) c.Mark("MOUSE", k, true);
}

PreviewImage ButtonsPage(const st::SkinLayout& l, const QString& root) {
    PreviewCanvas c(l, root, QSize(1200, 700));
    MainFrame(c, 0);
    c.SkinPicture("MOUSE_PIC", "Mouse");
    c.SkinText("MOUSE_TEXT", "1", 21);
    const int codes[7] = {0xA0, 0xA1, 0xA2, 0xD0, 0xA4, 0xA3, 0xD1};
    for (int i = 0; i < 7; ++i) {
        const ControlState s = i == 2 ? ControlState::Over : ControlState::Normal;
        c.Button("MOUSE", "F" + N(i + 21), s);
        c.Button("MOUSE", "F" + N(i + 1), s, i == 4 ? "Reload" : c.FunctionText(codes[i]));
        c.Button("MOUSE", N(i + 31), s);
    }
    return Finish("main-buttons", c);
}


PreviewImage SensitivityPage(const st::SkinLayout& l, const QString& root) {
    PreviewCanvas c(l, root, QSize(1200, 700));
    MainFrame(c, 1);
    QPainter& p = c.Painter();
    p.fillRect(QRect(541, 253, 430, 3), QColor(0x4D, 0x4D, 0x4D));
    for (int k = 1; k <= 8; ++k) c.SkinText("SENSITIVITY_TEXT", N(k), k == 1 ? 26 : 19);
    const int codes[7] = {1, 2, 3, 4, 5, 6, 0};
    const QColor colours[7] = {QColor(255, 0, 0), QColor(0, 255, 0), QColor(0, 0, 255), QColor(255, 255, 0),
                               QColor(0, 255, 255), QColor(255, 0, 255), QColor(255, 255, 255)};
    const int current = 2;
    for (int k = 0; k < 7; ++k) {
        c.SkinText("SENSITIVITY", N(41 + k), 19, Qt::AlignHCenter, kDpi[codes[k]]);
        c.SkinText("SENSITIVITY", N(11 + k), 19, Qt::AlignHCenter, kDpi[codes[k]],
                   k == current ? QColor(255, 255, 255) : QColor(0x36, 0x36, 0x36));
        const st::LayoutRect r = l.Rect("SENSITIVITY", std::to_string(21 + k));
        const QRect sw(r.left, r.top, r.Width(), r.Height());
        p.fillRect(sw, colours[k]);
        if (k == 1) {
            p.setPen(Qt::white);
            p.setBrush(Qt::NoBrush);
            p.drawRoundedRect(QRectF(sw).adjusted(-1.5, -1.5, 1.5, 1.5), 2, 2);
        }
        c.Mark("SENSITIVITY", N(21 + k));
    }
    c.Mark("SENSITIVITY", "18");
    c.Slider("SENSITIVITY", "1", 0, 6, current);
    c.Slider("SENSITIVITY", "5", 0, 3, 3);
    const char* hz[4] = {"125Hz", "250Hz", "500Hz", "1000Hz"};
    for (int k = 0; k < 4; ++k)
        c.SkinText("SENSITIVITY", N(50 + k), 19, Qt::AlignHCenter, hz[k],
                   k == 3 ? QColor(255, 255, 255) : QColor(0x36, 0x36, 0x36));
    c.Mark("SENSITIVITY", "54");
    c.Slider("SENSITIVITY", "2", 1, 10, 7);
    c.Slider("SENSITIVITY", "3", 1, 10, 3, false);
    c.Slider("SENSITIVITY", "4", 1, 10, 5);
    c.Button("SENSITIVITY", "61");
    c.Mark("SENSITIVITY", "62", true);
    c.Button("SENSITIVITY", "64 ");
    c.Mark("SENSITIVITY", "63", true);
    return Finish("main-sensitivity", c);
}

PreviewImage LightingPage(const st::SkinLayout& l, const QString& root) {
    PreviewCanvas c(l, root, QSize(1200, 700));
    MainFrame(c, 2);
    QPainter& p = c.Painter();
    c.SkinPicture("LIGHT_PIC", "Light");
    c.SkinPicture("LIGHT_PIC", "1");
    for (const char* k : {"1", "2", "3", "4", "6", "7", "8"}) c.SkinText("LIGHT_TEXT", k, 19);
    c.Button("LIGHT", "6 ", ControlState::Normal, c.FunctionText(0x41));
    c.Slider("LIGHT", "1", 0, 5, 4);
    c.Slider("LIGHT", "2", 1, 5, 3);
    c.Slider("LIGHT", "12", 0, 3, 2);
    const QStringList lift = {"OFF", "0.5mm", "1.0mm", "1.5mm"};
    for (int k = 0; k < 4; ++k)
        c.SkinText("Light", N(59 + k), 19, Qt::AlignHCenter, lift[k],
                   k == 2 ? QColor(255, 255, 255) : QColor(0x36, 0x36, 0x36));
    c.Mark("Light", "63");
    c.Button("LIGHT", "7");
    c.Mark("LIGHT", "8", true);
    c.Button("LIGHT", "9");
    c.Button("LIGHT", "10", ControlState::Over);
    const QColor chosen(255, 140, 30);
    const st::LayoutRect pr = l.Rect("LIGHT", "11");
    p.fillRect(QRect(pr.left, pr.top, pr.Width(), pr.Height()), chosen);
    p.setPen(Qt::white);
    p.drawRect(QRect(pr.left, pr.top, pr.Width() - 1, pr.Height() - 1));
    c.Mark("LIGHT", "11");
    c.Edit("LIGHT", "3", "255");
    c.Edit("LIGHT", "4", "140");
    c.Edit("LIGHT", "5", "30");
    // The cycle row (shown for the palette-colour effect) with its seven cells.
    for (int k = 0; k < 7; ++k) {
        const st::LayoutRect r = l.Rect("LIGHT", std::to_string(51 + k));
        const QRect cell(r.left, r.top, r.Width(), r.Height());
        p.fillRect(cell, QColor::fromHsv(k * 50, 220, 255));
        if (k == 3) {
            p.setPen(Qt::white);
            p.drawRect(cell.adjusted(-1, -1, 0, 0));
        }
        c.Mark("LIGHT", N(51 + k));
    }
    c.Mark("LIGHT", "50");
    // Preset swatches: grey masks tinted with the preset colours.
    const unsigned presets[24] = {0x00008C, 0x0000C8, 0x0000FF, 0x001EFF, 0x0087FF, 0x32D2FF, 0x00FFFF, 0x00FF96,
                                  0x00FF00, 0x148214, 0x8C8C8C, 0x464646, 0x912D3C, 0x96327D, 0xFF0096, 0xFF00FF,
                                  0x9632FF, 0xFFC8FF, 0x96000A, 0xFF1400, 0xFF8C1E, 0xFFFF00, 0xD2D2D2, 0xFFFFFF};
    for (int k = 0; k < 24; ++k) {
        const st::LayoutRect r = l.Rect("LIGHT", std::to_string(21 + k));
        QImage mask = c.LoadPicture("skins/" + Q(r.name) + (k == 20 ? "_down.png" : "_normal.png"));
        const unsigned v = presets[k];  // red + 256 green + 65536 blue
        const float R = (v & 0xFF) / 255.0f, G = ((v >> 8) & 0xFF) / 255.0f, B = ((v >> 16) & 0xFF) / 255.0f;
        for (int y = 0; y < mask.height(); ++y) {
            QRgb* line = reinterpret_cast<QRgb*>(mask.scanLine(y));
            for (int x = 0; x < mask.width(); ++x) {
                const int i = qBlue(line[x]);
                line[x] = qRgba(int(i * R), int(i * G), int(i * B), i);
            }
        }
        p.drawImage(QPoint(r.left, r.top), mask, QRect(0, 0, r.Width(), r.Height()));
        c.Mark("LIGHT", N(21 + k));
    }
    return Finish("main-lighting", c);
}

// The editors: their own background, the main window's picture in the panel, frame, wash,
// then the mask applied so that only the window's shape shows.
void EditorFrame(PreviewCanvas& c) {
    c.Fill(c.LoadPicture("skins/" + c.Text("MAINSCREEN", "Main")), QRect(QPoint(0, 0), c.Image().size()));
    c.Fill(c.LoadPicture("skins/DefaultPic/BGDef.jpg"), QRect(313, 0, 856, 700));
    c.SkinPicture("MAIN_PIC", "FRRAME");
    c.Painter().fillRect(QRect(313, 0, 856, 700), QColor(0, 0, 0, 30));
}

void ApplyMask(PreviewCanvas& c) {
    const QImage mask = c.LoadPicture("skins/" + c.Text("MAINMASK", "Mask"));
    if (mask.isNull()) return;
    QImage& img = c.Image();
    for (int y = 0; y < img.height() && y < mask.height(); ++y) {
        const QRgb* m = reinterpret_cast<const QRgb*>(mask.constScanLine(y));
        QRgb* d = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = 0; x < img.width() && x < mask.width(); ++x)
            if ((m[x] & 0xFFFFFF) == 0xFFFFFF) d[x] = qRgb(40, 40, 44);
    }
}

PreviewImage MacroEditor(const st::SkinLayout& l, const QString& root) {
    PreviewCanvas c(l, root, PictureSize(PreviewCanvas(l, root, QSize(1, 1)), "Main"));
    EditorFrame(c);
    c.SkinText("MACRO_EDIT_TEXT", "1", 26);
    c.Mark("MACRO_EDIT_TEXT", "2", true);
    for (int k = 3; k <= 12; ++k) c.SkinText("MACRO_EDIT_TEXT", N(k), 19);
    c.Mark("MACRO_EDIT_TEXT", "20", true);
    c.Button("MACRO_EDIT_POS", "3");
    c.Mark("MACRO_EDIT_POS", "33", true);
    for (const char* k : {"1", "2", "4", "5", "6", "7", "9", "10", "12", "13", "14"}) c.Button("MACRO_EDIT_POS", k);
    c.Button("MACRO_EDIT_POS", "8", ControlState::Down);
    c.Button("MACRO_EDIT_POS", "11", ControlState::Down);
    c.Edit("MACRO_EDIT_POS", "15", c.FunctionText(0x90) + " 1");
    c.Mark("MACRO_EDIT_POS", "16", true);
    c.Mark("MACRO_EDIT_POS", "17", true);
    // The event list: rows of 30 pixels with press, release and delay icons.
    QPainter& p = c.Painter();
    const st::LayoutRect list = l.Rect("MACRO_EDIT_POS", "18");
    p.fillRect(QRect(list.left, list.top, list.Width(), list.Height()), Qt::black);
    const QString prefix = Q(list.text), suffix = Q(l.Rect("MACRO_EDIT_TEXT", "6").text);
    const struct { const char* icon; QString text; } rows[] = {
        {"press", "A"}, {"delay", QString("%1%2 %3").arg(prefix).arg(84).arg(suffix)}, {"release", "A"},
        {"delay", QString("%1%2 %3").arg(prefix).arg(50).arg(suffix)}, {"press", "L Ctrl"},
        {"delay", QString("%1%2 %3").arg(prefix).arg(120).arg(suffix)}, {"release", "L Ctrl"}};
    int i = 0;
    for (const auto& r : rows) {
        const QRect row(list.left, list.top + i * 30, list.Width(), 30);
        p.fillRect(row, i == 1 ? QColor(244, 32, 24) : QColor(30, 29, 27));
        const QImage icon = c.LoadPicture(QString("skins/icon_%1.png").arg(r.icon));
        p.drawImage(row.left() + 20, row.top() + 8, icon);
        p.setFont(PreviewCanvas::SkinFont(17));
        p.setPen(QColor(253, 253, 253));
        p.drawText(QRect(row.left() + 20 + icon.width() + 8, row.top() + 6, row.width() - 60, 20),
                   Qt::AlignLeft | Qt::AlignVCenter, r.text);
        p.fillRect(QRect(row.left() + 20, row.bottom(), row.width() - 40, 1), QColor(26, 26, 26));
        ++i;
    }
    c.Mark("MACRO_EDIT_POS", "18");
    ApplyMask(c);
    return Finish("macro-editor", c);
}

void RecoilColumns(PreviewCanvas& c, const char* section, int shiftBase, int count, const int keys[9],
                   const int edits[3], const char* columnPicSection) {
    const int step = shiftBase / count;
    for (int i = 0; i < count; ++i) {
        if (columnPicSection) {
            const st::LayoutRect r = c.Layout().Rect(columnPicSection, "2");
            c.Fill(c.LoadPicture("skins/" + Q(r.name)), QRect(r.left + i * step, r.top, r.Width(), r.Height()));
            c.Mark(columnPicSection, "2", false, i * step);
        }
        for (int k = 0; k < 6; ++k) c.Button(section, N(keys[k]), ControlState::Normal, {}, i * step);
        const QString values[3] = {"40", "0", i == 0 ? "-27" : "-" + N(20 + i)};
        for (int e = 0; e < 3; ++e) c.Edit(section, N(edits[e]), values[e], i * step);
    }
}

PreviewImage RecoilEditor(const st::SkinLayout& l, const QString& root) {
    PreviewCanvas c(l, root, PictureSize(PreviewCanvas(l, root, QSize(1, 1)), "Main"));
    EditorFrame(c);
    c.SkinPicture("PRESSUREGUN_EDIT_PIC", "1");
    const int keys[6] = {9, 10, 8, 7, 5, 6};
    const int edits[3] = {12, 14, 13};
    RecoilColumns(c, "PRESSUREGUN_EDIT_POS", 390, 8, keys, edits, "PRESSUREGUN_EDIT_PIC");
    for (int k = 1; k <= 6; ++k) c.SkinText("PRESSUREGUN_EDIT_TEXT", N(k), 19);
    c.Button("PRESSUREGUN_EDIT_POS", "4", ControlState::Normal, "8");
    c.Edit("PRESSUREGUN_EDIT_POS", "11", "VECTOR");
    c.Button("PRESSUREGUN_EDIT_POS", "3");
    c.Button("PRESSUREGUN_EDIT_POS", "2");
    c.SkinPicture("PRESSUREGUN_EDIT_PIC", "3");
    ApplyMask(c);
    return Finish("recoil-editor", c);
}

void NameList(PreviewCanvas& c, const char* section, const QStringList& names, int selected) {
    const st::LayoutRect r = c.Layout().Rect(section, "6");
    QPainter& p = c.Painter();
    p.fillRect(QRect(r.left, r.top, r.Width(), r.Height()), Qt::black);
    for (int i = 0; i < names.size() && (i + 1) * 40 <= r.Height(); ++i) {
        const QRect row(r.left, r.top + i * 40 + 1, r.Width(), 38);
        p.setPen(QPen(i == selected ? QColor(255, 103, 97) : Qt::black, 2));
        p.setBrush(Qt::NoBrush);
        p.drawRect(row.adjusted(1, 0, -1, 0));
        if (i != selected) p.fillRect(QRect(row.left() + 20, row.bottom(), row.width() - 40, 1), QColor(0x1A, 0x1A, 0x1A));
        p.setFont(PreviewCanvas::SkinFont(19));
        p.setPen(Qt::white);
        p.drawText(row.adjusted(25, 0, -4, 0), Qt::AlignLeft | Qt::AlignVCenter, names[i]);
    }
    c.Mark(section, "6");
}

PreviewImage MacroSelection(const st::SkinLayout& l, const QString& root) {
    PreviewCanvas c(l, root, PictureSize(PreviewCanvas(l, root, QSize(1, 1)), "Main3"));
    c.Fill(c.LoadPicture("skins/" + c.Text("MAINSCREEN", "Main3")), QRect(QPoint(0, 0), c.Image().size()));
    c.SkinText("MACRO_SEL_POS", "11", 19);
    for (const char* k : {"1", "2", "3"}) c.Button("MACRO_SEL_POS", k);
    NameList(c, "MACRO_SEL_POS", {c.FunctionText(0x90) + " 1", "Reload", "Grenade", "Crouch spam"}, 1);
    return Finish("macro-select", c);
}

PreviewImage RecoilSelection(const st::SkinLayout& l, const QString& root) {
    PreviewCanvas c(l, root, PictureSize(PreviewCanvas(l, root, QSize(1, 1)), "Main5"));
    c.Fill(c.LoadPicture("skins/" + c.Text("MAINSCREEN", "Main5")), QRect(QPoint(0, 0), c.Image().size()));
    c.SkinPicture("Pressuregun_Sel_Pos", "41");
    c.SkinText("Pressuregun_Sel_Pos", "13", 26);
    for (int k = 14; k <= 17; ++k) c.SkinText("Pressuregun_Sel_Pos", N(k), 19);
    for (const char* k : {"1", "2", "3"}) c.Button("Pressuregun_Sel_Pos", k);
    c.Button("Pressuregun_Sel_Pos", "39", ControlState::Normal, "3");
    const int keys[6] = {34, 35, 33, 32, 30, 31};
    const int edits[3] = {36, 38, 37};
    RecoilColumns(c, "Pressuregun_Sel_Pos", 380, 3, keys, edits, nullptr);
    NameList(c, "Pressuregun_Sel_Pos", {"VECTOR", "UZI", "TOMPSON", "UNP9", "AKR", "M16", "SCAR-L", "M4"}, 0);
    c.Mark("Pressuregun_Sel_Pos", "4", true);
    c.Mark("Pressuregun_Sel_Pos", "5", true);
    return Finish("recoil-select", c);
}

PreviewImage ColourPicker(const st::SkinLayout& l, const QString& root) {
    PreviewCanvas c(l, root, PictureSize(PreviewCanvas(l, root, QSize(1, 1)), "Main2"));
    c.Fill(c.LoadPicture("skins/" + c.Text("MAINSCREEN", "Main2")), QRect(QPoint(0, 0), c.Image().size()));
    c.SkinPicture("COLOR_POS_PIC", "1");
    c.SkinText("COLOR_POS_TEXT", "1", 19);
    c.SkinText("COLOR_POS_TEXT", "2", 19, Qt::AlignRight, "3000 DPI: ");
    for (const char* k : {"1", "2", "3"}) c.Button("COLOR_POS", k);
    const st::LayoutRect r = l.Rect("COLOR_POS", "4");
    QPainter& p = c.Painter();
    p.fillRect(QRect(r.left, r.top, r.Width(), r.Height()), QColor(0, 200, 255));
    p.setPen(Qt::white);
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(r.left - 1.5, r.top - 1.5, r.Width() + 2, r.Height() + 2), 2, 2);
    c.Mark("COLOR_POS", "4");
    return Finish("color-picker", c);
}

PreviewImage Warning(const st::SkinLayout& l, const QString& root, int n) {
    PreviewCanvas c(l, root, PictureSize(PreviewCanvas(l, root, QSize(1, 1)), "Main2"));
    c.Fill(c.LoadPicture("skins/" + c.Text("MAINSCREEN", "Main2")), QRect(QPoint(0, 0), c.Image().size()));
    c.SkinPicture("WARN_PIC", "1");
    c.SkinText("WARN_POS", "12", 19, Qt::AlignHCenter, c.Text("WARN_TEXT", N(n)));
    c.Button("WARN_POS", "1");
    if (n == 19) {
        c.Button("WARN_POS", "3");
        c.Button("WARN_POS", "4");
        c.Mark("WARN_POS", "2", true);
    } else {
        c.Button("WARN_POS", "2");
        c.Mark("WARN_POS", "3", true);
        c.Mark("WARN_POS", "4", true);
    }
    return Finish(QString("warning-%1").arg(n), c);
}

PreviewImage Preferences(const st::SkinLayout& l, const QString& root) {
    PreviewCanvas c(l, root, PictureSize(PreviewCanvas(l, root, QSize(1, 1)), "Main4"));
    c.Fill(c.LoadPicture("skins/" + c.Text("MAINSCREEN", "Main4")), QRect(QPoint(0, 0), c.Image().size()));
    for (const char* k : {"1", "2", "3"}) c.SkinText("OPTION_POS_TEXT", k, 19);
    c.SkinText("OPTION_POS_TEXT", "4", 19, Qt::AlignRight);
    c.Button("OPTION_POS", "1");
    c.Button("OPTION_POS", "2");
    c.Button("OPTION_POS", "3", ControlState::Normal, c.FunctionText(0x81));
    return Finish("preferences", c);
}

}  // namespace

QVector<PreviewImage> RenderAllWindows(const st::SkinLayout& layout, const QString& root) {
    return {ButtonsPage(layout, root), SensitivityPage(layout, root), LightingPage(layout, root),
            MacroEditor(layout, root), RecoilEditor(layout, root), MacroSelection(layout, root),
            RecoilSelection(layout, root), ColourPicker(layout, root), Warning(layout, root, 11),
            Warning(layout, root, 19), Preferences(layout, root), Menus(layout, root)};
}

}  // namespace quillet::skinpreview
