#pragma once
// What accessibility tools see of a skinned edit field: an editable text with its selection and
// caret. Qt's own line edit interface reports each character as a run of text attributes of
// its own length zero, and Orca 43 then reads the field's text without its last character
// ("Macro " for "Macro 1"); here a field with no attributes is one run.

#include "skin/controls/AccessibleShownWidget.h"

class QLineEdit;

namespace quillet::skin {

class AccessibleSkinEdit : public AccessibleShownWidget,
                           public QAccessibleTextInterface,
                           public QAccessibleEditableTextInterface {
public:
    explicit AccessibleSkinEdit(QLineEdit* edit);

    void* interface_cast(QAccessible::InterfaceType t) override;
    QString text(QAccessible::Text t) const override;
    QAccessible::State state() const override;

    // Text
    void selection(int selectionIndex, int* startOffset, int* endOffset) const override;
    int selectionCount() const override;
    void addSelection(int startOffset, int endOffset) override;
    void removeSelection(int selectionIndex) override;
    void setSelection(int selectionIndex, int startOffset, int endOffset) override;
    int cursorPosition() const override;
    void setCursorPosition(int position) override;
    QString text(int startOffset, int endOffset) const override;
    int characterCount() const override;
    QRect characterRect(int offset) const override;
    int offsetAtPoint(const QPoint& point) const override;
    void scrollToSubstring(int, int) override {}
    QString attributes(int offset, int* startOffset, int* endOffset) const override;

    // Editable text
    void deleteText(int startOffset, int endOffset) override;
    void insertText(int offset, const QString& text) override;
    void replaceText(int startOffset, int endOffset, const QString& text) override;

    // Makes the skinned edit fields known to Qt's accessibility (once per process).
    static void Register();
    // A plain line edit is seen the same way (before it is first shown).
    static void Use(QLineEdit* edit);

private:
    QLineEdit* edit() const;
};

}  // namespace quillet::skin
