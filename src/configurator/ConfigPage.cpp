#include "configurator/ConfigPage.h"

namespace quillet::configurator {

ConfigPage::ConfigPage(ConfigMainDialog& dialog) : dialog_(dialog) {}
ConfigPage::~ConfigPage() = default;

void ConfigPage::layout(bool) {}
void ConfigPage::paint(QPainter&) {}
void ConfigPage::show(bool) {}
void ConfigPage::refresh() {}
bool ConfigPage::handleMessage(quint32, quint64, qint64, qint64&) { return false; }
bool ConfigPage::handleCommand(int, QWidget*) { return false; }
bool ConfigPage::handleDoubleClick(int, QWidget*) { return false; }
bool ConfigPage::mousePress(QPoint) { return false; }
bool ConfigPage::mouseMove(QPoint) { return false; }
bool ConfigPage::cursorFor(QPoint, QCursor&) { return false; }
void ConfigPage::keyReleased() {}
bool ConfigPage::handleTimer(int) { return false; }
void ConfigPage::takePendingEdits() {}

}  // namespace quillet::configurator
