#pragma once
// What the window shows when it opens, as one key for FirstPageCache: the program itself, the
// settings, macro and pattern files (profiles, names, language, the lists), the skin folder and
// language files, the profile pictures, the composed background's key, the window size, the
// screen's pixel ratio, the font and the locale. Any change there gives another key.

#include <QSize>
#include <QString>

namespace quillet::configurator {

class WorkingStores;

QString FirstPageKey(const WorkingStores& image, const QSize& size, const QString& backgroundKey);

}  // namespace quillet::configurator
