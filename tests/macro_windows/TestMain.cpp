#include <QApplication>

#include <gtest/gtest.h>

#include "macro/windows/CDlgMacroSet.h"
#include "skin/picture/BitmapToRegion.h"
#include "skin/values/SkinFile.h"
#include "skin/values/SkinPath.h"

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // The default skin and the hook library as the programs find them.
    quillet::skin::SetSkinRoot(QUILLET_BINARY_DIR "/program");
    quillet::skin::SelectSkinLanguage(1);
    quillet::skin::SetErrorBoxHandler([](QWidget*, const QString&) {});
    quillet::macro::CDlgMacroSet::SetHookLibraryFolder(QUILLET_BINARY_DIR "/program");
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
