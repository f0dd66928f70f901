#include "desktop/tray/TrayIcon.h"

#include "desktop/tray/DBusMenuAdaptor.h"
#include "desktop/tray/IconThemeLookup.h"
#include "desktop/tray/MouseIconPixels.h"
#include "desktop/tray/StatusNotifierItemAdaptor.h"
#include "desktop/tray/TrayBusTypes.h"
#include "desktop/tray/XEmbedTray.h"
#include "platform/window/ipc/BusThread.h"
#include "platform/window/ipc/WindowMessages.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusServiceWatcher>
#include <QDBusVariant>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>

namespace quillet::platform {

namespace {

constexpr quint32 kLButtonDblClk = ipc::WmLButtonDblClk;
const QString kWatcher = QStringLiteral("org.kde.StatusNotifierWatcher");
const QString kWatcherPath = QStringLiteral("/StatusNotifierWatcher");
const QString kItemPath = QStringLiteral("/StatusNotifierItem");
const QString kMenuPath = QStringLiteral("/MenuBar");
const char kThemeIcon[] = "input-mouse";

TrayPixmapList MousePixmaps()
{
    TrayPixmapList pixmaps;
    for (int size : {16, 22, 24, 32, 48, 64}) {
        QByteArray bytes;
        bytes.reserve(size * size * 4);
        for (std::uint32_t argb : DrawMouseIcon(size))
            for (int shift : {24, 16, 8, 0})  // network byte order
                bytes.append(static_cast<char>((argb >> shift) & 0xFFu));
        pixmaps.append({size, size, bytes});
    }
    return pixmaps;
}

bool WatcherPresent(const QDBusConnection& bus)
{
    return bus.isConnected() && bus.interface() && bus.interface()->isServiceRegistered(kWatcher);
}

// A watcher alone is not enough: a panel (the host) must have said that it shows the items.
QDBusMessage HostQuestion()
{
    QDBusMessage get = QDBusMessage::createMethodCall(kWatcher, kWatcherPath, QStringLiteral("org.freedesktop.DBus.Properties"),
                                                      QStringLiteral("Get"));
    get << kWatcher << QStringLiteral("IsStatusNotifierHostRegistered");
    get.setAutoStartService(false);
    return get;
}

bool HostAnswer(const QDBusMessage& reply)
{
    return reply.type() == QDBusMessage::ReplyMessage &&
           qvariant_cast<QDBusVariant>(reply.arguments().value(0)).variant().toBool();
}

bool StatusNotifierHostPresent()
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    return WatcherPresent(bus) && HostAnswer(bus.call(HostQuestion(), QDBus::Block, 2000));
}

// An XEmbed tray is an X11 thing: only where the session is X11 and the agent is not told to
// run without a screen.
bool X11Session()
{
    return !qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") &&
           qgetenv("QT_QPA_PLATFORM") != "offscreen";
}

}  // namespace

TrayIcon::TrayIcon(const QString& tooltip, int firstCommand, int secondCommand, MenuTexts texts, QString xembedHelper,
                   QObject* parent)
    : QObject(parent), tooltip_(tooltip), firstCommand_(firstCommand), secondCommand_(secondCommand),
      texts_(std::move(texts)), xembedHelper_(std::move(xembedHelper))
{
}

TrayIcon::~TrayIcon()
{
    hide();
    if (exported_) {
        QDBusConnection bus = QDBusConnection::sessionBus();
        bus.unregisterObject(kItemPath);
        bus.unregisterObject(kMenuPath);
    }
    // Their callbacks reach this object: they go first, on the thread that serves them.
    ipc::DeleteOnItsThread(itemObject_);
    ipc::DeleteOnItsThread(menuObject_);
}

