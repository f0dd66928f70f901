#include <gtest/gtest.h>

#include <QAccessible>
#include <QTest>

#include "FixtureSkin.h"
#include "MessageRecorder.h"
#include "platform/window/messages/Clock.h"
#include "platform/window/messages/Messages.h"
#include "skin/controls/CBitmapBtn2.h"
#include "skin/controls/CBitmapBtnEx.h"
#include "skin/controls/CColorBtn2.h"
#include "skin/controls/CPngListBtn.h"
#include "skin/controls/SkinButtonFactory.h"

using namespace quillet::skin;
using namespace quillet::window;

namespace {

class ButtonTest : public testing::Test {
protected:
    void SetUp() override
    {
        Clock::Override([this] { return now_; });
        parent_.resize(400, 300);
        background_ = Solid(400, 300, QColor(1, 2, 3)).convertToFormat(QImage::Format_ARGB32_Premultiplied);
        parent_.show();
    }
    void TearDown() override { Clock::Override({}); }

    CPngListBtn* make(const char* key)
    {
        auto* b = new CPngListBtn(&parent_);
        b->setControlId(77);
        CreateSkinButton(b, &parent_, "MAIN", key, background_);
        return b;
    }
    QColor faceColor(const CBitmapBtn* b, CBitmapBtn::Face f) { return b->facePicture(f).pixelColor(5, 5); }

