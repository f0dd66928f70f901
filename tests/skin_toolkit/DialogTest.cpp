#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QTest>
#include <QTimer>

#include "FixtureSkin.h"
#include "skin/controls/CTipDlg.h"
#include "dialogs/CWarnDlg.h"
#include "platform/window/messages/Messages.h"
#include "platform/window/messages/WindowTitles.h"
#include "skin/picture/BitmapToRegion.h"
#include "skin/picture/SkinDraw.h"
#include "skin/controls/CPngListBtn.h"

using namespace quillet::dialogs;
using namespace quillet::window;

namespace {

class DialogTest : public testing::Test {
protected:
    FixtureSkin skin_;
};

TEST_F(DialogTest, AWarningShowsItsTextUnderItsTitle)
{
    CWarnDlg dlg(nullptr, 11);
    EXPECT_EQ(dlg.windowTitle(), "Norvale Quillet_Warning");
    EXPECT_EQ(dlg.messageText(), "The left button \r\nmust stay somewhere");
    EXPECT_TRUE(WindowExists("Norvale Quillet_Warning"));
    // To a screen reader: an alert named "Warning" whose text (its one label) is the message,
    // read once; OK, where the focus starts, does not repeat it.
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(&dlg);
    EXPECT_EQ(a->role(), QAccessible::AlertMessage);
    EXPECT_EQ(a->text(QAccessible::Name), "Warning");
    QStringList labels;
    for (int i = 0; i < a->childCount(); ++i)
        if (a->child(i)->role() == QAccessible::StaticText) labels << a->child(i)->text(QAccessible::Name);
    EXPECT_EQ(labels, QStringList{"The left button must stay somewhere"});
    EXPECT_TRUE(dlg.okButton()->accessibleDescription().isEmpty());
}

TEST_F(DialogTest, AFailureWarningNamesThePathAsItIs)
{
    // A path may hold "%1" or "%2" itself: only the text's own places are filled.
    const CWarnDlg dlg(nullptr, 31, CWarnDlg::FailureArguments("/tmp/100%2/x%1", "Permission denied"));
    EXPECT_EQ(dlg.messageText().remove(QChar(0x200B)).toStdString(), "Not written to /tmp/100%2/x%1 (Permission denied).");
    QStringList labels;
    for (QLabel* l : dlg.findChildren<QLabel*>()) labels << l->text();
    EXPECT_EQ(labels, QStringList{"Not written to /tmp/100%2/x%1 (Permission denied)."});
}

TEST_F(DialogTest, EachKindOfWarningHasItsButtons)
{
    using Button = QWidget* (*)(CWarnDlg&);
    const Button ok = [](CWarnDlg& d) -> QWidget* { return d.okButton(); };
    const Button cancel = [](CWarnDlg& d) -> QWidget* { return d.cancelButton(); };
    const Button close = [](CWarnDlg& d) -> QWidget* { return d.closeButton(); };
    struct Case {
        int message;
        QRect okRect;
        bool withCancel;
        QRect cancelRect;
        Button clicked;
        int result;
    } const cases[] = {
        // A plain warning: OK and the close button.
        {11, QRect(140, 150, 80, 30), false, {}, ok, ResultOk},
        {11, QRect(140, 150, 80, 30), false, {}, close, ResultCancel},
        // The reset confirmation: OK and Cancel.
        {19, QRect(60, 150, 80, 30), true, QRect(220, 150, 80, 30), ok, ResultOk},
        {19, QRect(60, 150, 80, 30), true, QRect(220, 150, 80, 30), cancel, ResultCancel},
        {19, QRect(60, 150, 80, 30), true, QRect(220, 150, 80, 30), close, ResultCancel},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "warning " << c.message << ", result " << c.result);
        CWarnDlg dlg(nullptr, c.message);
        EXPECT_EQ(dlg.size(), QSize(360, 200));
        EXPECT_EQ(dlg.okButton()->geometry(), c.okRect);
        EXPECT_EQ(dlg.closeButton()->geometry(), QRect(330, 5, 24, 24));
        if (c.withCancel) EXPECT_EQ(dlg.cancelButton()->geometry(), c.cancelRect);
        bool okShown = false, cancelShown = false, closeShown = false;
        QTimer::singleShot(0, &dlg, [&] {
            okShown = dlg.okButton()->isVisible();
            cancelShown = dlg.cancelButton()->isVisible();
            closeShown = dlg.closeButton()->isVisible();
            QTest::mouseClick(c.clicked(dlg), Qt::LeftButton, {}, QPoint(5, 5));
        });
        EXPECT_EQ(dlg.doModal(), c.result);
        EXPECT_TRUE(okShown);
        EXPECT_EQ(cancelShown, c.withCancel);
        EXPECT_TRUE(closeShown);
    }
}

