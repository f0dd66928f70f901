#include "dialogs/CWarnDlg.h"

#include <QLabel>
#include <QPainter>

#include "dialogs/DialogEnding.h"
#include "platform/window/messages/Messages.h"
#include "skin/controls/AccessibleWindow.h"
#include "skin/controls/CPngListBtn.h"
#include "skin/controls/DialogKeyboard.h"
#include "skin/controls/SkinButtonFactory.h"
#include "skin/picture/SkinDraw.h"
#include "skin/values/SkinFile.h"
#include "skin/values/SkinRect.h"

namespace quillet::dialogs {

using namespace quillet::skin;
using namespace quillet::window;

CWarnDlg::CWarnDlg(QWidget* parent, int messageNumber, const QStringList& arguments)
    : MessageWindow(parent, Qt::Dialog | Qt::FramelessWindowHint), number_(messageNumber)
{
    text_ = ToQString(ReadSkinValue("WARN_TEXT", std::to_string(number_)));
    // In one pass: a "%2" inside the path stays as it is.
    if (arguments.size() == 1) text_ = text_.arg(arguments[0]);
    else if (arguments.size() >= 2) text_ = text_.arg(arguments[0], arguments[1]);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFindableTitle(QString::fromLatin1(kTitle));
    background_ = ApplyWindowBackground(this, "Main2", kFallbackSize);
    // Over the middle of the window that opened it (a top-level at 0,0 would sit in the
    // corner of the screen); children are placed from 0,0 of the dialog.
    if (parent) move(parent->window()->geometry().center() - rect().center());

    close_ = new CPngListBtn(this);
    close_->setControlId(IdClose);
    CreateSkinButton(close_, this, "WARN_POS", "1", background_);
    ok_ = new CPngListBtn(this);
    ok_->setControlId(IdOk);
    CreateSkinButton(ok_, this, "WARN_POS", number_ == kConfirmMessage ? "3" : "2", background_);
    cancel_ = new CPngListBtn(this);
    cancel_->setControlId(IdCancel);
    CreateSkinButton(cancel_, this, "WARN_POS", "4", background_);
    if (number_ != kConfirmMessage) cancel_->hide();
    // A screen reader hears "Warning", the message once, then OK where the focus starts. The
    // message is painted; an invisible label over it carries its words (an alert's text is its
    // labels).
    SetSpokenWindow(this, QAccessible::AlertMessage, ToQString(ReadSkinValue("ACCESS_NAME", "WARN_CAPTION")));
    auto* words = new QLabel(messageText().remove(QChar(0x200B)).simplified(), this);
    words->setGeometry(ToQRect(ParseSkinRect(ReadSkinValue("WARN_POS", "12"))));
    words->setAttribute(Qt::WA_TransparentForMouseEvents);
    QPalette invisible = words->palette();
    invisible.setColor(QPalette::WindowText, Qt::transparent);
    words->setPalette(invisible);
    words->setWordWrap(true);
    words->lower();

    auto* keys = new DialogKeyboard(this);
    keys->setDefaultButton(ok_);
    keys->setCancel([this] { endModal(ResultCancel); });
    keys->applyReadingOrder();
}

QString CWarnDlg::messageText() const
{
    if (!text_.isEmpty()) return SkinTextWithBreaks(text_);
    return SkinTextWithBreaks(ToQString(ParseSkinRect(ReadSkinValue("WARN_POS", "12")).text));
}

bool CWarnDlg::Confirm(QWidget* parent, int messageNumber, const QStringList& arguments)
{
    CWarnDlg dlg(parent, messageNumber, arguments);
    return dlg.doModal() == ResultOk;
}

QStringList CWarnDlg::FailureArguments(const std::string& path, const std::string& reason)
{
    QString breakable = QString::fromStdString(path);
    breakable.replace(QLatin1Char('/'), QStringLiteral("/\u200B"));
    return {breakable, QString::fromStdString(reason)};
}

qint64 CWarnDlg::onMessage(quint32 msg, quint64 wParam, qint64)
{
    if (const int result = DialogEndResult(msg, wParam, IdOk, {IdClose, IdCancel})) endModal(result);
    return 0;
}

void CWarnDlg::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    if (background_.isNull()) p.fillRect(rect(), QColor(0x20, 0x20, 0x20));
    else p.drawImage(0, 0, background_);
    DrawSkinPicture(p, "WARN_PIC", "1");
    p.setPen(Qt::white);
    p.setFont(SkinFont(19, 400));
    DrawSkinText(p, "WARN_POS", "12", TextCenter | TextWordBreak | TextNoPrefix, text_);
}

}  // namespace quillet::dialogs
