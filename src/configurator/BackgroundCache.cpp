#include "configurator/BackgroundCache.h"

#include <utility>

namespace quillet::configurator {

namespace {
constexpr quint32 kMagic = 0x51424731;   // "QBG1"
}

BackgroundCache::BackgroundCache() : BackgroundCache(PixelCacheFile::DefaultFolder()) {}

BackgroundCache::BackgroundCache(QString folder)
    : file_(std::move(folder) + QStringLiteral("/main-background.cache"), kMagic)
{
}

bool BackgroundCache::load(const QString& key, const QSize& size, QImage& base, QImage& composed) const
{
    std::vector<QImage> pictures = file_.load(key, size, 2);
    if (pictures.size() != 2) return false;
    base = std::move(pictures[0]);
    composed = std::move(pictures[1]);
    return true;
}

void BackgroundCache::store(const QString& key, const QImage& base, const QImage& composed) const
{
    file_.store(key, {base, composed});
}

}  // namespace quillet::configurator
