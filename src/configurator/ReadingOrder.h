#pragma once
// The Tab order of the main window, in reading order: profile pictures, profile names, the
// frame's buttons, page tabs, the visible page's controls (top to bottom, left to right, or column by column), the
// list panel of the sidebar, then OK, Apply and Cancel. Hidden controls are passed over by Tab.

#include <QList>

class QWidget;

namespace quillet::configurator {

class ConfigMainDialog;

// Marks a control of a page laid out in two columns: such controls are read column by column
// (the left one top to bottom, then the right one).
void ReadInColumns(QWidget* control);
// The window's focusable controls in that order.
QList<QWidget*> ReadingOrder(const ConfigMainDialog& dialog);
// Chains them so that Tab and Shift+Tab follow it.
void ApplyReadingOrder(ConfigMainDialog& dialog);

}  // namespace quillet::configurator
