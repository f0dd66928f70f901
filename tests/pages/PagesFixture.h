#pragma once
// The real main window on the offscreen platform, with the default skin of the build tree and
// a settings file of its own in a private folder.

#include <gtest/gtest.h>

#include <QImage>
#include <QPoint>

#include <functional>
#include <memory>
#include <string>

#include "DialogFixture.h"
#include "configurator/ConfigMainDialog.h"
#include "profile/StoreImage.h"

namespace quillet::skin {
class CPngHSliderBar;
}

// The main window's fixture, opened on a settings file written by each test.
class PagesFixture : public DialogFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    // Writes the settings file (defaults changed by edit) and opens a new window on it.
    void Open(const std::function<void(quillet::StoreImage&)>& edit = {});
    void ShowPage(int page);

    quillet::configurator::ConfigMainDialog& dlg() { return *dialog_; }
    quillet::ProfileSettings& profile() { return dialog_->currentProfile(); }
    std::string settingsPath() const { return settings(); }
    quillet::StoreImage LoadFile() const;

    // Presses and releases the left button at a point of the window (or of a control).
    void ClickAt(QPoint clientPos);
    using DialogFixture::Click;
    void Click(QWidget* control);
    // Releases a slider's thumb where the value lies.
    void MoveSlider(quillet::skin::CPngHSliderBar* slider, int value);
    // Runs a modal window that opens during `action` through `answer`.
    template <class Dialog>
    static void Answering(const std::function<void(Dialog&)>& answer, const std::function<void()>& action);
    void Settle();
    QImage Shot();
    // The brightest channel value in a rectangle of the window's drawing (labels: 0xFF white).
    int Brightest(const QRect& rect);
};

#include <QApplication>
#include <QTimer>

template <class Dialog>
void PagesFixture::Answering(const std::function<void(Dialog&)>& answer, const std::function<void()>& action)
{
    bool answered = false;
    QTimer::singleShot(0, [&] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* d = qobject_cast<Dialog*>(w); d && d->isVisible()) {
                answered = true;
                answer(*d);
                return;
            }
    });
    action();
    EXPECT_TRUE(answered) << "no dialog opened";
}
