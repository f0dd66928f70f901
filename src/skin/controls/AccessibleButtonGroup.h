#pragma once
// The buttons of one spoken group as a screen reader expects them, so it can tell a button's
// place ("2 of 3"): page tabs in a page tab list, choices in a grouping. The group has no
// widget: the buttons stay children of their window, whose accessible children show the
// group in their place (AccessibleWindow).

#include <QAccessibleInterface>
#include <QList>
#include <QPointer>
#include <QWidget>

#include "skin/controls/CBitmapBtn.h"

namespace quillet::skin {

class AccessibleButtonGroup : public QAccessibleInterface {
public:
    AccessibleButtonGroup(QWidget* window, CBitmapBtn::Spoken role, int group);

    bool isValid() const override;
    QObject* object() const override { return nullptr; }
    QWindow* window() const override;
    QAccessibleInterface* parent() const override;
    QAccessibleInterface* child(int index) const override;
    int childCount() const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;
    QString text(QAccessible::Text) const override { return {}; }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override;
    QAccessible::Role role() const override;
    QAccessible::State state() const override;

private:
    // The shown buttons of the group, in reading order.
    QList<CBitmapBtn*> members() const;

    QPointer<QWidget> window_;
    CBitmapBtn::Spoken role_;
    int group_;
};

}  // namespace quillet::skin
