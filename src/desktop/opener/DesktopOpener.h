#pragma once
// Opens a file with the program the desktop chooses for its type (xdg-open), without waiting.

#include <QObject>
#include <QString>

#include <functional>

namespace quillet::configurator {

class DesktopOpener {
public:
    // `failed` runs (on context's thread, and not once context is gone) when there is no
    // opener or the opener found no program for the file; its messages go nowhere.
    static void Open(const QString& file, QObject* context, std::function<void()> failed);
};

}  // namespace quillet::configurator
