#pragma once
// The colour area of the lighting page: colour mode, the 24 presets, the palette, the RGB
// edits, the preview and the cycle row. Every pick changes the current profile only.

#include <QImage>
#include <QList>
#include <QRect>

#include <array>
#include <cstdint>

#include "configurator/ControlIds.h"
#include "configurator/rules/LightingRules.h"

namespace quillet::skin {
class CClrEdit;
class CColorBtn2;
}

namespace quillet::configurator {

class ConfigMainDialog;

class LightingColours {
public:
    static constexpr int kPresetFirst = ids::kLightingFirst + 21;   // + preset index

    explicit LightingColours(ConfigMainDialog& dialog);

    void layout(bool first);
    // Mode from the profile, chosen cell, edits; visibility follows `visible`.
    void refresh(bool visible);
    void setVisible(bool visible);
    void paint(QPainter& p);

    ColourMode mode() const { return mode_; }
    void setMode(ColourMode mode);
    int chosenCell() const { return chosenCell_; }

    // Replaces the seven effect colours when the mode takes one colour; true when it did.
    bool oneColour(uint32_t colour);
    // A preset button's click; false for other ids.
    bool presetClicked(int controlId);
    // A press on the window: the palette or a cell of the cycle row; false elsewhere.
    bool press(QPoint pos);
    bool overPalette(QPoint pos) const { return palette_.contains(pos); }
    // The RGB edits' values become all seven effect colours (the colour mode is not asked).
    void applyEdits();
    // The edits show the preview's colour.
    void syncEdits();

    QRect paletteRect() const { return palette_; }
    QRect previewRect() const { return preview_; }
    QRect cell(int i) const { return cells_[std::size_t(i)]; }
    skin::CClrEdit* edit(int i) const { return edits_[std::size_t(i)]; }
    // Its focusable controls: the RGB fields and the preset swatches.
    QList<QWidget*> controls() const;
    skin::CColorBtn2* preset(int i) const { return presets_.value(i); }

private:
    void showEdits();
    // Draws preset k as the chosen one (-1: none) once a colour came from elsewhere.
    void selectPreset(int k);

    ConfigMainDialog& dialog_;
    ColourMode mode_ = ColourMode::Cyclable;
    int chosenCell_ = 0;
    bool visible_ = false;
    QRect palette_, preview_, row_, lightPicture_;
    std::array<QRect, kStageCount> cells_{};
    QImage paletteImage_, lightImage_;
    std::array<skin::CClrEdit*, 3> edits_{};
    QList<skin::CColorBtn2*> presets_;
};

}  // namespace quillet::configurator
