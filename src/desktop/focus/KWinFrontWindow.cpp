#include "desktop/focus/KWinFrontWindow.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusReply>
#include <QDBusMessage>
#include <QCoreApplication>
#include <QFile>


namespace quillet::platform {

namespace {

const QString kService = QStringLiteral("org.kde.KWin");
const QString kScriptingPath = QStringLiteral("/Scripting");
const QString kScriptingInterface = QStringLiteral("org.kde.kwin.Scripting");

// KWin reads the script from a file: only a folder of the user's own will do (a shared one
// would let another user put a file of theirs in its place).
QString RuntimeFolder()
{
    return QString::fromLocal8Bit(qgetenv("XDG_RUNTIME_DIR"));
}

}  // namespace

KWinFrontWindow::KWinFrontWindow(QObject* parent) : FrontWindowSource(parent) {}

KWinFrontWindow::~KWinFrontWindow()
{
    if (loaded_)
        callScripting(QStringLiteral("unloadScript"), {QString::fromLatin1(kPluginName)});
    if (!scriptPath_.isEmpty())
        QFile::remove(scriptPath_);
}

QString KWinFrontWindow::Script(const QString& service)
{
    // Plasma 6 names them activeWindow/windowActivated, Plasma 5 activeClient/clientActivated.
    return QStringLiteral(
               "function report(w) {\n"
               "    callDBus(\"%1\", \"%2\", \"org.norvale.Quillet.FrontWindow\", \"Activated\",\n"
               "             w ? String(w.resourceClass) : \"\", w ? String(w.resourceName) : \"\",\n"
               "             w ? String(w.pid) : \"0\");\n"
               "}\n"
               "(workspace.windowActivated || workspace.clientActivated).connect(report);\n"
               "report(workspace.activeWindow || workspace.activeClient);\n")
        .arg(service, QString::fromLatin1(kObjectPath));
}

bool KWinFrontWindow::callScripting(const QString& method, const QVariantList& args, QVariant* result)
{
    QDBusMessage call = QDBusMessage::createMethodCall(kService, kScriptingPath, kScriptingInterface, method);
    call.setArguments(args);
    const QDBusMessage reply = QDBusConnection::sessionBus().call(call, QDBus::Block, 3000);
    if (reply.type() != QDBusMessage::ReplyMessage) {
        error_ = QStringLiteral("KWin's scripting interface refused %1: %2").arg(method, reply.errorMessage());
        return false;
    }
    if (result && !reply.arguments().isEmpty())
        *result = reply.arguments().constFirst();
    return true;
}

bool KWinFrontWindow::start()
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        error_ = QStringLiteral("no session bus");
        return false;
    }
    if (!bus.registerObject(QString::fromLatin1(kObjectPath), this, QDBusConnection::ExportScriptableSlots)) {
        error_ = QStringLiteral("cannot serve %1 on the session bus").arg(QString::fromLatin1(kObjectPath));
        return false;
    }
    // The script calls back our unique name: a well-known name is not always reachable from it.
    if (RuntimeFolder().isEmpty()) {
        error_ = QStringLiteral("no runtime folder (XDG_RUNTIME_DIR) for the KWin script");
        return false;
    }
    scriptPath_ = RuntimeFolder() + QStringLiteral("/norvale-quillet-front-window-%1.js").arg(QCoreApplication::applicationPid());
    // A new file of our own: one left under this name (or a link) is removed, never written through.
    QFile::remove(scriptPath_);
    QFile file(scriptPath_);
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly) ||
        !file.setPermissions(QFile::ReadOwner | QFile::WriteOwner) ||
        file.write(Script(bus.baseService()).toUtf8()) < 0 || !file.flush()) {
        error_ = QStringLiteral("cannot write the KWin script %1").arg(scriptPath_);
        return false;
    }
    file.close();
    const QString plugin = QString::fromLatin1(kPluginName);
    // One left by an agent that ended without unloading it calls back a name that is gone.
    QVariant loaded;
    if (callScripting(QStringLiteral("isScriptLoaded"), {plugin}, &loaded) && loaded.toBool())
        callScripting(QStringLiteral("unloadScript"), {plugin});
    QVariant id;
    if (!callScripting(QStringLiteral("loadScript"), {scriptPath_, plugin}, &id))
        return false;
    if (id.toInt() < 0) {
        error_ = QStringLiteral("KWin did not load the script");
        return false;
    }
    loaded_ = true;
    return callScripting(QStringLiteral("start"), {});
}

void KWinFrontWindow::Activated(const QString& resourceClass, const QString& resourceName, const QString& pid)
{
    if (calledFromDBus()) {
        const QString sender = message().service();
        if (sender != kwinOwner_) {
            const QDBusReply<QString> owner = connection().interface()->serviceOwner(kService);
            kwinOwner_ = owner.isValid() ? owner.value() : QString();
            if (sender != kwinOwner_)
                return;
        }
    }
    FrontWindowInfo info;
    info.executable = ExecutableOfProcess(pid.toLongLong());
    info.instance = resourceName;
    info.windowClass = resourceClass;
    Q_EMIT frontChanged(info);
}

}  // namespace quillet::platform