TEST_F(DialogTest, AnOpenWarningIsClosedByTitle)
{
    CWarnDlg dlg(nullptr, 13);
    QTimer::singleShot(0, &dlg, [] { EXPECT_TRUE(PostToWindow("Norvale Quillet_Warning", MsgClose, 0, 0)); });
    EXPECT_EQ(dlg.doModal(), ResultCancel);
}

TEST_F(DialogTest, MissingTextShowsTheTextOfItsRectangle)
{
    CWarnDlg dlg(nullptr, 14);
    EXPECT_EQ(dlg.messageText(), "Fallback text");
    QImage shot = dlg.grab().toImage();
    EXPECT_EQ(shot.size(), QSize(360, 200));
}

TEST_F(DialogTest, OpeningManyWarningsLeavesNothingBehind)
{
    { CWarnDlg warm(nullptr, 11); }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    const auto before = QApplication::allWidgets().size();
    for (int i = 0; i < 50; ++i) {
        CWarnDlg dlg(nullptr, i % 2 ? 11 : 19);
        QTimer::singleShot(0, &dlg, [&] { dlg.endModal(ResultOk); });
        EXPECT_EQ(dlg.doModal(), ResultOk);
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(QApplication::allWidgets().size(), before);
    EXPECT_FALSE(WindowExists("Norvale Quillet_Warning"));
}

TEST_F(DialogTest, TipTakesItsMaskAndEllipsisForLongText)
{
    CTipDlg tip;
    EXPECT_EQ(tip.size(), QSize(48, 40));
    EXPECT_FALSE(tip.mask().contains(QPoint(0, 0)));
    tip.setText("7");
    QImage shot = tip.grab().toImage();
    EXPECT_EQ(shot.pixelColor(47, 39), QColor(0xFF, 0x67, 0x61));
    tip.setText("A rather long text for a tiny bubble");
    EXPECT_EQ(tip.grab().size(), QSize(48, 40));

    skin_.remove("Skins/tip.bmp");
    QStringList errors;
    quillet::skin::SetErrorBoxHandler([&](QWidget*, const QString& t) { errors << t; });
    CTipDlg::ForgetReportedError();
    CTipDlg bare;
    EXPECT_EQ(errors, QStringList{"error"});
    EXPECT_EQ(bare.size(), CTipDlg::kFallbackSize);
    CTipDlg second;   // one box per process, not one per slider
    EXPECT_EQ(errors.size(), 1);
}

}  // namespace

namespace {

TEST(ShapedDialogTest, MissingMaskShowsErrorAndTheWindowStillOpens)
{
    FixtureSkin skin;
    QStringList errors;
    quillet::skin::SetErrorBoxHandler([&](QWidget*, const QString& t) { errors << t; });
    MessageWindow editor(nullptr, Qt::FramelessWindowHint);
    const QImage bg = quillet::skin::ApplyWindowBackground(&editor, "Main2", QSize(10, 10));
    EXPECT_EQ(editor.size(), QSize(360, 200));
    EXPECT_FALSE(quillet::skin::ApplyWindowMask(&editor));
    EXPECT_EQ(errors, QStringList{"error"});
    editor.show();
    EXPECT_TRUE(editor.isVisible());
    EXPECT_TRUE(editor.mask().isEmpty());
}

}  // namespace
