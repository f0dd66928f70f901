#pragma once
// Chooses the macro a mouse button plays: the list of macro names, OK and cancel.
#include <QImage>

#include "macro/MacroList.h"
#include "platform/window/MessageWindow.h"

namespace quillet::skin {
class CListBoxEx;
class CPngListBtn;
}  // namespace quillet::skin

namespace quillet::dialogs {

class CSelMacroDlg : public window::MessageWindow {
    Q_OBJECT
public:
    static constexpr const char* kTitle = "Norvale Quillet_Macro";
    enum : int { IdClose = 1, IdOk = 2, IdCancel = 3 };

    CSelMacroDlg(QWidget* parent, const MacroList& macros, int initialIndex = 0);

    int doModal() { return runModal(); }
    // Below 0: none.
    int selectedIndex() const { return selected_; }
    skin::CListBoxEx* list() const { return list_; }
    skin::CPngListBtn* button(int id) const;

protected:
    qint64 onMessage(quint32 msg, quint64 wParam, qint64 lParam) override;
    void paintEvent(QPaintEvent*) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    QImage background_;
    int selected_ = -1;
    skin::CListBoxEx* list_ = nullptr;
    skin::CPngListBtn* buttons_[3] = {};
};

}  // namespace quillet::dialogs
