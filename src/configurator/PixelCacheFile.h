#pragma once
// A cache file of window-sized pictures kept between runs: a magic number, the key that names
// what the pictures show, their size, then the raw pixels of each. A file that is missing is
// made by the next store; whatever else stands at the path and is not a cache for this key and
// size (a damaged or foreign file, a pipe, a folder, a file far too large) is removed without
// blocking, so that the next store makes a good one.

#include <QImage>
#include <QString>

#include <vector>

namespace quillet::configurator {

class PixelCacheFile {
public:
    // The pictures' format in the file.
    static constexpr QImage::Format kFormat = QImage::Format_ARGB32_Premultiplied;

    PixelCacheFile(QString path, quint32 magic) : path_(std::move(path)), magic_(magic) {}

    // $XDG_CACHE_HOME/Norvale/Quillet (default ~/.cache/Norvale/Quillet).
    static QString DefaultFolder();

    // `count` pictures stored for exactly this key and size, else none.
    std::vector<QImage> load(const QString& key, const QSize& size, int count) const;
    // Pictures of one size in kFormat. Best effort: a folder that cannot be written leaves no
    // file and no message.
    void store(const QString& key, const std::vector<QImage>& pictures) const;

    const QString& path() const { return path_; }

private:
    std::vector<QImage> readFrom(int fd, const QString& key, const QSize& size, int count) const;

    QString path_;
    quint32 magic_;
};

}  // namespace quillet::configurator
