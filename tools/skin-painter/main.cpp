// skin-painter: draws every picture of the default skin.
//   skin-painter OUTPUT_FOLDER LAYOUT.ini [LAYOUT.ini ...]
#include <QGuiApplication>
#include <cstdio>

#include "SkinPainter.h"

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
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
