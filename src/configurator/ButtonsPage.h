#pragma once
// The buttons page: the mouse picture and seven button rows (badge, function button, row
// end); the function button opens the button function menu, whose picks go through the
// menu's rules and, for macros and recoil patterns, through the macro panel's selection.

#include <QList>

#include "configurator/WindowArea.h"

namespace quillet::skin {
class CPngListBtn;
}

namespace quillet::configurator {

class ButtonsPage : public WindowArea {
public:
    static constexpr int kRows = 7;

    explicit ButtonsPage(ConfigMainDialog& dialog);
    ~ButtonsPage() override;

    void layout(bool first) override;
    void paint(QPainter& p) override;
    void show(bool visible) override;
    void refresh() override;
    bool handleMessage(quint32 msg, quint64 wParam, qint64 lParam, qint64& result) override;
    bool handleCommand(int controlId, QWidget* control) override;

    // Each row's function label: the macro's or pattern's name, else the function's text.
    void refreshLabels();
    // Timer 4: a row is highlighted while the pointer is over any of its three controls.
    // Without `follow` (the window is no longer active) every highlight goes.
    void highlightRows(bool follow = true);
    void OpenFunctionMenu(int button);
    // A pick of the function menu (lParam of the menu's message).
    void AssignButtonFunction(int code, int subCode);

    int currentButton() const { return currentButton_; }
    skin::CPngListBtn* functionButton(int row) const { return functions_.value(row); }
    bool rowHighlighted(int row) const;

private:
    QList<skin::CPngListBtn*> functions_, badges_, rowEnds_;
    int currentButton_ = -1;
};

}  // namespace quillet::configurator
