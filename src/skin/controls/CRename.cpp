#include "skin/controls/CRename.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>

#include "platform/window/messages/Messages.h"
#include "skin/controls/AccessibleSkinEdit.h"
#include "skin/picture/SkinDraw.h"

namespace quillet::skin {

int InlineEditValue = 0;
bool InlineEditCommitPending = false;

namespace {
constexpr int kMaxReadChars = 8190;
}

CRename::CRename(QWidget* owner) : MessageWindow(owner) {}

CRename::~CRename()
{
    if (qApp) qApp->removeEventFilter(this);
}

void CRename::open(QWidget* owner, const QRect& rect, const QString& text, int lengthLimit)
{
    if (parentWidget() != owner) setParent(owner);
    setGeometry(rect);
    show();
    setText(text);
    setPlainMode(true);
    setLengthLimit(lengthLimit);
    startEdit();
}

int CRename::LeadingNumber(const QString& text)
{
    qint64 v = 0;
    for (QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) break;
        v = qMin<qint64>(v * 10 + (c.unicode() - '0'), std::numeric_limits<int>::max());
    }
    return int(v);
}

void CRename::startEdit()
{
    if (edit_) endEdit();
    edit_ = new QLineEdit(this);
    AccessibleSkinEdit::Use(edit_);
    edit_->setFrame(true);
    edit_->setGeometry(rect());
    edit_->setFont(SkinFont(18, 400));
    edit_->setText(text_);
    edit_->selectAll();
    edit_->setContextMenuPolicy(Qt::NoContextMenu);
    edit_->installEventFilter(this);
    if (limit_ > 0) edit_->setMaxLength(limit_);
    edit_->show();
    edit_->setFocus(Qt::OtherFocusReason);
    edit_->selectAll();
    editing_ = true;
    // Skinned buttons take no focus, so a click on one would leave the edit open: every
    // press in the program is seen here first.
    qApp->installEventFilter(this);
}

bool CRename::IsOutside(QObject* receiver) const
{
    auto* w = qobject_cast<QWidget*>(receiver);
    return w && edit_ && w != edit_ && !edit_->isAncestorOf(w);
}

void CRename::commitBeforePress()
{
    QPointer<QWidget> owner(parentWidget());
    commit();
    // The owner takes the value before the press reaches its target (OK acts on it). It may
    // destroy this editor meanwhile: nothing of it is touched afterwards.
    if (owner) QCoreApplication::sendPostedEvents(owner, window::MessageEvent::EventType());
}

bool CRename::eventFilter(QObject* watched, QEvent* e)
{
    if (watched != edit_) {
        const QEvent::Type t = e->type();
        if (editing_ && (t == QEvent::MouseButtonPress || t == QEvent::MouseButtonDblClick) && IsOutside(watched))
            commitBeforePress();
        return false;
    }
    switch (e->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
        // The right button does nothing here (no menu that would take the focus and commit).
        if (static_cast<QMouseEvent*>(e)->button() == Qt::RightButton) return true;
        break;
    case QEvent::KeyRelease: {
        const int key = static_cast<QKeyEvent*>(e)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (editing_) commit();
            return true;
        }
        if (key == Qt::Key_Escape) {
            if (editing_) endEdit();
            return true;
        }
        break;
    }
    case QEvent::KeyPress: {
        // The press of Esc must not close a dialog underneath.
        const int key = static_cast<QKeyEvent*>(e)->key();
        if (key == Qt::Key_Escape || key == Qt::Key_Return || key == Qt::Key_Enter) return true;
        break;
    }
    case QEvent::FocusOut:
        if (!editing_) return true;
        // The owner being destroyed (no message window any more by then) wants no value.
        if (!qobject_cast<window::MessageWindow*>(parentWidget())) endEdit();
        // A popup (an input method's, say) lends the focus and gives it back.
        else if (static_cast<QFocusEvent*>(e)->reason() != Qt::PopupFocusReason) commit();
        return true;
    default: break;
    }
    return MessageWindow::eventFilter(watched, e);
}

void CRename::endEdit()
{
    editing_ = false;
    qApp->removeEventFilter(this);
    if (edit_) {
        edit_->removeEventFilter(this);
        edit_->hide();
        edit_->deleteLater();
        edit_ = nullptr;
    }
    update();
}

void CRename::commit()
{
    const QString typed = edit_ ? edit_->text().left(kMaxReadChars) : QString();
    endEdit();
    if (plain_) InlineEditValue = LeadingNumber(typed);
    if (typed != text_) text_ = typed;
    Post(parentWidget(), window::MsgInlineEditDone, quint64(Handle(this)), 0);
    InlineEditCommitPending = true;
}

}  // namespace quillet::skin
