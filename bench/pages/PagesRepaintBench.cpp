// The main window's sensitivity and lighting pages with the default skin, offscreen: a stage
// report from the agent until its label row is repainted, and full repaints of each page.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTemporaryDir>

#include <memory>

#include "configurator/ConfigMainDialog.h"
#include "configurator/ControlIds.h"
#include "configurator/SensitivityPage.h"
#include "platform/window/ipc/WindowMessages.h"
#include "profile/ProfileStore.h"
#include "skin/picture/BitmapToRegion.h"
#include "skin/values/SkinPath.h"

using namespace quillet;
using namespace quillet::configurator;

namespace {

struct Scene {
    QTemporaryDir home;
    std::unique_ptr<ConfigMainDialog> dialog;

    Scene()
    {
        skin::SetSkinRoot(QUILLET_PROGRAM_BUILD_DIR);
        const std::string settings = home.filePath("Quillet").toStdString();
        StoreImage image;
        image.global.language = 1;
        SaveStore(settings, image);
        dialog = std::make_unique<ConfigMainDialog>(WorkingStores::Paths{
            settings, home.filePath("MacroSetting").toStdString(), home.filePath("BulletSetting").toStdString()});
        dialog->OnInitDialog();
        dialog->show();
        QCoreApplication::processEvents();
    }
    void showPage(int page)
    {
        dialog->SwitchPage(page);
        QCoreApplication::processEvents();
    }
};

Scene& TheScene()
{
    static Scene scene;
    return scene;
}

// MsgShowDpiStage as the agent sends it, until the window has painted what it invalidated
// (label row, slider, swatch area).
void BM_ShowDpiStageToPaintedLabels(benchmark::State& state)
{
    Scene& s = TheScene();
    s.showPage(ids::kSensitivityPage);
    int stage = 0;
    for (auto _ : state) {
        s.dialog->dispatch(ipc::MsgShowDpiStage, 0, stage);
        QCoreApplication::processEvents();
        stage = (stage + 1) % 7;
    }
}
BENCHMARK(BM_ShowDpiStageToPaintedLabels)->Unit(benchmark::kMillisecond);

void FullRepaint(benchmark::State& state, int page)
{
    Scene& s = TheScene();
    s.showPage(page);
    for (auto _ : state) s.dialog->repaint();
}
void BM_FullRepaintSensitivityPage(benchmark::State& state) { FullRepaint(state, ids::kSensitivityPage); }
void BM_FullRepaintLightingPage(benchmark::State& state) { FullRepaint(state, ids::kLightingPage); }
BENCHMARK(BM_FullRepaintSensitivityPage)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FullRepaintLightingPage)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    skin::SetErrorBoxHandler([](QWidget*, const QString&) {});
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
