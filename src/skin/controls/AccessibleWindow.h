#pragma once
// What a screen reader is told of a skinned window: its role (a dialog, an alert) and its
// caption in the window's language. The window title stays the one other programs find the
// window by ("Norvale Quillet_Warning"), which is no name for a person.

#include <QAccessible>
#include <QString>

class QWidget;

namespace quillet::skin {

class CBitmapBtn;

void SetSpokenWindow(QWidget* window, QAccessible::Role role, const QString& caption);

// The window's page tabs and choices are shown in groups (page tab lists, groupings), one for
// each spoken group. Before the window is first asked for its accessible interface, as
// SetSpokenWindow (whose windows group theirs too).
void GroupSpokenButtons(QWidget* window);
// The group a page tab or choice of such a window is in; null for any other button.
QAccessibleInterface* AccessibleGroupOf(const CBitmapBtn* button);

}  // namespace quillet::skin
