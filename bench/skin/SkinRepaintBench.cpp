// Full repaint of a window with 40 skinned controls (32 picture buttons with labels and
// icons, 4 sliders, a list, an edit, a scroll bar and a colour swatch), the way a page of
// the configurator is drawn; and the cost of laying such a page out.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QPainter>
#include <QTemporaryDir>

#include "platform/window/messages/MessageWindow.h"
#include "skin/controls/CClrEdit.h"
#include "skin/controls/CColorBtn2.h"
#include "skin/controls/CListBoxEx.h"
#include "skin/controls/CPngHSliderBar.h"
#include "skin/controls/CSkinScrollBar.h"
#include "skin/controls/SkinButtonFactory.h"
#include "skin/picture/BitmapToRegion.h"
#include "skin/picture/Picture.h"
#include "skin/picture/SkinDraw.h"
#include "skin/values/SkinFile.h"
#include "skin/values/SkinPath.h"

using namespace quillet::skin;

namespace {

QImage Gradient(int w, int h, QColor a, QColor b, int alpha = 255)
{
    QImage img(w, h, QImage::Format_ARGB32);
    QPainter p(&img);
    QLinearGradient g(0, 0, 0, h);
    g.setColorAt(0, a);
    g.setColorAt(1, b);
    p.fillRect(img.rect(), g);
    p.end();
    if (alpha < 255)
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                QColor c = img.pixelColor(x, y);
                c.setAlpha(alpha);
                img.setPixelColor(x, y, c);
            }
    return img;
}

class Page : public quillet::window::MessageWindow {
public:
    explicit Page(const QImage& bg) : background_(bg) { setAttribute(Qt::WA_OpaquePaintEvent); }
protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.drawImage(0, 0, background_);
    }
private:
    QImage background_;
};

struct Scene {
    QTemporaryDir dir;
    std::unique_ptr<Page> page;
    std::vector<std::unique_ptr<CPngHSliderBar>> sliders;

    Scene()
    {
        QDir root(dir.path());
        root.mkpath("Lan");
        root.mkpath("skins");
        QString ini = "[GLOBAL]\nFONT=DejaVu Sans\n[MAIN]\n";
        const char* states[] = {"normal", "over", "down", "disable"};
        for (int i = 0; i < 4; ++i) {
            Gradient(170, 36, QColor(40 + 20 * i, 40, 50), QColor(20, 20, 30), 230)
                .save(dir.path() + QString("/skins/btnPng_%1.png").arg(states[i]));
            if (i < 3) Gradient(16, 16, Qt::white, Qt::gray, 200).save(dir.path() + QString("/skins/Tab_%1.png").arg(states[i]));
        }
        QImage tipMask(48, 40, QImage::Format_RGB32);
        tipMask.fill(Qt::black);
        tipMask.save(dir.path() + "/skins/tip.bmp");
        Gradient(740, 24, QColor(10, 10, 10), QColor(10, 10, 10)).save(dir.path() + "/skins/slider_normal.png");
        Gradient(24, 24, QColor(255, 90, 80), QColor(200, 40, 40), 240).save(dir.path() + "/skins/slider_bar_normal.png");
        for (int i = 0; i < 32; ++i)
            ini += QString("%1=btnPng_Tab,%2,%3,170,36,Button %1,FALSE\n").arg(i + 1).arg(20 + (i % 6) * 190).arg(20 + (i / 6) * 46);
        ini += "[SENSITIVITY]\n";
        for (int i = 0; i < 4; ++i) ini += QString("%1=slider,356,%2,740,24,,FALSE\n").arg(i + 1).arg(330 + i * 40);
        QFile f(dir.path() + "/Lan/skin_En.ini");
        f.open(QIODevice::WriteOnly);
        f.write(ini.toUtf8());
        f.close();
        SetSkinRoot(dir.path().toStdString());
        SelectSkinLanguage(1);

        const QImage bg = Gradient(1200, 700, QColor(30, 30, 40), QColor(10, 10, 14)).convertToFormat(QImage::Format_ARGB32_Premultiplied);
        page = std::make_unique<Page>(bg);
        page->resize(bg.size());
        for (int i = 0; i < 32; ++i) {
            auto* b = new CPngListBtn(page.get());
            b->setControlId(i);
            const std::string key = std::to_string(i + 1);
            CreateSkinButton(b, page.get(), "MAIN", key, bg);
        }
        for (int i = 0; i < 4; ++i) {
            sliders.push_back(std::make_unique<CPngHSliderBar>());
            const std::string key = std::to_string(i + 1);
            CreateSkinSlider(page.get(), sliders.back().get(), 10000 + i, "SENSITIVITY", key, 1, 10, true, bg);
            sliders.back()->setPosition(3 + i);
        }
        auto* list = new CListBoxEx(page.get());
        list->setGeometry(20, 420, 280, 240);
        list->setFrameColorAndBlackBackground();
        list->setTallRows();
        list->setWhiteText();
        for (int i = 0; i < 8; ++i) list->addRow(QString("Macro %1").arg(i));
        list->selectRow(2);
        auto* edit = new CClrEdit(page.get());
        edit->setGeometry(356, 500, 120, 30);
        edit->setText("1200");
        auto* bar = new CSkinScrollBar(Qt::Vertical, page.get());
        bar->setGeometry(300, 420, 16, 240);
        QImage cells(9 * 16, 3 * 16, QImage::Format_ARGB32_Premultiplied);
        cells.fill(Qt::gray);
        bar->setBitmap(cells);
        bar->setRange(0, 7, 6);
        auto* swatch = new CColorBtn2(page.get());
        swatch->setGeometry(500, 500, 40, 40);
        QImage grey(40, 40, QImage::Format_ARGB32_Premultiplied);
        grey.fill(qRgba(200, 200, 200, 255));
        swatch->setGreyPictures(grey, grey);
        TintPicture(255, 0, 0, swatch);
        page->show();
        QCoreApplication::processEvents();
    }
    ~Scene() { SetSkinRoot(""); SetSkinFile(""); }
};

Scene& TheScene()
{
    static Scene scene;
    return scene;
}

// Everything drawn into one off-screen picture of the window's size.
void BM_RenderPage40Controls(benchmark::State& state)
{
    Scene& s = TheScene();
    QImage target(s.page->size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        s.page->render(&target);
        benchmark::DoNotOptimize(target.constBits());
    }
}
BENCHMARK(BM_RenderPage40Controls)->Unit(benchmark::kMillisecond);

// A synchronous repaint of the shown window through its backing store.
void BM_RepaintShownPage40Controls(benchmark::State& state)
{
    Scene& s = TheScene();
    for (auto _ : state) s.page->repaint();
}
BENCHMARK(BM_RepaintShownPage40Controls)->Unit(benchmark::kMillisecond);

// Laying out a page of 32 buttons of one picture set (with icons), as a window builds its
// controls: the pictures decoded once and shared, against decoded again for every button.
void BM_LayOutPage32Buttons(benchmark::State& state)
{
    Scene& s = TheScene();
    const bool decodeEach = state.range(0) == 1;
    const QImage bg(s.page->size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        QWidget page;
        for (int i = 0; i < 32; ++i) {
            if (decodeEach) ForgetDecodedPictures();
            auto* b = new CPngListBtn(&page);
            CreateSkinButton(b, &page, "MAIN", std::to_string(i + 1), bg);
        }
    }
    state.SetLabel(decodeEach ? "decoded for each button" : "shared");
}
BENCHMARK(BM_LayOutPage32Buttons)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    SetErrorBoxHandler([](QWidget*, const QString&) {});
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
