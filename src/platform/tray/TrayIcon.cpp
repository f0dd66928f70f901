#include "platform/tray/TrayIcon.h"

#include <QCursor>
#include <QGuiApplication>
#include <QIcon>
#include <QMenu>
#include <QPainter>
#include <QPixmap>
#include <QSystemTrayIcon>

namespace quillet::platform {

namespace {

constexpr quint32 kLButtonDblClk = 0x0203;
constexpr quint32 kRButtonDown = 0x0204;

QIcon MakeIcon()
{
    const QIcon themed = QIcon::fromTheme(QStringLiteral("input-mouse"));
    if (!themed.isNull())
        return themed;
    QPixmap pixmap(64, 64);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(QColor(0x20, 0x20, 0x28));
    painter.setPen(QPen(QColor(0xE0, 0x40, 0x30), 4));
    painter.drawRoundedRect(QRectF(14, 4, 36, 56), 18, 18);
    painter.drawLine(QPointF(32, 6), QPointF(32, 26));
    return QIcon(pixmap);
}

}  // namespace

TrayIcon::TrayIcon(const QString& tooltip, QObject* parent) : QObject(parent), tooltip_(tooltip) {}

TrayIcon::~TrayIcon() = default;

void TrayIcon::show()
{
    // Nothing to show on without a screen (tests, a remote shell).
    if (QGuiApplication::platformName() == QLatin1String("offscreen"))
        return;
    if (!icon_) {
        icon_ = new QSystemTrayIcon(MakeIcon(), this);
        icon_->setToolTip(tooltip_);
        connect(icon_, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
            if (reason == QSystemTrayIcon::DoubleClick)
                Q_EMIT mouseMessage(kLButtonDblClk);
            else if (reason == QSystemTrayIcon::Context)
                Q_EMIT mouseMessage(kRButtonDown);
        });
    }
    icon_->show();
}

void TrayIcon::hide()
{
    if (icon_)
        icon_->hide();
}

bool TrayIcon::visible() const
{
    return icon_ && icon_->isVisible();
}

void TrayIcon::popupMenu(const QString& first, int firstCommand, const QString& second, int secondCommand)
{
    QMenu menu;
    QAction* a = menu.addAction(first);
    QAction* b = menu.addAction(second);
    QAction* chosen = menu.exec(QCursor::pos());
    if (chosen == a)
        Q_EMIT commandChosen(firstCommand);
    else if (chosen == b)
        Q_EMIT commandChosen(secondCommand);
}

}  // namespace quillet::platform
