#include "SkinPainter.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>

#include "ControlPainter.h"
#include "ScenePainter.h"
#include "Style.h"

namespace quillet::skinpainter {

namespace st = quillet::skintools;

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

QSize SizeOf(const st::LayoutRect& r) { return QSize(r.Width(), r.Height()); }

// The row command buttons of the name lists take the size of their pictures.
constexpr QSize kRowMenuSize(28, 24);
constexpr int kThumb = 24;

struct PresetInfo { const char* name; int magnitude; };
constexpr PresetInfo kPresets[8] = {{"VECTOR", 27}, {"UZI", 18}, {"TOMPSON", 30}, {"UNP9", 28},
                                    {"AKR", 30},    {"M16", 28}, {"SCAR-L", 22},  {"M4", 30}};

}  // namespace

SkinPainter::SkinPainter(QString programFolder) : root_(std::move(programFolder)) {}

QSize SkinPainter::WindowSize(const QString& key) {
    if (key.compare("Main2", Qt::CaseInsensitive) == 0) return {480, 320};
    if (key.compare("Main3", Qt::CaseInsensitive) == 0) return {400, 560};
    if (key.compare("Main4", Qt::CaseInsensitive) == 0) return {480, 352};
    if (key.compare("Main5", Qt::CaseInsensitive) == 0) return {860, 560};
    return {1200, 700};
}

void SkinPainter::NoteSet(const QString& set, QSize size, const QString& where) {
    auto it = sets_.find(set);
    if (StyleOfSet(set) == SetStyle::Slider) {  // a slider draws only its thumb: any size
        if (it == sets_.end()) sets_.insert(set, size);
        return;
    }
    if (it == sets_.end()) {
        sets_.insert(set, size);
    } else if (*it != size) {
        errors_ << QString("%1: picture set \"%2\" is %3x%4 here but %5x%6 elsewhere")
                       .arg(where, set).arg(size.width()).arg(size.height()).arg(it->width()).arg(it->height());
    }
}

void SkinPainter::NotePicture(const QString& relative, QSize size, const QString& where) {
    // Placed pictures are scaled into their rectangles: draw the largest use.
    Q_UNUSED(where);
    auto it = pictures_.find(relative);
    if (it == pictures_.end()) pictures_.insert(relative, size);
    else if (size.width() * size.height() > it->width() * it->height()) *it = size;
}

bool SkinPainter::AddLayout(const st::SkinLayout& layout) {
    const int before = errors_.size();
    for (const auto& section : layout.Sections()) {
        const QString sec = Q(section.name);
        for (const auto& e : section.entries) {
            const QString where = sec + "/" + Q(e.key);
            if (sec.compare("MAINSCREEN", Qt::CaseInsensitive) == 0 || sec.compare("MAINMASK", Qt::CaseInsensitive) == 0) {
                screens_.insert(Q(e.key), Q(e.value));
                continue;
            }
            if (sec.compare("GLOBAL", Qt::CaseInsensitive) == 0 || sec.compare("FUNC_STRING", Qt::CaseInsensitive) == 0 ||
                sec.compare("WARN_TEXT", Qt::CaseInsensitive) == 0 || sec.compare("TRAY_STRING", Qt::CaseInsensitive) == 0)
                continue;
            const st::LayoutRect r = st::ParseRectValue(e.value);
            if (r.name.empty()) continue;
            const QString name = Q(r.name);
            if (sec.endsWith("_PIC", Qt::CaseInsensitive)) {
                const bool fromSkins = sec.compare("PRESSUREGUN_EDIT_PIC", Qt::CaseInsensitive) == 0 && e.key == "2";
                NotePicture((fromSkins ? "skins/" : "skins/DefaultPic/") + name, SizeOf(r), where);
                continue;
            }
            if (sec.compare("Pressuregun_Sel_Pos", Qt::CaseInsensitive) == 0 && name.endsWith(".png")) {
                NotePicture("skins/DefaultPic/" + name, SizeOf(r), where);
                continue;
            }
            if (sec.compare("MAIN", Qt::CaseInsensitive) == 0 && e.key == "24") {
                NoteSet(name, kRowMenuSize, where);
                continue;
            }
            if (sec.compare("MAIN", Qt::CaseInsensitive) == 0 && (e.key == "12"))
                profileSize_ = SizeOf(r);
            if (name.contains("btnPng")) {
                const int underscore = name.indexOf('_');
                if (underscore >= 0) icons_.insert(name.mid(underscore + 1), QSize(r.Height() + 8, r.Height()));
                NoteSet("btnPng", SizeOf(r), where);
                continue;
            }
            if (StyleOfSet(name) == SetStyle::Unknown)
                errors_ << QString("%1: no drawing for picture set \"%2\"").arg(where, name);
            NoteSet(name, SizeOf(r), where);
        }
    }
    // Leaders of the mouse picture end level with the rows' function buttons.
    const st::LayoutRect pic = layout.Rect("MOUSE_PIC", "Mouse");
    rowCentres_.clear();
    for (int i = 1; i <= 7; ++i) {
        const st::LayoutRect row = layout.Rect("MOUSE", "F" + std::to_string(i));
        rowCentres_ << (row.top + row.bottom) / 2 - pic.top;
    }
    return errors_.size() == before;
}

bool SkinPainter::Save(const QImage& image, const QString& relative) {
    const QString path = root_ + "/" + relative;
    QDir().mkpath(QFileInfo(path).absolutePath());
    const QString suffix = QFileInfo(path).suffix().toLower();
    bool ok = false;
    if (suffix == "jpg" || suffix == "jpeg") ok = image.convertToFormat(QImage::Format_RGB32).save(path, "JPEG", 90);
    else if (suffix == "bmp") ok = image.convertToFormat(QImage::Format_RGB888).save(path, "BMP");
    else ok = image.save(path, "PNG");
    if (!ok) errors_ << "cannot write " + path;
    else ++written_;
    return ok;
}

