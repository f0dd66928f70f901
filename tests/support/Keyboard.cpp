#include "support/Keyboard.h"

#include "platform/window/messages/MessageWindow.h"

#include <QApplication>
#include <QTest>
#include <QTimer>

namespace quillet::test {

bool TabTo(QWidget* target, QWidget* window, int presses)
{
    for (int i = 0; i < presses; ++i) {
        if (QApplication::focusWidget() == target)
            return true;
        QWidget* focus = QApplication::focusWidget();
        QTest::keyClick(focus ? focus : window, Qt::Key_Tab);
        QCoreApplication::sendPostedEvents();
    }
    return QApplication::focusWidget() == target;
}

int RunModal(window::MessageWindow& window, const std::function<void()>& during)
{
    QTimer::singleShot(0, during);
    return window.runModal();
}

}  // namespace quillet::test