    FixtureSkin skin_;
    qint64 now_ = 100000;
    MessageRecorder parent_;
    QImage background_;
};

TEST_F(ButtonTest, FactoryLoadsSharedPictureSetAndIcon)
{
    CPngListBtn* b = make("1");
    EXPECT_EQ(b->geometry(), QRect(20, 30, 80, 30));
    EXPECT_EQ(b->label(), "Apply");
    EXPECT_EQ(b->toolTip(), "Apply");
    EXPECT_TRUE(b->hasIcon());
    EXPECT_EQ(faceColor(b, CBitmapBtn::Face::Normal), FixtureSkin::StateColor(0));
    EXPECT_EQ(faceColor(b, CBitmapBtn::Face::Over), FixtureSkin::StateColor(1));
    EXPECT_EQ(faceColor(b, CBitmapBtn::Face::Down), FixtureSkin::StateColor(2));
    EXPECT_EQ(faceColor(b, CBitmapBtn::Face::Disabled), FixtureSkin::StateColor(3));
    EXPECT_EQ(b->backdrop().size(), QSize(80, 30));
    EXPECT_TRUE(b->mask().isEmpty());

    // Laid out again without the icon's pictures: the old icon goes.
    for (const char* state : {"normal", "over", "down"}) skin_.remove(QString("Skins/Apply_%1.png").arg(state));
    CreateSkinButton(b, &parent_, "MAIN", "1", background_);
    EXPECT_FALSE(b->hasIcon());
}

TEST_F(ButtonTest, LayingOutAgainKeepsVisibilityAndDropsAnIconTheNewValueLacks)
{
    CPngListBtn* shown = make("1");
    CPngListBtn* hidden = make("1");
    EXPECT_TRUE(shown->isVisible());
    hidden->hide();   // a control of another page
    CreateSkinButton(shown, &parent_, "MAIN", "3", background_);
    CreateSkinButton(hidden, &parent_, "MAIN", "3", background_);
    EXPECT_TRUE(shown->isVisible());
    EXPECT_FALSE(hidden->isVisible());
    // "plain" names no icon set: the "btnPng_Apply" icon of the first layout must go.
    EXPECT_FALSE(shown->hasIcon());
    EXPECT_EQ(shown->label(), "Plain");
}

TEST_F(ButtonTest, AccessibleNameFollowsTheLabelOrTheTip)
{
    auto name = [](QWidget* w) { return QAccessible::queryAccessibleInterface(w)->text(QAccessible::Name); };
    CPngListBtn* b = make("1");
    EXPECT_EQ(name(b), "Apply");
    b->setLabel("Save");
    EXPECT_EQ(name(b), "Save");
    // Icon-only buttons: the tip names them, also when it changes later.
    b->setLabel("");
    b->setTooltipText("Close the window");
    EXPECT_EQ(name(b), "Close the window");
    b->setToolTip("Minimise");
    EXPECT_EQ(name(b), "Minimise");
    // Laid out again in another language: the new label.
    CreateSkinButton(b, &parent_, "MAIN", "3", background_);
    EXPECT_EQ(name(b), "Plain");

    // A push button that accessibility tools can press.
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(b);
    EXPECT_EQ(a->role(), QAccessible::Button);
    ASSERT_NE(a->actionInterface(), nullptr);
    a->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QCoreApplication::sendPostedEvents();   // pressed from the event loop
    EXPECT_EQ(parent_.take(MsgCommand), (std::vector<RecordedMessage>{{MsgCommand, MakeParam(77, NotifyClicked),
                                                                        MessageWindow::Handle(b)}}));
    b->setToggleMode(true);
    a->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QCoreApplication::sendPostedEvents();
    EXPECT_TRUE(a->state().checkable);
    EXPECT_TRUE(a->state().checked);
}

TEST_F(ButtonTest, SingleFlagAndMissingFilesShowTheNormalPicture)
{
    CPngListBtn* single = make("2");
    CPngListBtn* plain = make("3");
    for (auto f : {CBitmapBtn::Face::Over, CBitmapBtn::Face::Down, CBitmapBtn::Face::Disabled}) {
        EXPECT_EQ(faceColor(single, f), FixtureSkin::StateColor(0));
        EXPECT_EQ(faceColor(plain, f), FixtureSkin::StateColor(0));
    }
    EXPECT_FALSE(plain->hasIcon());
    // A "_mask.bmp" shapes the button: its white left column lies outside.
    CPngListBtn* shaped = make("4");
    EXPECT_FALSE(shaped->mask().contains(QPoint(0, 5)));
    EXPECT_TRUE(shaped->mask().contains(QPoint(1, 5)));
}

TEST_F(ButtonTest, FilePictureDrawsBlackAsTransparentInsetFive)
{
    auto* b = new CBitmapBtnEx(&parent_);
    b->setGeometry(0, 0, 40, 40);
    QImage grey = Solid(40, 40, QColor(90, 90, 90)).convertToFormat(QImage::Format_ARGB32_Premultiplied);
    b->setStatePictures(grey, grey, grey, grey);
    QImage file = Solid(30, 30, Qt::black);
    for (int y = 0; y < 15; ++y)
        for (int x = 0; x < 30; ++x) file.setPixelColor(x, y, QColor(250, 0, 0));
    b->setFilePicture(file.convertToFormat(QImage::Format_ARGB32_Premultiplied));
    const QImage shot = b->grab().toImage();
    EXPECT_EQ(shot.pixelColor(2, 2), QColor(90, 90, 90));      // outside the inset
    EXPECT_EQ(shot.pixelColor(10, 8), QColor(250, 0, 0));      // red half, scaled into 30 x 30
    EXPECT_EQ(shot.pixelColor(20, 30), QColor(90, 90, 90));    // black half shows what is under it
}

TEST_F(ButtonTest, OverlongLabelsAreCut)
{
    CPngListBtn* b = make("5");
    EXPECT_EQ(b->label(), QString(99, 'L'));
    EXPECT_EQ(b->toolTip().size(), 99);
}

TEST_F(ButtonTest, HoverShowsOverPicture)
{
    CPngListBtn* b = make("1");
    SendEnter(b, QPoint(10, 10));
    EXPECT_TRUE(b->hovered());
    EXPECT_EQ(b->currentFace(), CBitmapBtn::Face::Over);
    SendMove(b, QPoint(10, 12));
    EXPECT_TRUE(b->hovered());
    SendLeave(b);
    EXPECT_FALSE(b->hovered());
    EXPECT_EQ(b->currentFace(), CBitmapBtn::Face::Normal);
    // Held and dragged off the button: not hovered, still pressed.
    QTest::mousePress(b, Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_EQ(b->currentFace(), CBitmapBtn::Face::Down);
    SendMove(b, QPoint(200, 10), Qt::LeftButton);
    EXPECT_FALSE(b->hovered());
    EXPECT_TRUE(b->pressed());
    EXPECT_EQ(b->currentFace(), CBitmapBtn::Face::Normal);
    QTest::mouseRelease(b, Qt::LeftButton, {}, QPoint(200, 10));
}

struct ClickCase {
    int gapMs;
    int expectedClicks;
};
class ClickGapTest : public ButtonTest, public testing::WithParamInterface<ClickCase> {};

TEST_P(ClickGapTest, ClicksCloserThan500msAreOne)
{
    CPngListBtn* b = make("1");
    QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(10, 10));
    now_ += GetParam().gapMs;
    QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(10, 10));
    const auto clicks = parent_.take(MsgCommand);
    ASSERT_EQ(int(clicks.size()), GetParam().expectedClicks);
    for (const auto& m : clicks) {
        EXPECT_EQ(m.wParam, MakeParam(77, NotifyClicked));
        EXPECT_EQ(m.lParam, MessageWindow::Handle(b));
    }
}
INSTANTIATE_TEST_SUITE_P(Gaps, ClickGapTest, testing::Values(ClickCase{300, 1}, ClickCase{600, 2}, ClickCase{500, 1}));

TEST_F(ButtonTest, ReleaseOutsideIsNoClick)
{
    CPngListBtn* b = make("1");
    QTest::mousePress(b, Qt::LeftButton, {}, QPoint(10, 10));
    QTest::mouseRelease(b, Qt::LeftButton, {}, QPoint(200, 10));
    EXPECT_TRUE(parent_.take(MsgCommand).empty());
}

