#include "agent/TrayPresence.h"

#include "desktop/tray/TrayIcon.h"

namespace quillet::agent {

void TrayPresence::Show()
{
    if (shown_)
        return;
    if (icon_)
        icon_->show();
    shown_ = true;
}

void TrayPresence::Hide()
{
    if (!shown_)
        return;
    if (icon_)
        icon_->hide();
    shown_ = false;
}

void TrayPresence::MouseAttached(int trayFlag)
{
    if (trayFlag == 1)
        Show();
}

void TrayPresence::ApplyEnded(bool applied, int trayFlag)
{
    if (applied) {
        if (trayFlag == 1)
            Show();
        else
            Hide();
    } else if (trayFlag == 0) {
        Hide();
    }
}

void TrayPresence::PopupMenu()
{
    if (icon_)
        icon_->popupMenu();
}

}  // namespace quillet::agent
