#pragma once
// A window with one of each skinned control, built from the skin in the program folder,
// and buttons that open the menu, the warnings, the tip and the inline edit.

#include <QImage>
#include <QPointer>

#include "platform/window/messages/MessageWindow.h"

namespace quillet::skin {
class CBtnMenu;
class CPngHSliderBar;
class CRename;
class CListBoxEx;
class CPngListBtn;
}
namespace quillet::dialogs {
class CTipDlg;
}

namespace quillet::gallery {

class SkinGallery : public window::MessageWindow {
    Q_OBJECT
public:
    enum Command { OpenMenu = 1, OpenWarning11, OpenWarning19, OpenRename, ShowTip };

    SkinGallery();
    ~SkinGallery() override;

    skin::CBtnMenu* openMenu();
    void closeMenu();
    skin::CRename* openRename();
    dialogs::CTipDlg* showTip();
    skin::CPngHSliderBar* slider() const { return slider_; }

protected:
    qint64 onMessage(quint32 msg, quint64 wParam, qint64 lParam) override;
    void paintEvent(QPaintEvent*) override;

private:
    skin::CPngListBtn* addButton(const char* section, const char* key, int id, const QString& fallbackLabel,
                                 const QRect& fallback);

    QImage background_;
    skin::CPngHSliderBar* slider_;
    skin::CListBoxEx* list_ = nullptr;
    QPointer<skin::CBtnMenu> menu_;
    QPointer<skin::CRename> rename_;
    QPointer<dialogs::CTipDlg> tip_;
    QString status_;
};

}  // namespace quillet::gallery
