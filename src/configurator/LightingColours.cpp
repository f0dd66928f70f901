#include "configurator/LightingColours.h"

#include <QPainter>

#include <string>

#include "configurator/ColourNames.h"
#include "configurator/ConfigMainDialog.h"
#include "configurator/PageTexts.h"
#include "skin/controls/CClrEdit.h"
#include "skin/controls/CColorBtn2.h"
#include "skin/controls/SkinButtonFactory.h"
#include "skin/picture/ColourPick.h"
#include "skin/picture/Picture.h"
#include "skin/picture/SkinDraw.h"
#include "skin/values/SkinFile.h"

namespace quillet::configurator {

using namespace quillet::skin;

namespace {

// A preset shows its ring (the over picture) while it is the chosen one.
class PresetSwatch : public CColorBtn2 {
public:
    using CColorBtn2::CColorBtn2;

protected:
    void paintFace(QPainter& p, Face face) override
    {
        CColorBtn2::paintFace(p, face == Face::Selected || face == Face::Down ? Face::Over : face);
    }
};

QRect Rect(std::string_view section, const std::string& key) { return ToQRect(ParseSkinRect(ReadSkinValue(section, key))); }

// The picture of a LIGHT_PIC value, loaded once per layout instead of on every paint.
QImage LoadPicture(const std::string& key, QRect& place)
{
    const SkinRect r = ParseSkinRect(ReadSkinValue("LIGHT_PIC", key));
    place = ToQRect(r);
    QImage picture;
    if (!r.name.empty()) LoadAlphaPicture(SkinFilePath("skins/DefaultPic/" + r.name), picture);
    return picture;
}

constexpr int kEditFontHeight = 19;

}  // namespace

LightingColours::LightingColours(ConfigMainDialog& dialog) : dialog_(dialog) {}

void LightingColours::layout(bool first)
{
    paletteImage_ = LoadPicture("1", palette_);
    lightImage_ = LoadPicture("Light", lightPicture_);
    preview_ = Rect("LIGHT", "11");
    row_ = Rect("LIGHT", "50");
    for (int i = 0; i < kStageCount; ++i) cells_[std::size_t(i)] = Rect("LIGHT", std::to_string(51 + i));

    for (int i = 0; i < 3; ++i) {
        if (first) {
            auto* edit = new CClrEdit(&dialog_);
            edit->setSignedNumberFilter(true);
            edit->setAlignment(Qt::AlignCenter);
            edit->hide();
            edits_[std::size_t(i)] = edit;
        }
        edits_[std::size_t(i)]->setSkinFont(ToQString(SkinFontFace()), kEditFontHeight);
        edits_[std::size_t(i)]->setGeometry(Rect("LIGHT", std::to_string(3 + i)));
        // "Red", "Green", "Blue" in the window's language.
        edits_[std::size_t(i)]->setAccessibleName(ToQString(ReadSkinValue("ACCESS_NAME", "RGB_" + std::to_string(i + 1))));
    }

    // Presets of one colour name are told apart by a number ("Red 1", "Red 2").
    QStringList names;
    for (std::uint32_t stored : kColourPresets) names << ColourName(FromStoredColour(stored));
    QStringList spoken = names;
    for (int k = 0; k < int(names.size()); ++k)
        if (names.count(names[k]) > 1)
            spoken[k] = QStringLiteral("%1 %2").arg(names[k]).arg(names.mid(0, k + 1).count(names[k]));
    for (int k = 0; k < int(kColourPresets.size()); ++k) {
        const SkinRect r = ParseSkinRect(ReadSkinValue("LIGHT", std::to_string(21 + k)));
        if (first) {
            auto* swatch = new PresetSwatch(&dialog_);
            swatch->setControlId(kPresetFirst + k);
            swatch->hide();
            presets_.append(swatch);
        }
        const ButtonPictures pictures = LoadButtonPictures(ToQString(r.name), r.single);
        auto* swatch = presets_[k];
        // Named by its colour in the window's language (the tip as well).
        swatch->setToolTip(spoken[k]);
        swatch->setSpokenName(ToQString(ReadSkinValue("ACCESS_NAME", "LIGHT_" + std::to_string(21 + k))));
        swatch->setGeometry(ToQRect(r));
        swatch->setGreyPictures(pictures.normal, pictures.over);
        const QColor c = FromStoredColour(kColourPresets[std::size_t(k)]);
        swatch->tint(quint8(c.red()), quint8(c.green()), quint8(c.blue()));
    }
}

void LightingColours::setMode(ColourMode mode)
{
    mode_ = mode;
    showEdits();
}

void LightingColours::refresh(bool visible)
{
    const ProfileSettings& p = dialog_.currentProfile();
    mode_ = ColourModeOf(p);
    chosenCell_ = qBound(0, p.brightColorId, kStageCount - 1);
    selectPreset(-1);
    syncEdits();
    setVisible(visible);
}

void LightingColours::setVisible(bool visible)
{
    visible_ = visible;
    for (auto* swatch : presets_) swatch->setVisible(visible);
    showEdits();
}

void LightingColours::showEdits()
{
    // One rule for every path: the edits are there exactly when one colour is taken.
    const bool shown = visible_ && ShowsRgbEdits(mode_, dialog_.currentProfile());
    for (auto* edit : edits_) edit->setVisible(shown);
    // Their captions and the hint to type into them come and go with them.
    for (const char* key : {"7", "9", "10", "11"}) dialog_.invalidate(Rect("LIGHT_TEXT", key));
}

QList<QWidget*> LightingColours::controls() const
{
    QList<QWidget*> all;
    for (auto* e : edits_) all.append(e);
    for (auto* p : presets_) all.append(p);
    return all;
}

void LightingColours::syncEdits()
{
    const QColor c = FromStoredColour(PreviewColour(mode_, dialog_.currentProfile(), chosenCell_));
    const int bytes[3] = {c.red(), c.green(), c.blue()};
    for (int i = 0; i < 3; ++i) edits_[std::size_t(i)]->showValue(QString::number(bytes[i]));
}

bool LightingColours::oneColour(uint32_t colour)
{
    ProfileSettings& p = dialog_.currentProfile();
    if (!TakesOneColour(mode_, p)) return false;
    SetAllEffectColours(p, colour);
    syncEdits();
    dialog_.invalidate(preview_.adjusted(-2, -2, 2, 2));
    return true;
}

bool LightingColours::presetClicked(int controlId)
{
    const int k = controlId - kPresetFirst;
    if (k < 0 || k >= presets_.size()) return false;
    selectPreset(k);
    oneColour(kColourPresets[std::size_t(k)]);
    return true;
}

void LightingColours::selectPreset(int k)
{
    for (int i = 0; i < presets_.size(); ++i) presets_[i]->setSelected(i == k);
}

bool LightingColours::press(QPoint pos)
{
    if (palette_.contains(pos)) {
        // The colour as this window draws it there (the screen cannot be read everywhere).
        const QColor picked = WindowPixel(&dialog_, pos);
        if (picked.isValid() && oneColour(ToStoredColour(picked))) selectPreset(-1);
        return true;
    }
    if (mode_ != ColourMode::CycleRow) return false;
    for (int i = 0; i < kStageCount; ++i) {
        if (!cells_[std::size_t(i)].contains(pos)) continue;
        chosenCell_ = i;
        dialog_.currentProfile().brightColorId = i;
        syncEdits();
        dialog_.invalidate(row_.adjusted(-2, -2, 2, 2));
        dialog_.invalidate(preview_.adjusted(-2, -2, 2, 2));
        return true;
    }
    return false;
}

void LightingColours::applyEdits()
{
    uint32_t colour = 0;
    for (int i = 0; i < 3; ++i)
        colour |= uint32_t(ColourByteOf(edits_[std::size_t(i)]->text().toStdString())) << (8 * i);
    SetAllEffectColours(dialog_.currentProfile(), colour);
    selectPreset(-1);
    syncEdits();
    dialog_.invalidate(preview_.adjusted(-2, -2, 2, 2));
}

void LightingColours::paint(QPainter& p)
{
    if (!lightImage_.isNull()) p.drawImage(lightPicture_, lightImage_);
    if (!paletteImage_.isNull()) p.drawImage(palette_, paletteImage_);
    const ProfileSettings& profile = dialog_.currentProfile();
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(Qt::white, 1));
    if (!preview_.isEmpty()) {
        p.fillRect(preview_, FromStoredColour(PreviewColour(mode_, profile, chosenCell_)));
        p.drawRect(preview_.adjusted(0, 0, -1, -1));
    }
    if (mode_ != ColourMode::CycleRow) return;
    for (int i = 0; i < kStageCount; ++i)
        p.fillRect(cells_[std::size_t(i)], FromStoredColour(uint32_t(profile.cycleColor[std::size_t(i)])));
    p.drawRect(cells_[std::size_t(chosenCell_)].adjusted(-1, -1, 0, 0));
}

}  // namespace quillet::configurator
