#include "configurator/FirstPageCache.h"

#include <utility>

namespace quillet::configurator {

namespace {
constexpr quint32 kMagic = 0x51465031;   // "QFP1"
}

FirstPageCache::FirstPageCache() : FirstPageCache(PixelCacheFile::DefaultFolder()) {}

FirstPageCache::FirstPageCache(QString folder)
    : file_(std::move(folder) + QStringLiteral("/first-page.cache"), kMagic)
{
}

QImage FirstPageCache::load(const QString& key, const QSize& size) const
{
    std::vector<QImage> pictures = file_.load(key, size, 1);
    return pictures.empty() ? QImage() : std::move(pictures.front());
}

void FirstPageCache::store(const QString& key, const QImage& page) const
{
    if (page.isNull()) return;
    file_.store(key, {page.convertToFormat(PixelCacheFile::kFormat)});
}

}  // namespace quillet::configurator
