// skin-preview: renders every configurator window from the skin-and-language files, with
// and without each layout rectangle outlined and labelled, plus a sheet of all button
// picture sets in their states.
//   skin-preview PROGRAM_FOLDER OUTPUT_FOLDER
// PROGRAM_FOLDER holds Lan/ and skins/ (the build's program folder).
#include <QDir>
#include <QGuiApplication>
#include <cstdio>

#include "SkinLayout.h"
#include "WindowPreviews.h"

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: skin-preview PROGRAM_FOLDER OUTPUT_FOLDER\n");
        return 2;
    }
    const QString root = QString::fromLocal8Bit(argv[1]);
    const QString out = QString::fromLocal8Bit(argv[2]);
    QDir().mkpath(out);
    int written = 0;
    for (const char* lang : {"En", "Cs"}) {
        const std::string path = root.toStdString() + "/Lan/skin_" + lang + ".ini";
        const auto layout = quillet::skintools::SkinLayout::Load(path);
        if (!layout.Loaded()) {
            std::fprintf(stderr, "skin-preview: cannot read %s\n", path.c_str());
            return 1;
        }
        for (const auto& image : quillet::skinpreview::RenderAllWindows(layout, root)) {
            const QString base = QString("%1/%2-%3").arg(out, image.name, lang);
            if (!image.clean.save(base + ".png") || !image.keys.save(base + "-keys.png")) {
                std::fprintf(stderr, "skin-preview: cannot write %s\n", qPrintable(base));
                return 1;
            }
            written += 2;
        }
        if (QString(lang) == "En") {
            if (!quillet::skinpreview::RenderButtonSets(layout, root).save(out + "/button-sets.png")) return 1;
            ++written;
        }
    }
    std::printf("skin-preview: %d pictures in %s\n", written, qPrintable(out));
    return 0;
}
