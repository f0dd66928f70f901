#pragma once
// Decoded pictures shared between everything that shows them: a file is decoded once and the
// controls that use it hold the same pixels. Also the account of decoded picture memory:
// everything decoded here stays in the cache while anyone holds it, so the pictures held
// plus the decode in progress are kept within one budget.

#include <QHash>
#include <QImage>
#include <QSize>

#include <list>

#include "skin/picture/PictureFile.h"

namespace quillet::skin {

class PictureCache {
public:
    struct Key {
        PictureFileId file;
        int kind = 0;   // how the file is decoded (plain, premultiplied with floor)
        QSize target;   // decoded at this size; invalid for the picture's own size
        bool operator==(const Key& o) const { return file == o.file && kind == o.kind && target == o.target; }
    };

    // budget: decoded bytes held at most; idle: bytes kept for reuse that nothing else holds.
    PictureCache(qint64 budgetBytes, qint64 idleBytes);

    // The picture decoded for key, or null.
    QImage find(const Key& key);
    // Drops idle pictures, oldest first, until a decode of bytes fits the budget; false
    // when the pictures in use leave no room for it.
    bool makeRoom(qint64 bytes);
    void insert(const Key& key, const QImage& image);

    qint64 heldBytes() const { return held_; }
    qint64 budget() const { return budget_; }
    qint64 idleLimit() const { return idleLimit_; }
    void setLimits(qint64 budgetBytes, qint64 idleBytes);
    void clear();

private:
    struct Entry {
        Key key;
        QImage image;
        qint64 bytes = 0;
    };
    using List = std::list<Entry>;
    static bool Idle(const Entry& e) { return e.image.isDetached(); }
    void drop(List::iterator it);
    void trimIdle();

    qint64 budget_;
    qint64 idleLimit_;
    qint64 held_ = 0;
    List entries_;   // most recently used first
    QHash<Key, List::iterator> index_;
};

size_t qHash(const PictureCache::Key& key, size_t seed = 0);

}  // namespace quillet::skin
