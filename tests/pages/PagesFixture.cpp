#include "PagesFixture.h"

#include <QDir>
#include <QTest>

#include "configurator/ControlIds.h"
#include "profile/ProfileStore.h"
#include "skin/controls/CPngHSliderBar.h"
#include "skin/picture/BitmapToRegion.h"
#include "skin/values/SkinPath.h"

using namespace quillet;
using namespace quillet::configurator;

void PagesFixture::SetUp()
{
    DialogFixture::SetUp();
    quillet::skin::SetErrorBoxHandler([](QWidget*, const QString&) {});
    Open();
}

void PagesFixture::TearDown()
{
    DialogFixture::TearDown();
    quillet::skin::SetErrorBoxHandler({});
}

void PagesFixture::Open(const std::function<void(StoreImage&)>& edit)
{
    dialog_.reset();
    StoreImage image;
    image.global.language = 1;
    if (edit) edit(image);
    ASSERT_TRUE(SaveStore(settingsPath(), image));
    DialogFixture::Open();
    dialog_->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(dialog_.get()));
    Settle();
}

StoreImage PagesFixture::LoadFile() const
{
    StoreImage image;
    LoadStore(settingsPath(), image);
    return image;
}

void PagesFixture::ShowPage(int page)
{
    const int key = page == ids::kButtonsPage ? 7 : page == ids::kSensitivityPage ? 8 : 9;
    Click(dialog_->control(ids::kFrame + key));
    ASSERT_EQ(dialog_->page(), page);
}

void PagesFixture::ClickAt(QPoint pos)
{
    QTest::mouseClick(dialog_.get(), Qt::LeftButton, {}, pos);
    Settle();
}

void PagesFixture::Click(QWidget* control)
{
    ASSERT_NE(control, nullptr);
    QTest::mouseClick(control, Qt::LeftButton, {}, control->rect().center());
    Settle();
}

void PagesFixture::MoveSlider(skin::CPngHSliderBar* slider, int value)
{
    const int span = slider->maximum() - slider->minimum();
    const float step = float(slider->width() - slider->thumbSize().width()) / float(span);
    const int x = int(step * float(value - slider->minimum())) + slider->thumbSize().width() / 2;
    QTest::mouseClick(slider, Qt::LeftButton, {}, QPoint(x, slider->height() / 2));
    Settle();
}

void PagesFixture::Settle()
{
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
}

QImage PagesFixture::Shot() { return dialog_->grab().toImage(); }

int PagesFixture::Brightest(const QRect& rect)
{
    const QImage shot = Shot();
    int best = 0;
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x) {
            const QColor c = shot.pixelColor(x, y);
            best = std::max({best, std::min({c.red(), c.green(), c.blue()})});
        }
    return best;
}