void TrayIcon::exportObjects()
{
    if (exported_)
        return;
    exported_ = true;
    RegisterTrayBusTypes();
    QDBusConnection bus = QDBusConnection::sessionBus();

    StatusNotifierItemAdaptor::Look look;
    look.id = QCoreApplication::applicationName();
    look.title = tooltip_;
    if (IconThemeHas(kThemeIcon))
        look.iconName = QString::fromLatin1(kThemeIcon);
    look.pixmaps = MousePixmaps();
    look.menuPath = kMenuPath;
    itemObject_ = new QObject;
    new StatusNotifierItemAdaptor(itemObject_, look, [this] { Q_EMIT mouseMessage(kLButtonDblClk); });
    menuObject_ = new QObject;
    menu_ = new DBusMenuAdaptor(menuObject_, {[this] { refreshTexts(true); },
                                              [this](int id) {
                                                  Q_EMIT commandChosen(id == 1 ? firstCommand_ : secondCommand_);
                                              }});
    ipc::MoveAndRun(itemObject_, busThread_);
    ipc::MoveAndRun(menuObject_, busThread_);
    bus.registerObject(kItemPath, itemObject_, QDBusConnection::ExportAdaptors);
    bus.registerObject(kMenuPath, menuObject_, QDBusConnection::ExportAdaptors);

    // Panels come and go at any time: one that starts (or restarts) after us gets the icon
    // then, and while none is there the XEmbed helper shows it.
    watcher_ = new QDBusServiceWatcher(kWatcher, bus,
                                       QDBusServiceWatcher::WatchForRegistration |
                                           QDBusServiceWatcher::WatchForUnregistration,
                                       this);
    connect(watcher_, &QDBusServiceWatcher::serviceRegistered, this, [this] {
        if (!shown_)
            return;
        registerWithWatcher();
        followHost();
    });
    connect(watcher_, &QDBusServiceWatcher::serviceUnregistered, this, &TrayIcon::onHostChanged);
    for (const char* signal : {"StatusNotifierHostRegistered", "StatusNotifierHostUnregistered"})
        bus.connect(kWatcher, kWatcherPath, kWatcher, QString::fromLatin1(signal), this, SLOT(onHostChanged()));
}

void TrayIcon::onHostChanged()
{
    if (shown_)
        followHost();
}

void TrayIcon::onMenuThread(std::function<void()> work)
{
    if (menuObject_)
        QMetaObject::invokeMethod(menuObject_, std::move(work));
}

void TrayIcon::refreshTexts(bool opening)
{
    if (!texts_ || !menu_)
        return;
    const auto [first, second] = texts_(opening);
    menu_->setLabels({first, second});
}

void TrayIcon::show()
{
    if (shown_)
        return;
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return;  // no session bus, no panel to show it
    shown_ = true;
    exportObjects();
    onMenuThread([this] { refreshTexts(false); });  // hosts that copy the menu up front see real texts
    if (service_.isEmpty())
        service_ = QStringLiteral("org.kde.StatusNotifierItem-%1-1").arg(QCoreApplication::applicationPid());
    bus.registerService(service_);
    registerWithWatcher();
    followHost();
}

void TrayIcon::registerWithWatcher()
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!WatcherPresent(bus))
        return;
    QDBusMessage call = QDBusMessage::createMethodCall(kWatcher, kWatcherPath, kWatcher,
                                                       QStringLiteral("RegisterStatusNotifierItem"));
    call << service_;
    call.setAutoStartService(false);
    bus.asyncCall(call);  // the answer tells nothing we act on
}

void TrayIcon::followHost()
{
    // Asked without waiting: the agent's loop never stalls on a panel.
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!WatcherPresent(bus)) {
        useHelper(true);
        return;
    }
    auto* answer = new QDBusPendingCallWatcher(bus.asyncCall(HostQuestion(), 5000), this);
    connect(answer, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* call) {
        call->deleteLater();
        const QDBusMessage reply = call->reply();
        useHelper(!HostAnswer(reply));
    });
}

void TrayIcon::useHelper(bool wanted)
{
    if (!wanted || !shown_) {
        stopHelper();
        return;
    }
    if (xembedHelper_.isEmpty() || !X11Session() || !QFileInfo(xembedHelper_).isExecutable())
        return;
    if (!helper_) {
        helper_ = new QProcess(this);
        helper_->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        helper_->setStandardOutputFile(QProcess::nullDevice());
        // XEmbed is X11's: the helper uses Qt's X11 platform whatever the agent was told.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        helper_->setProcessEnvironment(env);
    }
    if (helper_->state() == QProcess::NotRunning)
        helper_->start(xembedHelper_, {service_});
}

void TrayIcon::stopHelper()
{
    if (!helper_ || helper_->state() == QProcess::NotRunning)
        return;
    helper_->terminate();
    if (!helper_->waitForFinished(2000))
        helper_->kill();
    helper_->waitForFinished(1000);
}

void TrayIcon::hide()
{
    if (!shown_)
        return;
    shown_ = false;
    stopHelper();
    QDBusConnection::sessionBus().unregisterService(service_);
}

void TrayIcon::popupMenu()
{
    if (shown_ && menu_)
        onMenuThread([this] {
            refreshTexts(true);
            menu_->requestPopup();
        });
}

bool TrayIcon::HostAvailable()
{
    return StatusNotifierHostPresent() || XEmbedTrayPresent();
}

}  // namespace quillet::platform
