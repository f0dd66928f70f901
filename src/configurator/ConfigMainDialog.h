#pragma once
// The configurator's main window. It owns the working stores, the visible page and its areas,
// and hands its work to its parts: the cached first page (FirstPagePreview), which areas are
// laid out (AreaLayout), the files and the agent (StoreSync), the message table
// (MessageRouting), and the drop-down menu and the keys (MenuAndKeys).
//
// What the areas may use is the public part below the constructor.

#include <QImage>
#include <QRect>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

#include "configurator/WorkingStores.h"
#include "platform/window/messages/MessageWindow.h"

namespace quillet::window {
class ScaledWindow;
}  // namespace quillet::window

namespace quillet::skin {
class CBtnMenu;
}

namespace quillet::configurator {

class AreaLayout;
class BackgroundCache;
class FirstPageCache;
class FirstPagePreview;
class MenuAndKeys;
class MessageRouting;
class StoreSync;
class ButtonsPage;
class WindowArea;
class LightingPage;
class MacroPanel;
class MainWindowLayout;
class MainWindowPainter;
class ProfileBar;
class SensitivityPage;
class StatusArea;

class ConfigMainDialog : public window::MessageWindow {
    Q_OBJECT
public:
    static constexpr const char* kTitle = "Norvale Quillet";
    // The band at the top of the window where a press moves the window.
    static constexpr QRect kDragBand{0, 0, 1200, 127};
    // The page area, repainted when the page changes.
    static constexpr QRect kPageArea{QPoint(316, 165), QPoint(1169, 697)};

    explicit ConfigMainDialog(WorkingStores::Paths paths);
    ~ConfigMainDialog() override;

    // Start-up: OnCreate starts the agent when its window is missing (and waits a second);
    // OnInitDialog loads the stores and lays the window out. Then runModal(). When the settings
    // file cannot be read OnInitDialog tells the user why and returns false: the window would
    // only show defaults in place of the user's settings.
    void OnCreate();
    bool OnInitDialog();

    // ---- State --------------------------------------------------------------------------
    WorkingStores& stores() { return stores_; }
    ProfileSettings& currentProfile() { return stores_.currentProfile(); }
    int currentSlot() const { return stores_.currentSlot(); }
    // ids::kButtonsPage, kSensitivityPage or kLightingPage.
    int page() const { return page_; }

    // ---- Frame operations ----------------------------------------------------------------
    // Shows the controls of one page and hides the others'; timer 4 runs on the buttons page.
    void SwitchPage(int page);
    // Default names, profile labels, both lists, then ShowCurrentProfile.
    void RefreshMainWindow();
    // Every area takes the current profile again; then the visible page is switched to again.
    void ShowCurrentProfile();
    // The buttons page's row labels and the lists' in-use marks.
    void refreshButtonLabels();
    // Every area puts typing that still waits for its timer into the profile.
    void takePendingEdits();
    // Loads GetAllSetting of the settings file again and refreshes everything.
    void reloadSettings();
    // Takes in what another program changed in the files (a mask of StoreWatcher::File).
    void takeInFileChanges(int files);
    // What a layout of the window does: at the start the frame and the first page's areas,
    // after the first paint the other areas (a page waits until it is shown); later the whole
    // window again, from the active skin file (a previewed language) or from the skin file of
    // the settings' language.
    enum class Layout { FirstPage, OtherAreas, PreviewedLanguage, SettingsLanguage };
    void layoutWindow(Layout layout);
    // The laid-out areas, in the order they are asked; only they are asked anything.
    const std::vector<WindowArea*>& areas() const;
    bool laidOut(const WindowArea* area) const;
    // OK and apply: the stores and the settings file, then the agent (with a wait cursor).
    // When a file cannot be written the user is told which and why, the agent is not asked,
    // and false is returned (the window keeps every edit).
    bool ApplyProfile();
    // The dialog ends: OK (1) or cancel (2); nothing is written.
    void OnOK();
    void OnCancel();

    // ---- Pictures and drawing ------------------------------------------------------------
    // Background, frames and panel composed at the window's size, without the mouse picture:
    // the picture every control cuts its backdrop from (no control lies over the mouse on the
    // buttons page, the only page that shows it).
    const QImage& pageBackground() const;
    // Repaints part of the window.
    void invalidate(const QRect& rect) { update(rect); }
    // Loads the background picture again (after its path changed) and gives every control
    // its new backdrop.
    void reloadBackground();
    // The picture dialog of profile pictures and the background: a chosen ".jpg" path, or
    // empty when cancelled.
    QString choosePicture();

