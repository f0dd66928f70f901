// skin-painter: draws every picture of the default skin, or the program icon for the desktop.
//   skin-painter OUTPUT_FOLDER LAYOUT.ini [LAYOUT.ini ...]
//   skin-painter --icons OUTPUT_FOLDER      (OUTPUT_FOLDER/hicolor/NxN/apps/norvale-quillet.png)
#include <QDir>
#include <QGuiApplication>
#include <cstdio>

#include "ScenePainter.h"
#include "SkinPainter.h"

namespace {

// The sizes desktops ask the hicolor theme for: menus, panels, launchers, software centres.
int WriteDesktopIcons(const QString& root) {
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
        const QString dir = QStringLiteral("%1/hicolor/%2x%2/apps").arg(root).arg(size);
        if (!QDir().mkpath(dir) ||
            !quillet::skinpainter::ScenePainter::AppIcon(size).save(dir + "/norvale-quillet.png")) {
            std::fprintf(stderr, "skin-painter: cannot write %s\n", qPrintable(dir));
            return 1;
        }
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc == 3 && QByteArray(argv[1]) == "--icons") return WriteDesktopIcons(QString::fromLocal8Bit(argv[2]));
    if (argc < 3) {
        std::fprintf(stderr, "usage: skin-painter OUTPUT_FOLDER LAYOUT.ini [LAYOUT.ini ...]\n");
        return 2;
    }
    quillet::skinpainter::SkinPainter painter(QString::fromLocal8Bit(argv[1]));
    bool ok = true;
    for (int i = 2; i < argc; ++i) {
        const auto layout = quillet::skintools::SkinLayout::Load(argv[i]);
        if (!layout.Loaded()) {
            std::fprintf(stderr, "skin-painter: cannot read %s\n", argv[i]);
            return 1;
        }
        ok = painter.AddLayout(layout) && ok;
    }
    ok = ok && painter.WriteAll();
    for (const QString& e : painter.Errors()) std::fprintf(stderr, "skin-painter: %s\n", qPrintable(e));
    if (!ok) return 1;
    std::printf("skin-painter: %d pictures written\n", painter.FilesWritten());
    return 0;
}
