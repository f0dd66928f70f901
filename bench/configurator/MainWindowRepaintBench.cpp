// A full repaint of the configurator's main window on each page, with the default skin, on
// the offscreen platform.

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include "configurator/ConfigMainDialog.h"
#include "configurator/ControlIds.h"
#include "skin/values/SkinPath.h"

using namespace quillet::configurator;

namespace {

QApplication& App()
{
    static int argc = 1;
    static char name[] = "main_window_repaint_bench";
    static char* argv[] = {name, nullptr};
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication app(argc, argv);
    return app;
}

struct Window {
    QTemporaryDir dir;
    std::unique_ptr<ConfigMainDialog> dialog;
    Window()
    {
        App();
        quillet::skin::SetSkinRoot(QUILLET_PROGRAM_BUILD_DIR);
        const std::string d = dir.path().toStdString();
        dialog = std::make_unique<ConfigMainDialog>(WorkingStores::Paths{d + "/Quillet", d + "/MacroSetting", d + "/BulletSetting"});
        dialog->OnInitDialog();
        dialog->show();
        QCoreApplication::processEvents();
    }
};

Window& TheWindow()
{
    static Window w;
    return w;
}

// The window painted into its backing store, as an expose of the whole window does.
void BM_FullRepaint(benchmark::State& state)
{
    ConfigMainDialog& d = *TheWindow().dialog;
    d.SwitchPage(int(state.range(0)));
    for (auto _ : state) d.repaint();
    d.SwitchPage(ids::kButtonsPage);
}
BENCHMARK(BM_FullRepaint)->Arg(ids::kButtonsPage)->Arg(ids::kSensitivityPage)->Arg(ids::kLightingPage)
    ->Unit(benchmark::kMillisecond);

// Window and controls rendered into one picture.
void BM_RenderToImage(benchmark::State& state)
{
    ConfigMainDialog& d = *TheWindow().dialog;
    QImage image(d.size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        QPainter p(&image);
        d.render(&p);
    }
}
BENCHMARK(BM_RenderToImage)->Unit(benchmark::kMillisecond);

}  // namespace
