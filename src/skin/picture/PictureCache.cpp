#include "skin/picture/PictureCache.h"

#include <QHashFunctions>

namespace quillet::skin {

size_t qHash(const PictureCache::Key& key, size_t seed)
{
    const PictureFileId& f = key.file;
    return qHashMulti(seed, quint64(f.dev), quint64(f.ino), qint64(f.size), qint64(f.mtime.tv_sec),
                      qint64(f.mtime.tv_nsec), key.kind, key.target.width(), key.target.height());
}

PictureCache::PictureCache(qint64 budgetBytes, qint64 idleBytes) : budget_(budgetBytes), idleLimit_(idleBytes) {}

QImage PictureCache::find(const Key& key)
{
    const auto it = index_.constFind(key);
    if (it == index_.constEnd()) return {};
    entries_.splice(entries_.begin(), entries_, it.value());
    return it.value()->image;
}

bool PictureCache::makeRoom(qint64 bytes)
{
    if (bytes > budget_) return false;
    auto it = entries_.end();
    while (held_ + bytes > budget_ && it != entries_.begin()) {
        const auto older = std::prev(it);
        if (Idle(*older)) drop(older);
        else it = older;
    }
    return held_ + bytes <= budget_;
}

void PictureCache::insert(const Key& key, const QImage& image)
{
    if (image.isNull()) return;
    if (auto old = index_.find(key); old != index_.end()) drop(old.value());
    entries_.push_front(Entry{key, image, image.sizeInBytes()});
    index_.insert(key, entries_.begin());
    held_ += entries_.front().bytes;
    trimIdle();
}

void PictureCache::setLimits(qint64 budgetBytes, qint64 idleBytes)
{
    budget_ = budgetBytes;
    idleLimit_ = idleBytes;
    trimIdle();
}

void PictureCache::clear()
{
    entries_.clear();
    index_.clear();
    held_ = 0;
}

void PictureCache::drop(List::iterator it)
{
    held_ -= it->bytes;
    index_.remove(it->key);
    entries_.erase(it);
}

void PictureCache::trimIdle()
{
    // Keeps the most recently used idle pictures within the idle limit.
    qint64 idle = 0;
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (!Idle(*it)) {
            ++it;
            continue;
        }
        idle += it->bytes;
        if (idle <= idleLimit_) {
            ++it;
            continue;
        }
        idle -= it->bytes;
        auto next = std::next(it);
        drop(it);
        it = next;
    }
}

}  // namespace quillet::skin