    // Keeps the composed background between runs in this cache (the program does; tests and
    // tools compose every time).
    void useBackgroundCache(std::unique_ptr<BackgroundCache> cache);
    // Shows the window at once from this cache's picture of the first page while the controls
    // are built, and keeps the picture for the next start (the program does; tests do not).
    void useFirstPageCache(std::unique_ptr<FirstPageCache> cache);
    // Shows the whole window scaled down where the screen's free area is smaller than it (the
    // program does; tests keep the window at its size).
    void fitToScreen(bool fit) { fitToScreen_ = fit; }
    // The window on the screen: this one, or the one that shows it scaled (it is the one
    // minimised and raised).
    QWidget& shownWindow();

    // ---- The one drop-down menu ------------------------------------------------------------
    // Closes the open menu, if any, and returns a new one owned by this window.
    skin::CBtnMenu* createMenu();
    // Closes and destroys the open menu; true when there was one.
    bool closeMenu();
    skin::CBtnMenu* openMenu() const;
    // True while a command or press is handled that only closed an open menu first (a click
    // that closes a menu does nothing else).
    bool commandClosedMenu() const;
    void setCommandClosedMenu(bool closed);

    // ---- Messages to the user and to the agent ----------------------------------------------
    // Shows warning `number`; true when the user confirmed with OK.
    bool warn(int number);
    // The warning that a store could not be written, with its path and the system's reason.
    void warnWriteFailed(const fileio::FileResult& failure);
    // Warning `number` whose text names a file and the system's reason.
    void warnFileFailed(int number, const fileio::FileResult& failure);
    // Sends a message to the agent synchronously with the wait cursor shown; false when the
    // agent's window does not exist.
    bool sendToAgent(quint32 msg);
    // Opens a help file in the desktop's viewer (F1 opens Help/Help.pdf of the program folder).
    void openHelp(const QString& file);
    void OnHelp();

    // ---- Rename and areas -------------------------------------------------------------------
    bool renaming() const;
    void commitRename();
    // A dialog closed or a rename ended: file changes held meanwhile are taken in.
    void resumeFileChanges();
    // True while a change of the files waits for a dialog, a rename or the first layout.
    bool holdingFileChanges() const;
    ProfileBar& profileBar() { return *profileBar_; }
    ButtonsPage& buttonsPage() { return *buttonsPage_; }
    SensitivityPage& sensitivityPage() { return *sensitivityPage_; }
    LightingPage& lightingPage() { return *lightingPage_; }
    MacroPanel& macroPanel() { return *macroPanel_; }
    StatusArea& statusArea() { return *statusArea_; }
    MainWindowLayout& frameLayout() { return *layout_; }
    // A control of this window by id; null when none.
    QWidget* control(int controlId) const;

    // The button held down (hold repeat), or null.
    QWidget* repeatTarget() const;

protected:
    qint64 onMessage(quint32 msg, quint64 wParam, qint64 lParam) override;
    void onTimer(int id) override;
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;
    void changeEvent(QEvent* e) override;
    bool focusNextPrevChild(bool next) override;

private:
    void scaleWhenTooBig();
    bool startMove();

    WorkingStores stores_;
    int page_;
    std::optional<QPoint> dragOffset_;   // a window move we do ourselves

    std::unique_ptr<MainWindowPainter> painter_;
    std::unique_ptr<MainWindowLayout> layout_;
    std::unique_ptr<ProfileBar> profileBar_;
    std::unique_ptr<ButtonsPage> buttonsPage_;
    std::unique_ptr<SensitivityPage> sensitivityPage_;
    std::unique_ptr<LightingPage> lightingPage_;
    std::unique_ptr<MacroPanel> macroPanel_;
    std::unique_ptr<StatusArea> statusArea_;
    std::unique_ptr<AreaLayout> areaLayout_;
    std::unique_ptr<FirstPagePreview> firstPage_;
    std::unique_ptr<StoreSync> storeSync_;
    std::unique_ptr<MessageRouting> messages_;
    std::unique_ptr<MenuAndKeys> menuAndKeys_;
    bool otherAreasToLayOut_ = true;
    bool fitToScreen_ = false;
    std::unique_ptr<window::ScaledWindow> scaled_;
};

}  // namespace quillet::configurator
