#pragma once
// A stand-in for the desktop's notification service on the test's private bus: it records
// every Notify call and answers with ids as a real service does.

#include <QObject>
#include <QStringList>
#include <QVariantMap>

#include <vector>

struct Notice {
    QString appName;
    quint32 replacesId;
    QString icon;
    QString summary;
    QString body;
    QVariantMap hints;
    int timeoutMs;
};

class NotificationServer : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")
public:
    // Owns org.freedesktop.Notifications on the session bus; false when it cannot.
    bool Register();
    void Unregister();
    const std::vector<Notice>& Received() const { return received_; }

public slots:
    quint32 Notify(const QString& appName, quint32 replacesId, const QString& appIcon, const QString& summary,
                   const QString& body, const QStringList& actions, const QVariantMap& hints, int expireTimeout);
    QStringList GetCapabilities();
    QString GetServerInformation(QString& vendor, QString& version, QString& specVersion);

private:
    std::vector<Notice> received_;
    quint32 nextId_ = 41;
};
