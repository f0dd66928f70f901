#pragma once
// Tells when hidraw nodes appear or vanish. With a udev daemon: its monitor (events come after
// udev has set up the node's access rights). Without one (containers): kernel uevents plus an
// inotify watch on /dev. Nothing polls: every source is a socket notifier.

#include <QObject>

#include <memory>

class QSocketNotifier;
class QTimer;
struct udev;
struct udev_monitor;

namespace quillet::platform {

class DeviceMonitor : public QObject {
    Q_OBJECT
public:
    // settleMs: the events of one plug-in (one per interface of the device) are reported once,
    // after no further event came for this long.
    static constexpr int kSettleMs = 150;
    explicit DeviceMonitor(int settleMs = kSettleMs, QObject* parent = nullptr);
    // Only the inotify watch, on `devFolder` (the fallback's part, on its own for tests).
    DeviceMonitor(const QString& devFolder, int settleMs, QObject* parent = nullptr);
    ~DeviceMonitor() override;

    // Which sources listen ("udev", "uevent+inotify", "none").
    QString sources() const;

    // A change seen elsewhere (a simulated device), merged with the others as one of them would
    // be. Safe to call from any thread.
    void noteChange();

Q_SIGNALS:
    void deviceChanged();

private:
    void onEvent();
    bool startUdev();
    bool startKernelUevents();
    bool startInotify(const QByteArray& folder);
    void makeSettleTimer(int settleMs);
    void readUdev();
    void readKernel();
    void readInotify();

    udev* udev_ = nullptr;
    udev_monitor* udevMonitor_ = nullptr;
    int ueventFd_ = -1;
    int inotifyFd_ = -1;
    QSocketNotifier* udevNotifier_ = nullptr;
    QSocketNotifier* ueventNotifier_ = nullptr;
    QSocketNotifier* inotifyNotifier_ = nullptr;
    QTimer* settle_ = nullptr;
};

}  // namespace quillet::platform
