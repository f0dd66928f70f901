#include "platform/deviceio/devnotify/DeviceMonitor.h"

#include "platform/deviceio/devnotify/Uevent.h"

#include <QSocketNotifier>
#include <QTimer>

#include <libudev.h>
#include <linux/netlink.h>
#include <sys/inotify.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>

namespace quillet::platform {

DeviceMonitor::DeviceMonitor(int settleMs, QObject* parent) : QObject(parent)
{
    makeSettleTimer(settleMs);
    struct stat st {};
    const bool udevDaemon = ::stat("/run/udev/control", &st) == 0;
    if (udevDaemon && startUdev())
        return;
    startKernelUevents();
    startInotify("/dev");
}

DeviceMonitor::DeviceMonitor(const QString& devFolder, int settleMs, QObject* parent) : QObject(parent)
{
    makeSettleTimer(settleMs);
    startInotify(devFolder.toLocal8Bit());
}

void DeviceMonitor::makeSettleTimer(int settleMs)
{
    settle_ = new QTimer(this);
    settle_->setSingleShot(true);
    settle_->setInterval(settleMs);
    connect(settle_, &QTimer::timeout, this, &DeviceMonitor::deviceChanged);
}

DeviceMonitor::~DeviceMonitor()
{
    if (udevMonitor_)
        udev_monitor_unref(udevMonitor_);
    if (udev_)
        udev_unref(udev_);
    if (ueventFd_ >= 0)
        ::close(ueventFd_);
    if (inotifyFd_ >= 0)
        ::close(inotifyFd_);
}

QString DeviceMonitor::sources() const
{
    if (udevMonitor_)
        return QStringLiteral("udev");
    QStringList list;
    if (ueventFd_ >= 0)
        list << QStringLiteral("uevent");
    if (inotifyFd_ >= 0)
        list << QStringLiteral("inotify");
    return list.isEmpty() ? QStringLiteral("none") : list.join('+');
}

void DeviceMonitor::onEvent()
{
    settle_->start();
}

void DeviceMonitor::noteChange()
{
    QMetaObject::invokeMethod(this, [this] { onEvent(); }, Qt::QueuedConnection);
}

bool DeviceMonitor::startUdev()
{
    udev_ = udev_new();
    if (!udev_)
        return false;
    udevMonitor_ = udev_monitor_new_from_netlink(udev_, "udev");
    if (!udevMonitor_ || udev_monitor_filter_add_match_subsystem_devtype(udevMonitor_, "hidraw", nullptr) < 0 ||
        udev_monitor_enable_receiving(udevMonitor_) < 0) {
        if (udevMonitor_)
            udev_monitor_unref(udevMonitor_);
        udevMonitor_ = nullptr;
        udev_unref(udev_);
        udev_ = nullptr;
        return false;
    }
    udevNotifier_ = new QSocketNotifier(udev_monitor_get_fd(udevMonitor_), QSocketNotifier::Read, this);
    connect(udevNotifier_, &QSocketNotifier::activated, this, &DeviceMonitor::readUdev);
    return true;
}

void DeviceMonitor::readUdev()
{
    // The filter already dropped everything but hidraw.
    while (udev_device* device = udev_monitor_receive_device(udevMonitor_)) {
        udev_device_unref(device);
        onEvent();
    }
}

bool DeviceMonitor::startKernelUevents()
{
    ueventFd_ = ::socket(AF_NETLINK, SOCK_DGRAM | SOCK_CLOEXEC | SOCK_NONBLOCK, NETLINK_KOBJECT_UEVENT);
    if (ueventFd_ < 0)
        return false;
    sockaddr_nl addr {};
    addr.nl_family = AF_NETLINK;
    addr.nl_groups = 1;  // the kernel's own events
    if (::bind(ueventFd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
        ::close(ueventFd_);
        ueventFd_ = -1;
        return false;
    }
    ueventNotifier_ = new QSocketNotifier(ueventFd_, QSocketNotifier::Read, this);
    connect(ueventNotifier_, &QSocketNotifier::activated, this, &DeviceMonitor::readKernel);
    return true;
}

void DeviceMonitor::readKernel()
{
    char buffer[8192];
    for (;;) {
        sockaddr_nl from {};
        iovec iov{buffer, sizeof buffer};
        msghdr msg {};
        msg.msg_name = &from;
        msg.msg_namelen = sizeof from;
        msg.msg_iov = &iov;
        msg.msg_iovlen = 1;
        const ssize_t n = ::recvmsg(ueventFd_, &msg, 0);
        if (n <= 0)
            return;
        if (from.nl_pid != 0)  // only the kernel speaks on this group
            continue;
        Uevent event;
        if (ParseKernelUevent(buffer, static_cast<std::size_t>(n), event) && IsHidrawNodeEvent(event))
            onEvent();
    }
}

bool DeviceMonitor::startInotify(const QByteArray& folder)
{
    inotifyFd_ = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (inotifyFd_ < 0)
        return false;
    // IN_ATTRIB: a node whose access rights are set up after it appeared.
    if (::inotify_add_watch(inotifyFd_, folder.constData(), IN_CREATE | IN_DELETE | IN_ATTRIB) < 0) {
        ::close(inotifyFd_);
        inotifyFd_ = -1;
        return false;
    }
    inotifyNotifier_ = new QSocketNotifier(inotifyFd_, QSocketNotifier::Read, this);
    connect(inotifyNotifier_, &QSocketNotifier::activated, this, &DeviceMonitor::readInotify);
    return true;
}

void DeviceMonitor::readInotify()
{
    alignas(inotify_event) char buffer[4096];
    for (;;) {
        const ssize_t n = ::read(inotifyFd_, buffer, sizeof buffer);
        if (n <= 0)
            return;
        for (ssize_t pos = 0; pos + static_cast<ssize_t>(sizeof(inotify_event)) <= n;) {
            const auto* event = reinterpret_cast<const inotify_event*>(buffer + pos);
            if (event->len > 0 && IsHidrawNodeName(std::string_view(event->name, ::strnlen(event->name, event->len))))
                onEvent();
            pos += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
        }
    }
}

}  // namespace quillet::platform
