#pragma once
// Chooses the recoil pattern a mouse button fires, shows its bullets in the editor's columns
// and writes changed bullets back to the chosen pattern on OK.
#include <QImage>

#include "macro/MacroList.h"
#include "macro/MacroEvent.h"
#include "platform/window/MessageWindow.h"
#include "recoil/RecoilStore.h"

namespace quillet::skin {
class CListBoxEx;
class CPngListBtn;
}  // namespace quillet::skin
namespace quillet::recoil {
class BulletColumns;
}

namespace quillet::dialogs {

class CSelPressureGunDlg : public window::MessageWindow {
    Q_OBJECT
public:
    static constexpr const char* kTitle = "Norvale Quillet_Macro";
    enum : int { IdClose = 1, IdOk = 2, IdCancel = 3 };
    static constexpr int kColumnSpan = 380;

    // initialIndex: the row to show first; -1 shows the first pattern.
    CSelPressureGunDlg(QWidget* parent, const RecoilStore& store, const MacroList& patterns,
                       int initialIndex = -1);
    ~CSelPressureGunDlg() override;

    int doModal() { return runModal(); }
    int selectedIndex() const { return selected_; }
    int patternNumber() const { return number_; }
    recoil::BulletColumns* columns() const { return columns_; }
    skin::CListBoxEx* list() const { return list_; }
    skin::CPngListBtn* button(int id) const;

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
    QImage background_;
    int selected_ = -1;
    int number_ = -1;
    skin::CListBoxEx* list_ = nullptr;
    skin::CPngListBtn* buttons_[3] = {};
    recoil::BulletColumns* columns_ = nullptr;
};

}  // namespace quillet::dialogs
