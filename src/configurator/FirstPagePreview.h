#pragma once
// The cached picture of the first page, shown at once while the window's controls are built,
// and the picture taken after the first real paint for the next start.

#include <QImage>
#include <QString>

#include <memory>

class QPainter;

namespace quillet::configurator {

class ConfigMainDialog;
class FirstPageCache;

class FirstPagePreview {
public:
    explicit FirstPagePreview(ConfigMainDialog& dialog);
    ~FirstPagePreview();

    // Without a cache (tests and tools) nothing is shown and nothing is kept.
    void useCache(std::unique_ptr<FirstPageCache> cache);

    // Shows the cached picture for the window as it will open, when there is one, and waits
    // (briefly) until it is on the screen; input waits meanwhile.
    void show();
    // Paints the picture while it stands in for the window; false once the window paints itself.
    bool paint(QPainter& p);
    // The controls are built: the window paints itself from now on. True when a picture stood in.
    bool end();
    // After the window's first real paint: whether a picture is still to be kept, and keeping it.
    bool toStore() const { return toStore_; }
    void store();

private:
    ConfigMainDialog& dialog_;
    std::unique_ptr<FirstPageCache> cache_;
    QString key_;
    QImage picture_;
    bool painted_ = false;
    bool toStore_ = false;
};

}  // namespace quillet::configurator
