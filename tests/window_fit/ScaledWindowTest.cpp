// The window that shows a too big window scaled down: its size and place, the held window's
// geometry kept centred on it (dialogs centre on that), moves both ways, clicks mapped back.

#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QTest>

#include "platform/window/scaled/ScaledWindow.h"

using quillet::window::ScaledWindow;

TEST(ScaledWindow, FitScaleShrinksOnlyWhatDoesNotFit)
{
    struct Case {
        QSize area;
        qreal scale;
    } cases[] = {
        {{1600, 1000}, 1.0},     // fits
        {{1200, 700}, 1.0},      // exactly
        {{1280, 693}, 0.99},     // the height is short
        {{600, 700}, 0.5},       // the width is short
        {{0, 0}, 1.0},           // no screen known: as it is
    };
    for (const Case& c : cases)
        EXPECT_NEAR(ScaledWindow::FitScale({1200, 700}, c.area), c.scale, 1e-9) << c.area.width() << "x" << c.area.height();
}

TEST(ScaledWindow, ShowsTheWindowWholeInsideTheAreaAndKeepsItsGeometryCentredOnItself)
{
    QWidget window(nullptr, Qt::Window | Qt::FramelessWindowHint);
    window.setFixedSize(1200, 700);
    window.setWindowTitle(QStringLiteral("Held"));
    auto* button = new QPushButton(QStringLiteral("Tab"), &window);
    button->setGeometry(600, 600, 100, 40);
    int clicks = 0;
    QObject::connect(button, &QPushButton::clicked, [&] { ++clicks; });
    const QRect area(100, 50, 800, 400);
    {
        ScaledWindow host(window, 0.5, area);
        EXPECT_EQ(ScaledWindow::Of(window), &host);
        // Asked to be far off the area: the first time it is put inside.
        window.move(-2000, 3000);
        window.show();
        ASSERT_TRUE(host.isVisible());
        EXPECT_EQ(host.size(), QSize(600, 350));
        EXPECT_TRUE(area.contains(host.geometry())) << host.geometry().x() << "," << host.geometry().y();
        EXPECT_EQ(host.windowTitle(), QStringLiteral("Held"));
        EXPECT_EQ(window.geometry().center(), host.geometry().center());

        // Moved by the window manager, or by the window itself (a drag): the other follows.
        host.move(host.pos() + QPoint(30, 20));
        EXPECT_EQ(window.geometry().center(), host.geometry().center());
        const QPoint before = host.pos();
        window.move(window.pos() + QPoint(-7, 11));
        EXPECT_EQ(host.pos(), before + QPoint(-7, 11));

        // A click on the scaled button reaches it.
        QTest::mouseClick(host.viewport(), Qt::LeftButton, {}, QPoint(325, 310));
        EXPECT_EQ(clicks, 1);
        QTest::mouseClick(host.viewport(), Qt::LeftButton, {}, QPoint(325, 290));  // 600,580 of the window: above it
        EXPECT_EQ(clicks, 1);

        window.hide();
        EXPECT_FALSE(host.isVisible());
    }
    // Given back, as a window of its own again.
    EXPECT_EQ(window.graphicsProxyWidget(), nullptr);
    EXPECT_EQ(ScaledWindow::Of(window), nullptr);
    EXPECT_FALSE(window.isVisible());
}

TEST(ScaledWindow, AWindowOpenedFromAScaledOneIsHeldTheSameWayModalAndShapedByItsHost)
{
    QWidget main(nullptr, Qt::Window | Qt::FramelessWindowHint);
    main.setFixedSize(1200, 700);
    auto* button = new QPushButton(QStringLiteral("Main"), &main);
    button->setGeometry(0, 0, 200, 200);
    int clicks = 0;
    QObject::connect(button, &QPushButton::clicked, [&] { ++clicks; });
    const QRect area(100, 50, 600, 350);   // 0.5 for both
    ScaledWindow mainHost(main, 0.5, area);
    main.show();

    QWidget small(&main, Qt::Dialog);
    small.setFixedSize(300, 200);
    EXPECT_EQ(ScaledWindow::LikeOpener(small, button), nullptr);   // it fits as it is
    QWidget alone(nullptr, Qt::Dialog);
    alone.setFixedSize(1200, 700);
    EXPECT_EQ(ScaledWindow::LikeOpener(alone, nullptr), nullptr);

    QWidget editor(&main, Qt::Dialog | Qt::FramelessWindowHint);
    editor.setFixedSize(1200, 700);
    const QRegion shape(300, 0, 900, 700);
    editor.setMask(shape);
    editor.setWindowModality(Qt::ApplicationModal);
    {
        const auto host = ScaledWindow::LikeOpener(editor, button);
        ASSERT_NE(host, nullptr);
        EXPECT_EQ(host->area(), area);
        editor.show();
        ASSERT_TRUE(host->isVisible());
        EXPECT_EQ(host->size(), QSize(600, 350));
        // Held, it paints whole; its host is cut to the shape.
        EXPECT_TRUE(editor.mask().isEmpty());
        EXPECT_EQ(host->mask(), QRegion(150, 0, 450, 350));
        // Modal: the main window takes no click while it is shown, and takes one after (a
        // click given to the window, as the window system gives it).
        ASSERT_NE(mainHost.windowHandle(), nullptr);
        QTest::mouseClick(mainHost.windowHandle(), Qt::LeftButton, {}, QPoint(50, 50));
        EXPECT_EQ(clicks, 0);
        // Its own windows (a menu here) still take clicks.
        auto* entry = new QPushButton(QStringLiteral("Entry"), &editor);
        entry->setWindowFlags(Qt::ToolTip | Qt::FramelessWindowHint);
        int picks = 0;
        QObject::connect(entry, &QPushButton::clicked, [&] { ++picks; });
        entry->setGeometry(400, 200, 100, 30);
        entry->show();
        ASSERT_NE(entry->windowHandle(), nullptr);
        QTest::mouseClick(entry->windowHandle(), Qt::LeftButton, {}, QPoint(10, 10));
        EXPECT_EQ(picks, 1);
        entry->hide();
        editor.hide();
        EXPECT_FALSE(host->isVisible());
        QTest::mouseClick(mainHost.windowHandle(), Qt::LeftButton, {}, QPoint(50, 50));
        EXPECT_EQ(clicks, 1);
    }
    EXPECT_EQ(editor.mask(), shape);
}
