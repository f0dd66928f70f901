#pragma once
// Which program's window is in front, from whatever the desktop offers: one small source per
// desktop behind this interface, chosen at run time (FrontWindowSelection.h). Sources never
// poll: they report what the desktop tells them when it changes.

#include <QObject>
#include <QString>

namespace quillet::platform {

struct FrontWindowInfo {
    QString executable;   // base name of the window's process's executable (may be empty)
    QString instance;     // X11 WM_CLASS instance, or the Wayland app_id
    QString windowClass;  // X11 WM_CLASS class, or the Wayland app_id
    bool operator==(const FrontWindowInfo&) const = default;
};

class FrontWindowSource : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    ~FrontWindowSource() override = default;

    // Starts watching; false (with error() saying why) when the desktop cannot be reached.
    virtual bool start() = 0;
    QString error() const { return error_; }

Q_SIGNALS:
    // A window came to the front (an empty info: none, or one we know nothing of).
    void frontChanged(const quillet::platform::FrontWindowInfo& window);

protected:
    QString error_;
};

// The base name of a process's executable (/proc/PID/exe, else /proc/PID/comm); empty when
// the process is gone or not ours to see.
QString ExecutableOfProcess(qint64 pid);

}  // namespace quillet::platform
