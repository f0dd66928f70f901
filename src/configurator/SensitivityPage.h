#pragma once
// The sensitivity page: the seven DPI stages (slider, labels, value menu, colour swatches),
// the polling rate, and the pointer settings. Follows the stage the mouse reports at once.

#include <QList>
#include <QRect>

#include <array>
#include <memory>

#include "configurator/WindowArea.h"
#include "configurator/ControlIds.h"
#include "profile/ProfileSettings.h"

namespace quillet::skin {
class CPngHSliderBar;
class CPngListBtn;
}

namespace quillet::configurator {

class PointerSettings;
class WorkingStores;

class SensitivityPage : public WindowArea {
public:
    // The hidden buttons the value menu opens at: kAnchorFirst + stage.
    static constexpr int kAnchorFirst = ids::kSensitivityFirst;
    // The keyboard's way to the colour swatches: kSwatchFirst + stage.
    static constexpr int kSwatchFirst = ids::kSensitivityFirst + 100;

    explicit SensitivityPage(ConfigMainDialog& dialog);
    ~SensitivityPage() override;

    void layout(bool first) override;
    void paint(QPainter& p) override;
    void show(bool visible) override;
    void refresh() override;
    bool handleMessage(quint32 msg, quint64 wParam, qint64 lParam, qint64& result) override;
    bool handleCommand(int controlId, QWidget* control) override;
    bool mousePress(QPoint clientPos) override;
    bool mouseMove(QPoint clientPos) override;

    // The mouse moved to stage `stage` of profile slot `slot` (reported by the agent).
    void MsgShowDpiStage(int slot, int stage);
    // What such a report changes in the profiles (all of it while the page has no controls):
    // the stage as stored, or -1 when there is no such slot.
    static int RecordDpiStage(WorkingStores& image, int slot, int stage);

    int displayedStage() const { return displayedStage_; }
    int displayedPolling() const { return displayedPolling_; }
    int hoveredStage() const { return hovered_; }
    skin::CPngHSliderBar* stageSlider() const { return stage_; }
    skin::CPngHSliderBar* pollingSlider() const { return polling_; }
    PointerSettings& pointer() { return *pointer_; }
    // Skin rectangles of the page (client coordinates).
    QRect stageLabel(int stage) const { return labels_[std::size_t(stage)]; }
    QRect swatch(int stage) const { return swatches_[std::size_t(stage)]; }
    QRect labelRow() const { return labelRow_; }
    skin::CPngListBtn* swatchButton(int stage) const { return swatchKeys_.value(stage); }

private:
    void readRects();
    void stageCheck();
    void openValueMenu(int stage);
    void setStageValue(int code);
    void pickStageColour(int stage);
    QRect swatchArea() const;
    void showSwatchKeys(bool shown);
    bool visible() const;

    std::array<QRect, kStageCount> labels_{}, swatches_{}, values_{};
    std::array<QRect, 4> pollingLabels_{};
    QRect labelRow_, pollingRow_;
    skin::CPngHSliderBar* stage_ = nullptr;
    skin::CPngHSliderBar* polling_ = nullptr;
    QList<skin::CPngListBtn*> anchors_;
    QList<skin::CPngListBtn*> swatchKeys_;
    std::unique_ptr<PointerSettings> pointer_;
    int displayedStage_ = 3;
    int displayedPolling_ = 2;
    int hovered_ = -1;
};

}  // namespace quillet::configurator
