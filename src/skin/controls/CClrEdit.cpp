#include "skin/controls/CClrEdit.h"

#include <QFontMetrics>
#include <QKeyEvent>

#include "skin/controls/AccessibleSkinEdit.h"

namespace quillet::skin {

CClrEdit::CClrEdit(QWidget* parent) : QLineEdit(parent)
{
    AccessibleSkinEdit::Register();
    setFrame(false);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    applyColors();
}

void CClrEdit::setTextColor(QColor color)
{
    text_ = color;
    applyColors();
}

void CClrEdit::setBackgroundColor(QColor color)
{
    background_ = color;
    applyColors();
}

void CClrEdit::applyColors()
{
    QPalette pal = palette();
    pal.setColor(QPalette::Text, text_);
    pal.setColor(QPalette::Base, background_);
    pal.setColor(QPalette::Window, background_);
    // A selection kept while the field has no focus is not shown (see focusOutEvent).
    pal.setColor(QPalette::Inactive, QPalette::Highlight, background_);
    pal.setColor(QPalette::Inactive, QPalette::HighlightedText, text_);
    setPalette(pal);
}

void CClrEdit::setSkinFont(const QString& face, int pixelHeight)
{
    QFont f(face);
    f.setStyleHint(QFont::SansSerif);
    f.setPixelSize(qMax(1, pixelHeight));
    f.setWeight(QFont::Normal);
    setFont(f);
    centre();
}

void CClrEdit::centre()
{
    const QFontMetrics fm(font());
    topOffset_ = qMax(0, (contentsRect().height() - fm.leading() - fm.height()) / 2);
    setTextMargins(0, topOffset_, 0, 0);
}

void CClrEdit::showValue(const QString& value)
{
    if (value == text()) return;
    const bool wholeSelected = hasFocus() && (text().isEmpty() || selectedText() == text());
    setText(value);
    if (wholeSelected) selectAll();
}

void CClrEdit::focusInEvent(QFocusEvent* e)
{
    const Qt::FocusReason r = e->reason();
    if ((r != Qt::TabFocusReason && r != Qt::BacktabFocusReason && r != Qt::ShortcutFocusReason) || hasSelectedText()) {
        QLineEdit::focusInEvent(e);
        return;
    }
    // Entering by Tab selects the text, right after the focus is announced: a screen reader
    // then reads the field with its selection once, instead of the selection on its own first.
    QFocusEvent later(e->type(), Qt::OtherFocusReason);
    QLineEdit::focusInEvent(&later);
    selectPending_ = true;
    QMetaObject::invokeMethod(this, [this] { selectAsEntered(); }, Qt::QueuedConnection);
}

void CClrEdit::selectAsEntered()
{
    if (!selectPending_) return;
    selectPending_ = false;
    if (hasFocus() && !hasSelectedText()) selectAll();
}

void CClrEdit::focusOutEvent(QFocusEvent* e)
{
    // Leaving keeps the selection (unshown), so a screen reader is not told "unselected" as
    // the focus moves on, and coming back by Tab finds the text selected again.
    selectPending_ = false;
    QFocusEvent keep(e->type(), Qt::PopupFocusReason);
    QLineEdit::focusOutEvent(&keep);
}

void CClrEdit::resizeEvent(QResizeEvent* e)
{
    QLineEdit::resizeEvent(e);
    centre();
}

void CClrEdit::keyPressEvent(QKeyEvent* e)
{
    // A key that comes before the event loop got round to it still replaces the text.
    selectAsEntered();
    if (signedFilter_ && !e->text().isEmpty()) {
        const QChar c = e->text().at(0);
        const bool allowed = (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('-') ||
                             e->key() == Qt::Key_Backspace;
        if (!allowed && c.isPrint()) return;
    }
    QLineEdit::keyPressEvent(e);
}

}  // namespace quillet::skin
