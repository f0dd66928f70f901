#pragma once
// A picture of the whole window as it first appeared, kept between runs: shown at the next
// start while the controls are built behind it, so the window appears as soon as Qt is up.
// The key names everything the picture shows (see FirstPageKey); a cache file that is missing,
// damaged or made for another key is not used (and a bad one is removed and made again), so a
// changed page is never shown from it.

#include <QImage>
#include <QString>

#include "configurator/PixelCacheFile.h"

namespace quillet::configurator {

class FirstPageCache {
public:
    // $XDG_CACHE_HOME/Norvale/Quillet (default ~/.cache/Norvale/Quillet).
    FirstPageCache();
    explicit FirstPageCache(QString folder);

    // The picture stored for exactly this key and size, else a null picture.
    QImage load(const QString& key, const QSize& size) const;
    // Best effort: a folder that cannot be written leaves no file and no message.
    void store(const QString& key, const QImage& page) const;

    QString filePath() const { return file_.path(); }

private:
    PixelCacheFile file_;
};

}  // namespace quillet::configurator
