#pragma once
// A flat menu of plain text items exported for panels (com.canonical.dbusmenu): they read its
// layout, tell it when it is about to open (the texts are then asked for afresh) and send the
// item the user clicked.

#include "desktop/tray/TrayBusTypes.h"

#include <QDBusAbstractAdaptor>
#include <QDBusMessage>

#include <functional>
#include <vector>

namespace quillet::platform {

class DBusMenuAdaptor : public QDBusAbstractAdaptor {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "com.canonical.dbusmenu")
    Q_PROPERTY(uint Version READ version)
    Q_PROPERTY(QString TextDirection READ textDirection)
    Q_PROPERTY(QString Status READ status)
    Q_PROPERTY(QStringList IconThemePath READ iconThemePath)
public:
    struct Callbacks {
        std::function<void()> aboutToShow;  // may call setLabels
        std::function<void(int id)> clicked;
    };

    // Items get the ids 1, 2, ... in the order of labels; 0 is the menu itself.
    DBusMenuAdaptor(QObject* exported, Callbacks callbacks);

    // Sets the item texts; a change is announced to the panels. Returns whether it changed.
    bool setLabels(const std::vector<QString>& labels);
    // Asks the panels to open the menu (as for a right click).
    void requestPopup();

    uint version() const { return 3; }
    QString textDirection() const { return QStringLiteral("ltr"); }
    QString status() const { return QStringLiteral("normal"); }
    QStringList iconThemePath() const { return {}; }

    // A label as the menu protocol carries it: '_' marks an access key, so a real one is doubled.
    static QString Escaped(const QString& label);
    static QString Unescaped(const QString& label);

public Q_SLOTS:
    uint GetLayout(int parentId, int recursionDepth, const QStringList& propertyNames,
                   quillet::platform::MenuLayoutItem& layout);
    QList<quillet::platform::MenuItemProperties> GetGroupProperties(const QList<int>& ids,
                                                                 const QStringList& propertyNames);
    QDBusVariant GetProperty(int id, const QString& name, const QDBusMessage& message);
    void Event(int id, const QString& eventId, const QDBusVariant& data, uint timestamp);
    QList<int> EventGroup(const QList<quillet::platform::MenuEvent>& events);
    bool AboutToShow(int id);
    QList<int> AboutToShowGroup(const QList<int>& ids, QList<int>& idErrors);

Q_SIGNALS:
    void ItemsPropertiesUpdated(const QList<quillet::platform::MenuItemProperties>& updatedProps,
                                const QList<quillet::platform::MenuItemPropertyNames>& removedProps);
    void LayoutUpdated(uint revision, int parent);
    void ItemActivationRequested(int id, uint timestamp);

private:
    static constexpr qsizetype kMaxUnknownIds = 64;
    static constexpr std::size_t kMaxEventsPerCall = 64;

    bool known(int id) const { return id >= 0 && id <= static_cast<int>(labels_.size()); }
    // The known ids among `ids`, each once, in their first order; the unknown ones (each once,
    // at most kMaxUnknownIds) are appended to `unknown`.
    std::vector<int> KnownOnce(const QList<int>& ids, QList<int>* unknown) const;
    QVariantMap properties(int id, const QStringList& names) const;
    MenuLayoutItem item(int id, bool withChildren, const QStringList& names) const;
    bool handleEvent(int id, const QString& eventId);

    Callbacks callbacks_;
    std::vector<QString> labels_;
    uint revision_ = 1;
};

}  // namespace quillet::platform
