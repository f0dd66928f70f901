#pragma once
// Chooses the macro a mouse button plays: the list of macro names, OK and cancel.
#include "dialogs/SelectionDialog.h"
#include "macro/MacroList.h"

namespace quillet::dialogs {

class CSelMacroDlg : public SelectionDialog {
    Q_OBJECT
public:
    CSelMacroDlg(QWidget* parent, const MacroList& macros, int initialIndex = 0);

    // Below 0: none.
    int selectedIndex() const { return selected_; }

protected:
    qint64 onMessage(quint32 msg, quint64 wParam, qint64 lParam) override;
    void paintEvent(QPaintEvent*) override;

private:
    int selected_ = -1;
};

}  // namespace quillet::dialogs
