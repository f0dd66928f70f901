#pragma once
// The Tab order of the main window, in reading order: profile pictures, profile names, the
// frame's buttons, page tabs, the visible page's controls (top to bottom, left to right), the
// list panel of the sidebar, then OK, Apply and Cancel. Hidden controls are passed over by Tab.

#include <QList>

class QWidget;

namespace quillet::configurator {

class ConfigMainDialog;

// The window's focusable controls in that order.
QList<QWidget*> ReadingOrder(const ConfigMainDialog& dialog);
// Chains them so that Tab and Shift+Tab follow it.
void ApplyReadingOrder(ConfigMainDialog& dialog);

}  // namespace quillet::configurator
