#include "GalleryShots.h"

#include <QApplication>
#include <QDir>
#include <QTimer>

#include <cstdio>

#include "SkinGallery.h"
#include "skin/controls/CTipDlg.h"
#include "dialogs/CWarnDlg.h"
#include "platform/window/messages/Messages.h"
#include "skin/controls/CBtnMenu.h"
#include "skin/controls/CRename.h"
#include "skin/picture/BitmapToRegion.h"
#include "skin/values/SkinFile.h"

namespace quillet::gallery {

namespace {

bool Save(const QWidget* w, const QString& folder, const char* name)
{
    const QString path = folder + "/" + name + ".png";
    const bool ok = const_cast<QWidget*>(w)->grab().save(path);
    std::fprintf(ok ? stdout : stderr, "%s %s\n", ok ? "wrote" : "could not write", qPrintable(path));
    return ok;
}

int WriteShots(const QString& folder)
{
    if (!QDir().mkpath(folder)) {
        std::fprintf(stderr, "skin-gallery: cannot create %s\n", qPrintable(folder));
        return 1;
    }
    // Headless: no message box may wait for a click.
    skin::SetErrorBoxHandler([](QWidget*, const QString& text) {
        std::fprintf(stderr, "skin-gallery: %s (a window shape could not be set)\n", qPrintable(text));
    });
    SkinGallery gallery;
    gallery.show();
    QCoreApplication::processEvents();
    bool ok = Save(&gallery, folder, "gallery");

    skin::CBtnMenu* menu = gallery.openMenu();
    menu->openSubMenuFor(8);
    QCoreApplication::processEvents();
    ok &= Save(menu, folder, "menu");
    if (menu->openSubMenu()) ok &= Save(menu->openSubMenu(), folder, "submenu");
    gallery.closeMenu();

    for (int n : {11, 19}) {
        dialogs::CWarnDlg warn(&gallery, n);
        warn.show();
        QCoreApplication::processEvents();
        ok &= Save(&warn, folder, n == 11 ? "warning-11" : "warning-19");
    }
    ok &= Save(gallery.showTip(), folder, "tip");
    gallery.openRename();
    QCoreApplication::processEvents();
    ok &= Save(&gallery, folder, "inline-edit");
    return ok ? 0 : 1;
}

}  // namespace

int RunGallery(int argc, char** argv)
{
    QString pngFolder;
    for (int i = 1; i < argc; ++i) {
        if (QByteArray(argv[i]) == "--png" && i + 1 < argc) pngFolder = QString::fromLocal8Bit(argv[++i]);
        else {
            std::fprintf(stderr, "usage: skin-gallery [--png FOLDER]\n");
            return 2;
        }
    }
    if (!pngFolder.isEmpty() && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") &&
        qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    skin::SelectSkinLanguage(1);
    if (!pngFolder.isEmpty()) return WriteShots(pngFolder);
    SkinGallery gallery;
    gallery.show();
    return app.exec();
}

}  // namespace quillet::gallery
