#pragma once
// The in-place editor a window puts over one row of its list. Enter or a click elsewhere
// commits (MsgInlineEditDone to the parent), Esc abandons.

#include <QPointer>
#include <QString>

#include "platform/window/messages/MessageWindow.h"

#include <QLineEdit>

namespace quillet::skin {

// The committed text read as a decimal number (leading digits; 0 without any).
extern int InlineEditValue;
// Set with each commit; the owner clears it when it takes the value.
extern bool InlineEditCommitPending;

class CRename : public window::MessageWindow {
    Q_OBJECT
public:
    explicit CRename(QWidget* owner = nullptr);
    ~CRename() override;

    // Places the editor over rect of owner (creating or reusing it) and starts an edit.
    void open(QWidget* owner, const QRect& rect, const QString& text, int lengthLimit);

    void setText(const QString& text) { text_ = text; }
    QString text() const { return text_; }
    void setPlainMode(bool plain) { plain_ = plain; }
    void setLengthLimit(int limit) { limit_ = limit; }
    void startEdit();
    bool editing() const { return editing_; }
    QLineEdit* editor() const { return edit_; }

    // The number a text stands for.
    static int LeadingNumber(const QString& text);

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;
    void paintEvent(QPaintEvent*) override {}
    void mousePressEvent(QMouseEvent*) override {}

private:
    bool IsOutside(QObject* receiver) const;
    void commitBeforePress();
    void commit();
    void endEdit();

    QString text_;
    bool plain_ = false;
    int limit_ = 0;
    bool editing_ = false;
    QPointer<QLineEdit> edit_;
};

}  // namespace quillet::skin
