#pragma once
// The on-screen notice: a short desktop notification (freedesktop notifications over the session
// bus) that tells which profile and DPI stage the mouse now has. Each notice replaces the previous
// one, makes no sound, and never starts a notification service or waits for one.

#include "profile/ProfileSettings.h"

#include <QObject>
#include <QString>

#include <string>

namespace quillet::agent {

class OsdNotice : public QObject {
    Q_OBJECT
public:
    enum class Event { StageChanged, ProfileApplied, NotSwitched };

    explicit OsdNotice(QObject* parent = nullptr);

    // Shows the notice when the settings file's "Show_OSD" is not 0 (read afresh: the
    // configurator may have changed it). Returns at once; the bus delivers the notice later.
    // `why`: for NotSwitched, the reason.
    void ShowIfEnabled(const std::string& settingsPath, Event event, const ProfileSettings& profile, int slot,
                       const QString& why = QString());

    // The notice's two lines, e.g. "FPS" and "DPI stage 3 of 7: 2000 DPI".
    static QString Summary(const ProfileSettings& profile, int slot);
    static QString Body(Event event, const ProfileSettings& profile, const QString& why = QString());

private:
    void Send(const QString& summary, const QString& body);

    quint32 shownId_ = 0;     // the service's id of our last notice, replaced by the next
    bool inFlight_ = false;   // a notice waits for its id; a newer one waits for that
    bool queued_ = false;
    QString queuedSummary_;
    QString queuedBody_;
};

}  // namespace quillet::agent
