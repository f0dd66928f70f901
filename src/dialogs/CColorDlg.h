#pragma once
// The colour picker: a palette picture from the skin, a preview of the picked colour, OK and
// two cancel buttons. Opened for one DPI stage with its colour and a caption naming it.

#include <QImage>
#include <QRect>
#include <QString>

#include <cstdint>

#include "platform/window/messages/MessageWindow.h"

namespace quillet::skin {
class CPngListBtn;
}

namespace quillet::dialogs {

class CColorDlg : public window::MessageWindow {
    Q_OBJECT
public:
    static constexpr const char* kTitle = "Norvale Quillet_Infomation";
    // The one mode the configurator opens the picker in: the colour of a DPI stage.
    static constexpr int kDpiStageMode = 3;
    // Window size when the skin has no background picture.
    static constexpr QSize kFallbackSize{480, 320};

    // colour as the settings store it (red + 256 * green + 65536 * blue).
    CColorDlg(QWidget* parent, int mode, const QString& caption, uint32_t colour);

    int mode() const { return mode_; }
    QString caption() const { return caption_; }
    // The colour shown in the preview: the opener's, or the last one picked.
    uint32_t colour() const { return colour_; }
    // Runs modally; ResultOk or ResultCancel.
    int doModal() { return runModal(); }

    QRect paletteRect() const { return palette_; }
    QRect previewRect() const { return preview_; }
    bool pointerOverPalette() const { return overPalette_; }
    skin::CPngListBtn* closeButton() const { return close_; }
    skin::CPngListBtn* okButton() const { return ok_; }
    skin::CPngListBtn* cancelButton() const { return cancel_; }
    // The keyboard's way into the palette: with its focus the arrows move a mark over the
    // palette and pick the colour under it; Enter takes it as OK does.
    skin::CPngListBtn* paletteButton() const { return paletteKey_; }
    QPoint paletteMark() const { return mark_; }

    // Opens the picker in the DPI-stage mode; true when OK chose a colour (then in colour).
    static bool PickStageColour(QWidget* parent, const QString& caption, uint32_t& colour);

protected:
    qint64 onMessage(quint32 msg, quint64 wParam, qint64 lParam) override;
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    enum : int { IdClose = 1, IdOk = 2, IdCancel = 3, IdPalette = 4 };

    void moveMark(int dx, int dy);

    int mode_;
    QString caption_;
    uint32_t colour_;
    QImage background_;
    QRect palette_;
    QRect preview_;
    bool overPalette_ = false;
    skin::CPngListBtn* close_;
    skin::CPngListBtn* ok_;
    skin::CPngListBtn* cancel_;
    skin::CPngListBtn* paletteKey_ = nullptr;
    QPoint mark_;   // the keyboard's place on the palette (client coordinates)
};

}  // namespace quillet::dialogs
