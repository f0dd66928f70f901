#pragma once
// Reports when the user's own session is locked or unlocked, as the change kinds the agent
// knows: 7 (locked) and 8 (unlocked).
//
// Sources: logind's LockedHint property and Lock/Unlock signals of our session (system bus), and
// the screen saver's ActiveChanged signal (session bus). Each change is reported once, whichever
// source told it first. No bus: nothing is reported.

#include <QObject>
#include <QString>
#include <QVariantMap>

namespace quillet::platform {

class SessionWatcher : public QObject {
    Q_OBJECT
public:
    static constexpr int kSessionLock = 7;
    static constexpr int kSessionUnlock = 8;

    explicit SessionWatcher(QObject* parent = nullptr);

    // Whether at least one source is listening.
    bool registered() const { return logind_ || screenSaver_; }
    // logind's object path of our session, empty without logind.
    const QString& sessionPath() const { return sessionPath_; }

Q_SIGNALS:
    void sessionChanged(int kind);

private Q_SLOTS:
    void onLock();
    void onUnlock();
    void onPropertiesChanged(const QString& interface, const QVariantMap& changed, const QStringList& invalidated);
    void onScreenSaverActive(bool active);

private:
    void setLocked(bool locked);

    QString sessionPath_;
    bool logind_ = false;
    bool screenSaver_ = false;
    bool locked_ = false;
};

}  // namespace quillet::platform
