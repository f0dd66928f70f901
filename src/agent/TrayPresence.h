#pragma once
// Whether the agent's tray icon is shown, and the rules by which the settings' tray flag and
// the mouse decide it. The flag follows the calls also where the desktop has no tray.

namespace quillet::platform { class TrayIcon; }

namespace quillet::agent {

class TrayPresence {
public:
    // The icon the calls go to; null: none (the flag alone follows them).
    void SetIcon(platform::TrayIcon* icon) { icon_ = icon; }

    void Show();
    void Hide();
    bool Shown() const { return shown_; }

    // The mouse is there: a flag of 1 shows the icon.
    void MouseAttached(int trayFlag);
    // After an apply the mouse took, the flag decides; after one it did not, a 0 still hides.
    void ApplyEnded(bool applied, int trayFlag);
    // Asks the tray to open the icon's menu.
    void PopupMenu();

private:
    platform::TrayIcon* icon_ = nullptr;
    bool shown_ = false;
};

}  // namespace quillet::agent
