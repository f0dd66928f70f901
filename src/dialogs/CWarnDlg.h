#pragma once
// The numbered warning: a text from the skin's WARN_TEXT section with OK and close buttons,
// and a cancel button for the reset confirmation (message 19). A text may hold %1, %2...,
// filled from the arguments (a file and the system's reason).

#include <QImage>
#include <QStringList>

#include <string>

#include "platform/window/messages/MessageWindow.h"

namespace quillet::skin {
class CPngListBtn;
}

namespace quillet::dialogs {

class CWarnDlg : public window::MessageWindow {
    Q_OBJECT
public:
    static constexpr const char* kTitle = "Norvale Quillet_Warning";
    static constexpr int kConfirmMessage = 19;
    // Window size when the skin has no background picture.
    static constexpr QSize kFallbackSize{360, 200};

    CWarnDlg(QWidget* parent, int messageNumber, const QStringList& arguments = {});

    int messageNumber() const { return number_; }
    // Runs modally; ResultOk or ResultCancel.
    int doModal() { return runModal(); }
    // The text shown (WARN_TEXT/n, or the text of WARN_POS/12 when that is empty).
    QString messageText() const;

    skin::CPngListBtn* closeButton() const { return close_; }
    skin::CPngListBtn* okButton() const { return ok_; }
    skin::CPngListBtn* cancelButton() const { return cancel_; }

    // Opens a warning and returns whether the user confirmed with OK.
    static bool Confirm(QWidget* parent, int messageNumber, const QStringList& arguments = {});
    // The arguments of a failure warning: the file (breakable after each '/', so a long path
    // wraps) and the reason.
    static QStringList FailureArguments(const std::string& path, const std::string& reason);

protected:
    qint64 onMessage(quint32 msg, quint64 wParam, qint64 lParam) override;
    void paintEvent(QPaintEvent*) override;

private:
    enum : int { IdClose = 1, IdOk = 2, IdCancel = 3 };

    int number_;
    QString text_;   // WARN_TEXT/n with the arguments filled in
    QImage background_;
    skin::CPngListBtn* close_;
    skin::CPngListBtn* ok_;
    skin::CPngListBtn* cancel_;
};

}  // namespace quillet::dialogs
