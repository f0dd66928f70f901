#pragma once
// A small shaped window that shows one short text (the value bubble of the sliders).

#include <QImage>
#include <QString>

#include "platform/window/messages/MessageWindow.h"

namespace quillet::dialogs {

class CTipDlg : public window::MessageWindow {
    Q_OBJECT
public:
    explicit CTipDlg(QWidget* parent = nullptr);

    void setText(const QString& text);
    QString text() const { return text_; }

    // Window size when the skin has no "skins/tip.bmp".
    static constexpr QSize kFallbackSize{48, 40};
    // A missing mask is reported by the first bubble only; after this the next one reports it
    // again (each test starts as a fresh process would).
    static void ForgetReportedError() { errorShown_ = false; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QString text_ = QStringLiteral("0");
    static inline bool errorShown_ = false;
};

}  // namespace quillet::dialogs