TEST_F(ButtonTest, DoubleClickNotifiesUnlessInTheSameMillisecond)
{
    CPngListBtn* b = make("1");
    QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(10, 10));
    now_ += 40;
    QTest::mouseDClick(b, Qt::LeftButton, {}, QPoint(10, 10));
    auto msgs = parent_.take(MsgCommand);
    ASSERT_EQ(msgs.size(), 2u);
    EXPECT_EQ(msgs[0].wParam, MakeParam(77, NotifyClicked));
    EXPECT_EQ(msgs[1].wParam, MakeParam(77, NotifyDoubleClicked));

    now_ += 1000;
    QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(10, 10));
    QTest::mouseDClick(b, Qt::LeftButton, {}, QPoint(10, 10));   // same millisecond
    msgs = parent_.take(MsgCommand);
    ASSERT_EQ(msgs.size(), 1u);
    EXPECT_EQ(msgs[0].wParam, MakeParam(77, NotifyClicked));
}

TEST_F(ButtonTest, HoldRepeatReportsPressAndRelease)
{
    CPngListBtn* b = make("1");
    b->setHoldRepeat(true);
    QTest::mousePress(b, Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_EQ(parent_.take(MsgButtonHoldStart),
              (std::vector<RecordedMessage>{{MsgButtonHoldStart, 77, MessageWindow::Handle(b)}}));
    QTest::mouseRelease(b, Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_EQ(parent_.take(MsgButtonHoldEnd),
              (std::vector<RecordedMessage>{{MsgButtonHoldEnd, 77, MessageWindow::Handle(b)}}));

    // The second press of a double click holds as well: every end has its start.
    now_ += 1000;
    QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(10, 10));
    QTest::mouseDClick(b, Qt::LeftButton, {}, QPoint(10, 10));   // the second press
    QTest::mouseRelease(b, Qt::LeftButton, {}, QPoint(10, 10));
    const auto msgs = parent_.take();
    std::vector<quint32> holds;
    for (const auto& m : msgs)
        if (m.msg == MsgButtonHoldStart || m.msg == MsgButtonHoldEnd) holds.push_back(m.msg);
    ASSERT_FALSE(holds.empty());
    for (std::size_t i = 0; i < holds.size(); ++i)
        EXPECT_EQ(holds[i], i % 2 == 0 ? MsgButtonHoldStart : MsgButtonHoldEnd) << i;
    EXPECT_EQ(holds.size() % 2, 0u);
}

TEST_F(ButtonTest, ToggleAndRadioGroup)
{
    CPngListBtn* a = make("1");
    CPngListBtn* c = make("2");
    a->setToggleMode(true);
    QTest::mouseClick(a, Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_TRUE(a->selected());
    EXPECT_EQ(a->currentFace(), CBitmapBtn::Face::Selected);
    now_ += 600;
    QTest::mouseClick(a, Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_FALSE(a->selected());

    SetRadioGroup({a, c}, c);
    EXPECT_FALSE(a->selected());
    EXPECT_TRUE(c->selected());
    a->setEnabled(false);
    EXPECT_EQ(a->currentFace(), CBitmapBtn::Face::Disabled);
}

TEST_F(ButtonTest, LabelColoursAndBrightLabels)
{
    CBitmapBtn plain(&parent_);
    EXPECT_EQ(plain.labelColor(CBitmapBtn::Face::Over), QColor(0xFF, 0xFF, 0xFF));
    EXPECT_EQ(plain.labelColor(CBitmapBtn::Face::Disabled), QColor(0x7B, 0x7B, 0x7B));
    CPngListBtn* b = make("1");
    EXPECT_EQ(b->labelColor(CBitmapBtn::Face::Normal), QColor(0xD0, 0xD0, 0xD0));
    EXPECT_EQ(b->labelColor(CBitmapBtn::Face::Over), QColor(0, 0, 0));
    EXPECT_EQ(b->labelColor(CBitmapBtn::Face::Disabled), QColor(0x46, 0x46, 0x46));
    auto* bright = new CPngListBtn(&parent_);
    CreateSkinButton(bright, &parent_, "MAIN", "1", background_, true);
    EXPECT_EQ(bright->labelColor(CBitmapBtn::Face::Over), QColor(0xD0, 0xD0, 0xD0));
    EXPECT_EQ(bright->fontHeight(), 21);
}

TEST_F(ButtonTest, HoverButtonPostsItsIdAndSwatchesTintAsAChain)
{
    auto* b = new CBitmapBtn2(&parent_);
    b->setControlId(5);
    b->setGeometry(200, 200, 30, 30);
    b->show();
    SendEnter(b, QPoint(5, 5));
    SendMove(b, QPoint(6, 5));  // moving on over it is no second hover
    EXPECT_EQ(parent_.take(MsgButtonHover), (std::vector<RecordedMessage>{{MsgButtonHover, 5, MessageWindow::Handle(b)}}));

    CColorBtn2 s1(&parent_), s2(&parent_);
    QImage grey(2, 2, QImage::Format_ARGB32_Premultiplied);
    grey.fill(qRgba(255, 255, 255, 255));
    s1.setGreyPictures(grey, grey);
    s2.setGreyPictures(grey, grey);
    s1.setNext(&s2);
    TintPicture(255, 0, 0, &s1);
    EXPECT_EQ(s2.facePicture(CBitmapBtn::Face::Normal).pixel(0, 0), qRgba(255, 0, 0, 255));
    EXPECT_EQ(s1.red(), 255);
}

}  // namespace
