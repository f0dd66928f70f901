#include "platform/tray/TrayIcon.h"

#include <QCursor>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QGuiApplication>
#include <QIcon>
#include <QMenu>
#include <QPainter>
#include <QPixmap>
#include <QSystemTrayIcon>

namespace quillet::platform {

namespace {

constexpr quint32 kLButtonDblClk = 0x0203;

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

// What Qt asks before it shows the icon as a StatusNotifierItem rather than in an XEmbed tray.
bool StatusNotifierHostPresent()
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    const QString watcher = QStringLiteral("org.kde.StatusNotifierWatcher");
    if (!bus.isConnected() || !bus.interface() || !bus.interface()->isServiceRegistered(watcher))
        return false;
    QDBusMessage get = QDBusMessage::createMethodCall(watcher, QStringLiteral("/StatusNotifierWatcher"),
                                                      QStringLiteral("org.freedesktop.DBus.Properties"),
                                                      QStringLiteral("Get"));
    get << watcher << QStringLiteral("IsStatusNotifierHostRegistered");
    const QDBusMessage reply = bus.call(get, QDBus::Block, 2000);
    return reply.type() == QDBusMessage::ReplyMessage &&
           qvariant_cast<QDBusVariant>(reply.arguments().value(0)).variant().toBool();
}

bool Offscreen()
{
    return QGuiApplication::platformName() == QLatin1String("offscreen");
}

}  // namespace

TrayIcon::TrayIcon(const QString& tooltip, int firstCommand, int secondCommand, MenuTexts texts, QObject* parent)
    : QObject(parent), tooltip_(tooltip), firstCommand_(firstCommand), secondCommand_(secondCommand),
      texts_(std::move(texts))
{
}

TrayIcon::~TrayIcon()
{
    delete icon_;
    delete menu_;
}

void TrayIcon::ensureMenu()
{
    if (menu_)
        return;
    menu_ = new QMenu;
    first_ = menu_->addAction(QString());
    second_ = menu_->addAction(QString());
    connect(menu_, &QMenu::aboutToShow, this, [this] { refreshTexts(true); });
    connect(first_, &QAction::triggered, this, [this] { Q_EMIT commandChosen(firstCommand_); });
    connect(second_, &QAction::triggered, this, [this] { Q_EMIT commandChosen(secondCommand_); });
}

void TrayIcon::refreshTexts(bool opening)
{
    if (!texts_)
        return;
    const auto [first, second] = texts_(opening);
    first_->setText(first);
    second_->setText(second);
}

void TrayIcon::show()
{
    // Nothing to show without a screen (tests, a remote shell).
    if (Offscreen())
        return;
    if (!icon_) {
        ensureMenu();
        refreshTexts(false);  // hosts that copy the menu up front see real texts
        statusNotifierHost_ = StatusNotifierHostPresent();
        icon_ = new QSystemTrayIcon(MakeIcon());
        icon_->setToolTip(tooltip_);
        icon_->setContextMenu(menu_);
        connect(icon_, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
            if (const auto message = MouseMessageFor(reason, statusNotifierHost_))
                Q_EMIT mouseMessage(*message);
        });
    }
    icon_->show();
}

std::optional<quint32> TrayIcon::MouseMessageFor(QSystemTrayIcon::ActivationReason reason, bool statusNotifierHost)
{
    // A StatusNotifierItem host reports a click on the icon as one activation, never as a double
    // click: that activation is what a double click is elsewhere.
    if (reason == QSystemTrayIcon::DoubleClick || (reason == QSystemTrayIcon::Trigger && statusNotifierHost))
        return kLButtonDblClk;
    return std::nullopt;
}

void TrayIcon::hide()
{
    if (icon_)
        icon_->hide();
}

void TrayIcon::popupMenu()
{
    if (Offscreen())
        return;
    ensureMenu();
    menu_->exec(QCursor::pos());  // aboutToShow refreshes the texts
}

}  // namespace quillet::platform
