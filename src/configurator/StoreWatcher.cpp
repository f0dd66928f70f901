#include "configurator/StoreWatcher.h"

#include <sys/stat.h>

#include <QFileInfo>

namespace quillet::configurator {

namespace {
constexpr int kSettleMs = 100;
}

StoreWatcher::StoreWatcher(const std::array<std::string, 3>& paths, std::function<void(int)> changed)
    : paths_(paths), changed_(std::move(changed)), settle_(this)
{
    settle_.setSingleShot(true);
    settle_.setInterval(kSettleMs);
    connect(&settle_, &QTimer::timeout, this, [this] { tell(); });
    connect(&watcher_, &QFileSystemWatcher::fileChanged, this, [this] { settle_.start(); });
    connect(&watcher_, &QFileSystemWatcher::directoryChanged, this, [this] { settle_.start(); });
    rememberAll();
    watch();
}

StoreWatcher::Stamp StoreWatcher::stampOf(const std::string& path)
{
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return {};
    return {true, qint64(st.st_size), qint64(st.st_mtim.tv_sec) * 1'000'000'000 + st.st_mtim.tv_nsec,
            qint64(st.st_ino), qint64(st.st_ctim.tv_sec) * 1'000'000'000 + st.st_ctim.tv_nsec};
}

void StoreWatcher::rememberAll()
{
    for (std::size_t i = 0; i < paths_.size(); ++i) known_[i] = stampOf(paths_[i]);
}

void StoreWatcher::watch()
{
    // A replaced or new file is a new inode: watch it again, and the folders for files that
    // come and go.
    QStringList wanted;
    for (const std::string& p : paths_) {
        const QString path = QString::fromStdString(p);
        if (QFileInfo::exists(path)) wanted << path;
        const QString folder = QFileInfo(path).absolutePath();
        if (QFileInfo(folder).isDir() && !wanted.contains(folder)) wanted << folder;
    }
    const QStringList files = watcher_.files(), dirs = watcher_.directories();
    if (!files.isEmpty()) watcher_.removePaths(files);
    if (!dirs.isEmpty()) watcher_.removePaths(dirs);
    if (!wanted.isEmpty()) watcher_.addPaths(wanted);
}

void StoreWatcher::resume()
{
    if (held_) QTimer::singleShot(0, this, [this] { tell(); });
}

void StoreWatcher::tell()
{
    watch();
    std::array<Stamp, 3> now;
    int files = 0;
    for (std::size_t i = 0; i < paths_.size(); ++i) {
        now[i] = stampOf(paths_[i]);
        if (now[i] != known_[i]) files |= 1 << i;
    }
    if (!files) return;   // another file of the folder
    held_ = busy_ && busy_();
    if (held_) return;
    known_ = now;
    changed_(files);
}

}  // namespace quillet::configurator
