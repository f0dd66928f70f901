#include "recoil/windows/CSelPressureGunDlg.h"

#include <QApplication>
#include <QPainter>

#include "dialogs/CWarnDlg.h"
#include "platform/os/fileio/FileResult.h"
#include "platform/window/messages/Messages.h"
#include "recoil/PatternEvents.h"
#include "recoil/windows/BulletColumns.h"
#include "skin/controls/CListBoxEx.h"
#include "skin/controls/DialogKeyboard.h"
#include "skin/controls/MenuPick.h"
#include "skin/picture/SkinDraw.h"

namespace quillet::dialogs {

using namespace quillet::recoil;
using namespace quillet::skin;
using namespace quillet::window;

namespace {
constexpr const char* kPos = "Pressuregun_Sel_Pos";
constexpr int kBulletsNotWritten = 41;
constexpr BulletColumnKeys kKeys{kPos, 30, 31, 32, 33, 34, 35, 36, 37, 38, 39, CSelPressureGunDlg::kColumnSpan};
}  // namespace

CSelPressureGunDlg::CSelPressureGunDlg(QWidget* parent, const RecoilStore& store, const MacroList& patterns,
                                       int initialIndex)
    : SelectionDialog(parent, kPos, "Main5", QSize(860, 560), patterns, "13"), store_(store)
{
    connect(list_, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row >= 0 && row != selected_) loadPattern(row);
    });
    columns_ = new BulletColumns(this, kKeys, background_);
    connect(columns_, &BulletColumns::countChanged, this, [this](int count) { countChanged(count); });
    qApp->installEventFilter(this);
    keys_->setMenu([this] { return columns_->countMenu(); }, [this] { columns_->closeMenu(); });
    keys_->applyReadingOrder();
    if (!patterns.empty()) loadPattern(initialIndex < 0 || initialIndex >= patterns.size() ? 0 : initialIndex);
}

CSelPressureGunDlg::~CSelPressureGunDlg()
{
    qApp->removeEventFilter(this);
}

void CSelPressureGunDlg::loadPattern(int index)
{
    selected_ = index < 0 ? 0 : index;
    if (list_->selectionIndex() != selected_) list_->selectRow(selected_);
    number_ = store_.PatternNumberAt(selected_);
    const PatternRecord record = store_.LoadPatternRecord(number_);
    // The shown count is the number of stored bullets, kept within the eight columns.
    const int count = ClampBulletCount(CountMovementEvents(record.events));
    columns_->setSteps(ReadBulletSteps(record.events, kMaxBullets));
    columns_->setCount(count);
    update();
}

void CSelPressureGunDlg::countChanged(int count)
{
    // Columns behind the stored bullets show what their empty slots hold.
    const PatternRecord record = store_.LoadPatternRecord(number_);
    columns_->setSteps(ReadBulletSteps(record.events, kMaxBullets));
    columns_->setCount(count);
    update();
}

void CSelPressureGunDlg::confirm()
{
    if (selected_ < 0 || number_ < 0) {
        finish(ResultCancel);
        return;
    }
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    const bool written = store_.WriteBullets(number_, columns_->count(), columns_->steps());
    const auto result = fileio::FileResult::Of(written, store_.path());
    QGuiApplication::restoreOverrideCursor();
    if (!result) {
        // The dialog stays open with the bullets.
        CWarnDlg::Confirm(this, kBulletsNotWritten, CWarnDlg::FailureArguments(result.failedPath, result.reason()));
        return;
    }
    finish(ResultOk);
}

void CSelPressureGunDlg::finish(int result)
{
    columns_->closeMenu();
    endModal(result);   // hides a window shown without a modal run
}

qint64 CSelPressureGunDlg::onMessage(quint32 msg, quint64 wParam, qint64 lParam)
{
    switch (msg) {
    case MsgListBoxPress:
        if (qint64(wParam) >= 0) loadPattern(int(qint64(wParam)));
        return 0;
    case MsgClose: finish(ResultCancel); return 0;
    case MsgMenuPick: columns_->handleMenuPick(skin::MenuPick::Of(wParam, lParam).id); return 0;
    case MsgButtonHoldStart:
    case MsgButtonHoldEnd: columns_->handleHold(msg, int(wParam)); return 0;
    case MsgCommand:
        if (HighWord(wParam) != NotifyClicked) return 0;
        if (LowWord(wParam) == IdOk) confirm();
        else if (LowWord(wParam) == IdClose || LowWord(wParam) == IdCancel) finish(ResultCancel);
        else columns_->handleCommand(LowWord(wParam));
        return 0;
    default: return MessageWindow::onMessage(msg, wParam, lParam);
    }
}

void CSelPressureGunDlg::onTimer(int id)
{
    if (id == BulletColumns::kHoldTimer) columns_->holdTick();
}

bool CSelPressureGunDlg::eventFilter(QObject* watched, QEvent* e)
{
    if (e->type() != QEvent::KeyPress && e->type() != QEvent::KeyRelease) return false;
    if (!watched->isWidgetType() || !(watched == this || isAncestorOf(static_cast<QWidget*>(watched)))) return false;
    if (columns_->isColumnEdit(watched)) {
        // Checked after the edit has taken the key.
        QMetaObject::invokeMethod(this, [this, edit = QPointer<QObject>(watched)] {
            if (edit) columns_->checkTypedInput(edit);
        }, Qt::QueuedConnection);
    }
    return false;
}

void CSelPressureGunDlg::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    paintBackground(p);
    DrawSkinPicture(p, kPos, std::to_string(number_ + 41));
    p.setPen(Qt::white);
    p.setFont(SkinFont(26, 400));
    DrawSkinText(p, kPos, "13", TextWordBreak | TextNoPrefix);
    p.setFont(SkinFont(19, 400));
    for (int key = 14; key <= 17; ++key) DrawSkinText(p, kPos, std::to_string(key), TextWordBreak | TextNoPrefix);
}

}  // namespace quillet::dialogs
