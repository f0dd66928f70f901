#include "desktop/tray/DBusMenuAdaptor.h"

#include <QDBusConnection>
#include <QDBusMessage>

#include <utility>

namespace quillet::platform {

DBusMenuAdaptor::DBusMenuAdaptor(QObject* exported, Callbacks callbacks)
    : QDBusAbstractAdaptor(exported), callbacks_(std::move(callbacks))
{
}

bool DBusMenuAdaptor::setLabels(const std::vector<QString>& labels)
{
    if (labels == labels_)
        return false;
    labels_ = labels;
    ++revision_;
    Q_EMIT LayoutUpdated(revision_, 0);
    return true;
}

void DBusMenuAdaptor::requestPopup()
{
    Q_EMIT ItemActivationRequested(0, 0);
}

QString DBusMenuAdaptor::Escaped(const QString& label)
{
    QString escaped = label;
    return escaped.replace(QLatin1Char('_'), QLatin1String("__"));
}

QString DBusMenuAdaptor::Unescaped(const QString& label)
{
    QString plain;
    for (qsizetype i = 0; i < label.size(); ++i) {
        if (label[i] == QLatin1Char('_') && i + 1 < label.size())
            ++i;  // "__" is one '_'; a single '_' only marks the next letter
        else if (label[i] == QLatin1Char('_'))
            continue;
        plain += label[i];
    }
    return plain;
}

QVariantMap DBusMenuAdaptor::properties(int id, const QStringList& names) const
{
    QVariantMap all;
    if (id == 0) {
        all.insert(QStringLiteral("children-display"), QStringLiteral("submenu"));
    } else if (known(id)) {
        all.insert(QStringLiteral("label"), Escaped(labels_[static_cast<std::size_t>(id - 1)]));
        all.insert(QStringLiteral("enabled"), true);
        all.insert(QStringLiteral("visible"), true);
    }
    if (names.isEmpty())
        return all;
    QVariantMap asked;
    for (const QString& name : names)
        if (all.contains(name))
            asked.insert(name, all.value(name));
    return asked;
}

MenuLayoutItem DBusMenuAdaptor::item(int id, int depth, const QStringList& names) const
{
    MenuLayoutItem layout{id, properties(id, names), {}};
    if (id == 0 && depth != 0)
        for (int child = 1; child <= static_cast<int>(labels_.size()); ++child)
            layout.children.append(item(child, depth - 1, names));
    return layout;
}

uint DBusMenuAdaptor::GetLayout(int parentId, int recursionDepth, const QStringList& propertyNames,
                                MenuLayoutItem& layout)
{
    layout = item(known(parentId) ? parentId : 0, recursionDepth, propertyNames);
    return revision_;
}

QList<MenuItemProperties> DBusMenuAdaptor::GetGroupProperties(const QList<int>& ids, const QStringList& propertyNames)
{
    MenuItemPropertiesList result;
    for (int id : ids)
        if (known(id))
            result.append({id, properties(id, propertyNames)});
    return result;
}

QDBusVariant DBusMenuAdaptor::GetProperty(int id, const QString& name, const QDBusMessage& message)
{
    const QVariant value = properties(id, {}).value(name);
    if (value.isValid())
        return QDBusVariant(value);
    // An empty variant cannot be sent: without this error the caller would wait for its timeout.
    message.setDelayedReply(true);
    QDBusConnection::sessionBus().send(message.createErrorReply(
        QDBusError::InvalidArgs, known(id) ? QStringLiteral("item %1 has no property %2").arg(id).arg(name)
                                           : QStringLiteral("no item %1").arg(id)));
    return {};
}

bool DBusMenuAdaptor::handleEvent(int id, const QString& eventId)
{
    if (!known(id))
        return false;
    if (eventId == QLatin1String("clicked") && id > 0 && callbacks_.clicked)
        callbacks_.clicked(id);
    else if (eventId == QLatin1String("opened") && id == 0 && callbacks_.aboutToShow)
        callbacks_.aboutToShow();
    return true;
}

void DBusMenuAdaptor::Event(int id, const QString& eventId, const QDBusVariant&, uint)
{
    handleEvent(id, eventId);
}

QList<int> DBusMenuAdaptor::EventGroup(const QList<MenuEvent>& events)
{
    QList<int> errors;
    for (const MenuEvent& event : events)
        if (!handleEvent(event.id, event.eventId))
            errors.append(event.id);
    return errors;
}

bool DBusMenuAdaptor::AboutToShow(int id)
{
    if (id != 0 || !callbacks_.aboutToShow)
        return false;
    const uint before = revision_;
    callbacks_.aboutToShow();
    return revision_ != before;
}

QList<int> DBusMenuAdaptor::AboutToShowGroup(const QList<int>& ids, QList<int>& idErrors)
{
    QList<int> updates;
    for (int id : ids) {
        if (!known(id))
            idErrors.append(id);
        else if (AboutToShow(id))
            updates.append(id);
    }
    return updates;
}

}  // namespace quillet::platform
