#include "skin/controls/AccessibleSkinEdit.h"

#include <QFontMetrics>
#include <QLineEdit>

#include <mutex>

#include "skin/controls/CClrEdit.h"

namespace quillet::skin {

namespace {

constexpr const char* kProperty = "quilletSkinEdit";

QAccessibleInterface* Factory(const QString&, QObject* object)
{
    if (auto* edit = qobject_cast<CClrEdit*>(object)) return new AccessibleSkinEdit(edit);
    if (auto* edit = qobject_cast<QLineEdit*>(object); edit && edit->property(kProperty).toBool())
        return new AccessibleSkinEdit(edit);
    return nullptr;
}

}  // namespace

AccessibleSkinEdit::AccessibleSkinEdit(QLineEdit* edit) : AccessibleShownWidget(edit, QAccessible::EditableText) {}

QLineEdit* AccessibleSkinEdit::edit() const { return static_cast<QLineEdit*>(widget()); }

void* AccessibleSkinEdit::interface_cast(QAccessible::InterfaceType t)
{
    if (t == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
    if (t == QAccessible::EditableTextInterface) return static_cast<QAccessibleEditableTextInterface*>(this);
    return QAccessibleWidget::interface_cast(t);
}

QString AccessibleSkinEdit::text(QAccessible::Text t) const
{
    if (t == QAccessible::Value) return edit()->text();
    return QAccessibleWidget::text(t);
}

QAccessible::State AccessibleSkinEdit::state() const
{
    QAccessible::State s = QAccessibleWidget::state();
    s.editable = !edit()->isReadOnly();
    s.readOnly = edit()->isReadOnly();
    s.selectableText = true;
    return s;
}

void AccessibleSkinEdit::selection(int selectionIndex, int* startOffset, int* endOffset) const
{
    *startOffset = *endOffset = 0;
    if (selectionIndex != 0 || !edit()->hasSelectedText()) return;
    *startOffset = edit()->selectionStart();
    *endOffset = edit()->selectionEnd();
}

int AccessibleSkinEdit::selectionCount() const { return edit()->hasSelectedText() ? 1 : 0; }

void AccessibleSkinEdit::addSelection(int startOffset, int endOffset) { setSelection(0, startOffset, endOffset); }

void AccessibleSkinEdit::removeSelection(int selectionIndex)
{
    if (selectionIndex == 0) edit()->deselect();
}

void AccessibleSkinEdit::setSelection(int selectionIndex, int startOffset, int endOffset)
{
    if (selectionIndex == 0) edit()->setSelection(startOffset, endOffset - startOffset);
}

int AccessibleSkinEdit::cursorPosition() const { return edit()->cursorPosition(); }

void AccessibleSkinEdit::setCursorPosition(int position) { edit()->setCursorPosition(position); }

QString AccessibleSkinEdit::text(int startOffset, int endOffset) const
{
    if (startOffset > endOffset) return {};
    return edit()->text().mid(startOffset, endOffset - startOffset);
}

int AccessibleSkinEdit::characterCount() const { return int(edit()->text().size()); }

QRect AccessibleSkinEdit::characterRect(int offset) const
{
    const QString text = edit()->text();
    if (offset < 0 || offset >= text.size()) return {};
    // Left-aligned text from the start of the text area; near enough for a reader's highlight.
    const QFontMetrics fm(edit()->font());
    const QRect area = edit()->contentsRect().marginsRemoved(edit()->textMargins());
    const int x = area.left() + fm.horizontalAdvance(text.left(offset));
    const QRect local(x, area.top(), fm.horizontalAdvance(text.at(offset)), fm.height());
    return QRect(edit()->mapToGlobal(local.topLeft()), local.size());
}

int AccessibleSkinEdit::offsetAtPoint(const QPoint& point) const
{
    const QPoint local = edit()->mapFromGlobal(point);
    return edit()->rect().contains(local) ? edit()->cursorPositionAt(local) : -1;
}

QString AccessibleSkinEdit::attributes(int, int* startOffset, int* endOffset) const
{
    *startOffset = 0;
    *endOffset = characterCount();
    return {};
}

void AccessibleSkinEdit::deleteText(int startOffset, int endOffset) { replaceText(startOffset, endOffset, {}); }

void AccessibleSkinEdit::insertText(int offset, const QString& text) { replaceText(offset, offset, text); }

void AccessibleSkinEdit::replaceText(int startOffset, int endOffset, const QString& text)
{
    QString value = edit()->text();
    if (startOffset < 0 || endOffset < startOffset || endOffset > value.size()) return;
    value.replace(startOffset, endOffset - startOffset, text);
    edit()->setText(value);
}

void AccessibleSkinEdit::Register()
{
    static std::once_flag once;
    std::call_once(once, [] { QAccessible::installFactory(Factory); });
}

void AccessibleSkinEdit::Use(QLineEdit* edit)
{
    Register();
    edit->setProperty(kProperty, true);
}

}  // namespace quillet::skin
