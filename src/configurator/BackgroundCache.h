#pragma once
// The composed window background kept between runs: decoding the background, frame and mouse
// pictures costs most of the window's start, and the result only changes with those files,
// their skin values or the window size, which the key names. A cache file that is missing is
// made; one that is damaged, made for another key or no regular file is removed and made again.

#include <QImage>
#include <QString>

#include "configurator/PixelCacheFile.h"

namespace quillet::configurator {

class BackgroundCache {
public:
    // $XDG_CACHE_HOME/Norvale/Quillet (default ~/.cache/Norvale/Quillet).
    BackgroundCache();
    explicit BackgroundCache(QString folder);

    // Both pictures when a cache file was made for exactly this key and size.
    bool load(const QString& key, const QSize& size, QImage& base, QImage& composed) const;
    // Best effort: a folder that cannot be written leaves no file and no message.
    void store(const QString& key, const QImage& base, const QImage& composed) const;

    QString filePath() const { return file_.path(); }

private:
    PixelCacheFile file_;
};

}  // namespace quillet::configurator
