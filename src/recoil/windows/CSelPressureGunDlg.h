#pragma once
// Chooses the recoil pattern a mouse button fires, shows its bullets in the editor's columns
// and writes changed bullets back to the chosen pattern on OK.
#include "dialogs/SelectionDialog.h"
#include "events/MacroEvent.h"
#include "macro/MacroList.h"
#include "recoil/RecoilStore.h"

namespace quillet::recoil {
class BulletColumns;
}

namespace quillet::dialogs {

class CSelPressureGunDlg : public SelectionDialog {
    Q_OBJECT
public:
    static constexpr int kColumnSpan = 380;

    // initialIndex: the row to show first; -1 shows the first pattern.
    CSelPressureGunDlg(QWidget* parent, const RecoilStore& store, const MacroList& patterns,
                       int initialIndex = -1);
    ~CSelPressureGunDlg() override;

    int selectedIndex() const { return selected_; }
    int patternNumber() const { return number_; }
    recoil::BulletColumns* columns() const { return columns_; }

    // Loads the pattern at a list row into the columns (what a click on the row does).
    void loadPattern(int index);

protected:
    qint64 onMessage(quint32 msg, quint64 wParam, qint64 lParam) override;
    void onTimer(int id) override;
    void paintEvent(QPaintEvent*) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void confirm();
    void countChanged(int count);
    void finish(int result);

    const RecoilStore& store_;
    int selected_ = -1;
    int number_ = -1;
    recoil::BulletColumns* columns_ = nullptr;
};

}  // namespace quillet::dialogs
