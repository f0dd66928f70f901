#pragma once
// A small shaped window that shows one short text (the value bubble of the sliders).

#include <QImage>
#include <QString>

#include "platform/window/MessageWindow.h"

namespace quillet::dialogs {

class CTipDlg : public window::MessageWindow {
    Q_OBJECT
public:
    explicit CTipDlg(QWidget* parent = nullptr);

    void setText(const QString& text);
    QString text() const { return text_; }

    // Window size when the skin has no "skins/tip.bmp".
    static constexpr QSize kFallbackSize{48, 40};

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QString text_ = QStringLiteral("0");
};

}  // namespace quillet::dialogs
