#pragma once
// The recoil pattern editor: name, bullet count and per bullet the interval and the
// horizontal and vertical pull.
#include <QImage>

#include <memory>
#include <string>

#include "macro/MacroList.h"
#include "macro/windows/EditedEntry.h"
#include "platform/window/ipc/WindowMessages.h"
#include "platform/window/messages/MessageWindow.h"
#include "recoil/RecoilStore.h"

namespace quillet::window {
class ScaledWindow;
}  // namespace quillet::window

namespace quillet::skin {
class CClrEdit;
class CPngListBtn;
}  // namespace quillet::skin

namespace quillet::recoil {

class BulletColumns;

class CDlgPressureGunSet : public window::MessageWindow {
    Q_OBJECT
public:
    static constexpr const char* kTitle = ipc::kEditorTitle;
    enum : int { IdCancel = 2, IdOk = 3 };
    static constexpr int kColumnSpan = 390;

    // index: the pattern's list index, -1 for a new pattern; the presets' names are fixed.
    CDlgPressureGunSet(QWidget* parent, const RecoilStore& store, const MacroList& list, int index,
                       const QImage& mainBackground = {});
    ~CDlgPressureGunSet() override;

    bool saved() const { return saved_; }
    int patternNumber() const { return entry_.number; }
    BulletColumns* columns() const { return columns_; }
    skin::CClrEdit* nameEdit() const { return name_; }
    skin::CPngListBtn* okButton() const { return ok_; }
    skin::CPngListBtn* cancelButton() const { return cancel_; }

    void save();

protected:
    qint64 onMessage(quint32 msg, quint64 wParam, qint64 lParam) override;
    void onTimer(int id) override;
    void paintEvent(QPaintEvent*) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void closeEditor(int result);
    bool hasName() const;

    const RecoilStore& store_;
    QImage background_;
    QImage mainBackground_;
    QImage columnPicture_;
    macro::EditedEntry entry_;
    int repeatType_ = 0;
    bool saved_ = false;
    skin::CPngListBtn* ok_ = nullptr;
    skin::CPngListBtn* cancel_ = nullptr;
    skin::CClrEdit* name_ = nullptr;
    BulletColumns* columns_ = nullptr;
    std::unique_ptr<window::ScaledWindow> host_;   // while the main window is shown scaled
};

}  // namespace quillet::recoil
