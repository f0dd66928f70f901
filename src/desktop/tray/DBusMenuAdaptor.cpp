#include "desktop/tray/DBusMenuAdaptor.h"

#include <QDBusConnection>
#include <QDBusMessage>

#include <QSet>

#include <set>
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

MenuLayoutItem DBusMenuAdaptor::item(int id, bool withChildren, const QStringList& names) const
{
    MenuLayoutItem layout{id, properties(id, names), {}};
    // The menu is flat: the items have no children, whatever depth was asked for.
    if (id == 0 && withChildren)
        for (int child = 1; child <= static_cast<int>(labels_.size()); ++child)
            layout.children.append(item(child, false, names));
    return layout;
}

std::vector<int> DBusMenuAdaptor::KnownOnce(const QList<int>& ids, QList<int>* unknown) const
{
    // A caller may send millions of ids, or one id many times: each item is answered (and
    // acted on) once, and only so many unknown ids are named back.
    std::vector<bool> seen(labels_.size() + 1, false);
    std::vector<int> items;
    QSet<int> named;
    for (int id : ids) {
        if (known(id)) {
            if (!seen[static_cast<std::size_t>(id)]) {
                seen[static_cast<std::size_t>(id)] = true;
                items.push_back(id);
            }
        } else if (unknown && named.size() < kMaxUnknownIds && !named.contains(id)) {
            named.insert(id);
            unknown->append(id);
        }
    }
    return items;
}

uint DBusMenuAdaptor::GetLayout(int parentId, int recursionDepth, const QStringList& propertyNames,
                                MenuLayoutItem& layout)
{
    layout = item(known(parentId) ? parentId : 0, recursionDepth != 0, propertyNames);
    return revision_;
}

QList<MenuItemProperties> DBusMenuAdaptor::GetGroupProperties(const QList<int>& ids, const QStringList& propertyNames)
{
    MenuItemPropertiesList result;
    for (int id : KnownOnce(ids, nullptr))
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
    QList<int> ids;
    ids.reserve(events.size());
    for (const MenuEvent& event : events)
        ids.append(event.id);
    QList<int> errors;
    KnownOnce(ids, &errors);
    // Each kind of event once per item, however often it was sent.
    std::set<std::pair<int, QString>> done;
    for (const MenuEvent& event : events)
        if (known(event.id) && done.size() < kMaxEventsPerCall && done.emplace(event.id, event.eventId).second)
            handleEvent(event.id, event.eventId);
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
    for (int id : KnownOnce(ids, &idErrors))
        if (AboutToShow(id))
            updates.append(id);
    return updates;
}

}  // namespace quillet::platform
