#include "configurator/WindowArea.h"

namespace quillet::configurator {

WindowArea::WindowArea(ConfigMainDialog& dialog) : dialog_(dialog) {}
WindowArea::~WindowArea() = default;

void WindowArea::layout(bool) {}
void WindowArea::paint(QPainter&) {}
void WindowArea::show(bool) {}
void WindowArea::refresh() {}
bool WindowArea::handleMessage(quint32, quint64, qint64, qint64&) { return false; }
bool WindowArea::handleCommand(int, QWidget*) { return false; }
bool WindowArea::handleDoubleClick(int, QWidget*) { return false; }
bool WindowArea::mousePress(QPoint) { return false; }
bool WindowArea::mouseMove(QPoint) { return false; }
bool WindowArea::cursorFor(QPoint, QCursor&) { return false; }
void WindowArea::keyReleased() {}
bool WindowArea::handleTimer(int) { return false; }
void WindowArea::takePendingEdits() {}

}  // namespace quillet::configurator
