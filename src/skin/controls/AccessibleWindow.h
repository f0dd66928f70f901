#pragma once
// What a screen reader is told of a skinned window: its role (a dialog, an alert) and its
// caption in the window's language. The window title stays the one other programs find the
// window by ("Norvale Quillet_Warning"), which is no name for a person.

#include <QAccessible>
#include <QString>

class QWidget;

namespace quillet::skin {

void SetSpokenWindow(QWidget* window, QAccessible::Role role, const QString& caption);

}  // namespace quillet::skin