bool SkinPainter::WriteAll() {
    const int before = errors_.size();
    // Control picture sets.
    const struct { State state; const char* suffix; } states[] = {
        {State::Normal, "_normal.png"}, {State::Over, "_over.png"}, {State::Down, "_down.png"}, {State::Disable, "_disable.png"}};
    for (auto it = sets_.cbegin(); it != sets_.cend(); ++it) {
        const SetStyle style = it.key() == "btnPng" ? SetStyle::Tab : StyleOfSet(it.key());
        if (style == SetStyle::Slider) {
            Save(ControlPainter::Draw(style, it.key(), it.value(), State::Normal), "skins/" + it.key() + "_normal.png");
            Save(ControlPainter::DrawThumb(kThumb, false), "skins/" + it.key() + "_bar_normal.png");
            Save(ControlPainter::DrawThumb(kThumb, true), "skins/" + it.key() + "_bar_over.png");
            continue;
        }
        for (const auto& s : states)
            Save(ControlPainter::Draw(style, it.key(), it.value(), s.state), "skins/" + it.key() + s.suffix);
    }
    for (auto it = icons_.cbegin(); it != icons_.cend(); ++it) {
        for (const auto& s : states) {
            if (s.state == State::Disable) continue;
            Save(ControlPainter::DrawIcon(it.key(), it.value().height(), s.state), "skins/" + it.key() + s.suffix);
        }
    }
    // Window backgrounds and the editors' mask.
    for (auto it = screens_.cbegin(); it != screens_.cend(); ++it) {
        const QString file = "skins/" + it.value();
        if (it.key().compare("Mask", Qt::CaseInsensitive) == 0) {
            Save(ScenePainter::EditorMask(WindowSize("Main"), QRect(313, 0, 856, 700)), file);
        } else if (it.key().compare("Main", Qt::CaseInsensitive) == 0) {
            Save(ScenePainter::MainBackdrop(WindowSize("Main")), file);
        } else {
            Save(ScenePainter::WindowBackground(WindowSize(it.key()), 62), file);
        }
    }
    // Pictures placed by rectangles.
    for (auto it = pictures_.cbegin(); it != pictures_.cend(); ++it) {
        const QString file = QFileInfo(it.key()).fileName();
        const QSize size = it.value();
        QImage img;
        if (file == "frame_panel.png") img = ScenePainter::PanelFrame(size);
        else if (file == "frame_main.png") img = ScenePainter::MainChrome(size, 313, 127, 165);
        else if (file == "logo.png") img = ScenePainter::Logo(size);
        else if (file == "mouse.png") img = ScenePainter::Mouse(size, rowCentres_);
        else if (file == "light.png") img = ScenePainter::LightStrip(size);
        else if (file == "palette.png" || file == "color_palette.png") img = ScenePainter::Palette(size);
        else if (file == "recoil_card.png") img = ScenePainter::RecoilCard(size);
        else if (file == "column_card.png") img = ScenePainter::ColumnCard(size);
        else if (file == "warn.png") img = ScenePainter::WarnSign(size);
        else if (file.startsWith("recoil_")) {
            const int n = file.mid(7, 1).toInt();
            img = ScenePainter::RecoilPreset(size, kPresets[n].name, kPresets[n].magnitude, n);
        }
        if (img.isNull()) {
            errors_ << "no drawing for picture " + it.key();
            continue;
        }
        Save(img, it.key());
    }
    // Pictures the programs name themselves.
    Save(ScenePainter::MainBackdrop(WindowSize("Main")), "skins/DefaultPic/BGDef.jpg");
    const QSize profile = profileSize_.isEmpty() ? QSize(114, 64) : profileSize_;
    for (int i = 1; i <= 6; ++i)
        Save(ScenePainter::ProfilePicture(profile, i), QString("skins/DefaultPic/Profile %1.jpg").arg(i));
    const struct { const char* name; int width; int period; int rows; } menus[] = {
        {"function_drop down menu", 310, 24, 8}, {"DPI_menu", 140, 24, 8}, {"Light_menu", 260, 33, 6},
        {"PressureGun_menu", 120, 24, 8}, {"Profile_Edit_menu", 160, 24, 4}};
    for (const auto& m : menus) {
        Save(ScenePainter::MenuRows(m.width, m.period, m.rows, false), QString("skins/Menu/%1_normal.jpg").arg(m.name));
        Save(ScenePainter::MenuRows(m.width, m.period, m.rows, true), QString("skins/Menu/%1_over.jpg").arg(m.name));
    }
    Save(ScenePainter::ScrollBarCells(14), "skins/Menu/Profile_Edit_menu.bmp");
    for (const char* kind : {"press", "release", "delay"})
        Save(ScenePainter::ListIcon(kind, 16), QString("skins/icon_%1.png").arg(kind));
    Save(ScenePainter::TipPicture(QSize(42, 34)), "skins/tip.jpg");
    Save(ScenePainter::TipMask(QSize(42, 34)), "skins/tip.bmp");
    Save(ScenePainter::AppIcon(256), "skins/app_icon.png");
    Save(ScenePainter::AppIcon(48), "skins/app_icon_48.png");
    Save(ScenePainter::PickerCursor(32), "skins/picker_cursor.png");
    return errors_.size() == before;
}

}  // namespace quillet::skinpainter
