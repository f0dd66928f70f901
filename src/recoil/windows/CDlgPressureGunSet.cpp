#include "recoil/windows/CDlgPressureGunSet.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPainter>

#include "dialogs/CWarnDlg.h"
#include "macro/MacroNames.h"
#include "macro/windows/EditorBackdrop.h"
#include "platform/os/fileio/FileResult.h"
#include "platform/window/messages/Messages.h"
#include "platform/window/scaled/ScaledWindow.h"
#include "recoil/windows/BulletColumns.h"
#include "skin/controls/AccessibleWindow.h"
#include "skin/controls/CClrEdit.h"
#include "skin/controls/CPngListBtn.h"
#include "skin/controls/DialogKeyboard.h"
#include "skin/controls/MenuPick.h"
#include "skin/controls/SkinButtonFactory.h"
#include "skin/picture/Picture.h"
#include "skin/picture/SkinDraw.h"
#include "skin/values/SkinFile.h"
#include "skin/values/SkinRect.h"

namespace quillet::recoil {

using namespace quillet::skin;
using namespace quillet::window;

namespace {
constexpr const char* kPos = "PRESSUREGUN_EDIT_POS";
constexpr const char* kPic = "PRESSUREGUN_EDIT_PIC";
constexpr const char* kText = "PRESSUREGUN_EDIT_TEXT";
constexpr int kPresetCount = 8;
constexpr BulletStep kNewBullet{100, 0, 0};
constexpr int kPatternNotWritten = 33;
constexpr BulletColumnKeys kKeys{kPos, 5, 6, 7, 8, 9, 10, 12, 13, 14, 4, CDlgPressureGunSet::kColumnSpan};
}  // namespace

CDlgPressureGunSet::CDlgPressureGunSet(QWidget* parent, const RecoilStore& store, const MacroList& list, int index,
                                       const QImage& mainBackground)
    : MessageWindow(parent, Qt::Dialog | Qt::FramelessWindowHint), store_(store), mainBackground_(mainBackground)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    setWindowTitle(QString::fromLatin1(kTitle));
    setFindableTitle(QString::fromLatin1(kTitle));
    SetSpokenWindow(this, QAccessible::Dialog, ToQString(ReadSkinValue("ACCESS_NAME", "PATTERN_CAPTION")));
    setWindowModality(Qt::ApplicationModal);
    background_ = ApplyWindowBackground(this, "Main", QSize(1200, 700));
    ApplyWindowMask(this);
    if (mainBackground_.isNull()) mainBackground_ = macro::DefaultMainBackground();
    LoadAlphaPicture(SkinFilePath("skins/" + ParseSkinRect(ReadSkinValue(kPic, "2")).name), columnPicture_);
    if (parent) move(parent->window()->geometry().center() - rect().center());

    cancel_ = new CPngListBtn(this);
    cancel_->setControlId(IdCancel);
    CreateSkinButton(cancel_, this, kPos, "2", background_);
    ok_ = new CPngListBtn(this);
    ok_->setControlId(IdOk);
    CreateSkinButton(ok_, this, kPos, "3", background_);
    name_ = new CClrEdit(this);
    name_->setGeometry(ToQRect(ParseSkinRect(ReadSkinValue(kPos, "11"))));
    name_->setSkinFont(ToQString(SkinFontFace()), 19);
    name_->setAccessibleName(ToQString(ParseSkinRect(ReadSkinValue(kText, "1")).text));
    columns_ = new BulletColumns(this, kKeys, background_);
    connect(columns_, &BulletColumns::countChanged, this, [this] { update(); });
    qApp->installEventFilter(this);

    entry_.number = index >= 0 ? store_.PatternNumberAt(index) : -1;
    entry_.isNew = entry_.number < 0;
    if (entry_.isNew) {
        entry_.number = NextFreeNumber(list);
        name_->setText(ToQString(DefaultName(list, FunctionText(kPatternBaseNameId))));
        columns_->setCount(1);
    } else {
        const PatternRecord record = store_.LoadPatternRecord(entry_.number);
        entry_.loadedName = record.name;
        name_->setText(ToQString(record.name));
        repeatType_ = record.repeatType;
        // Columns behind the stored bullets start as a new bullet does, should the count be raised.
        std::array<BulletStep, kMaxBullets> steps = record.steps;
        for (int c = record.bulletCount; c < kMaxBullets; ++c) steps[std::size_t(c)] = kNewBullet;
        columns_->setSteps(steps);
        columns_->setCount(record.bulletCount);
    }
    name_->setEnabled(!(index >= 0 && index < kPresetCount));
    // A pattern without a name would be an invisible row in the lists.
    connect(name_, &QLineEdit::textChanged, this, [this] { ok_->setEnabled(hasName()); });
    ok_->setEnabled(hasName());

    // Enter and Escape neither confirm nor close the editor; Escape closes the count menu.
    auto* keys = new DialogKeyboard(this);
    keys->setMenu([this] { return columns_->countMenu(); }, [this] { columns_->closeMenu(); });
    keys->applyReadingOrder();
    // Too big for a screen the main window is shown scaled on: shown whole, the same way.
    host_ = ScaledWindow::LikeOpener(*this, parent);
}

bool CDlgPressureGunSet::hasName() const
{
    return !name_->text().trimmed().isEmpty();
}

CDlgPressureGunSet::~CDlgPressureGunSet()
{
    qApp->removeEventFilter(this);
}

void CDlgPressureGunSet::save()
{
    if (!hasName()) return;
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    PatternRecord record;
    record.number = entry_.number;
    record.name = name_->text().toStdString();
    record.bulletCount = columns_->count();
    record.repeatType = repeatType_;
    record.repeatCount = 0;
    record.steps = columns_->steps();
    // Another program may have deleted the entry meanwhile and given its number to a new one:
    // that one is kept, and this one is saved as a new entry.
    const bool written = entry_.savesAsNew(store_.LoadPatternRecord(entry_.number).name)
                             ? store_.AddPattern(entry_.number, record, &entry_.number)
                             : store_.WritePatternRecord(entry_.number, record);
    const auto result = fileio::FileResult::Of(written, store_.path());
    QGuiApplication::restoreOverrideCursor();
    if (!result) {
        // The editor stays open with the pattern.
        dialogs::CWarnDlg::Confirm(this, kPatternNotWritten, dialogs::CWarnDlg::FailureArguments(result.failedPath, result.reason()));
        return;
    }
    saved_ = true;
    closeEditor(ResultOk);
}

void CDlgPressureGunSet::closeEditor(int result)
{
    columns_->closeMenu();
    endModal(result);   // hides a window shown without a modal run
}

qint64 CDlgPressureGunSet::onMessage(quint32 msg, quint64 wParam, qint64 lParam)
{
    switch (msg) {
    case MsgClose: closeEditor(ResultCancel); return 0;
    case MsgMenuPick: columns_->handleMenuPick(skin::MenuPick::Of(wParam, lParam).id); return 0;
    case MsgButtonHoldStart:
    case MsgButtonHoldEnd: columns_->handleHold(msg, int(wParam)); return 0;
    case MsgCommand:
        if (HighWord(wParam) != NotifyClicked) return 0;
        if (LowWord(wParam) == IdOk) save();
        else if (LowWord(wParam) == IdCancel) closeEditor(ResultCancel);
        else columns_->handleCommand(LowWord(wParam));
        return 0;
    default: return MessageWindow::onMessage(msg, wParam, lParam);
    }
}

void CDlgPressureGunSet::onTimer(int id)
{
    if (id == BulletColumns::kHoldTimer) columns_->holdTick();
}

bool CDlgPressureGunSet::eventFilter(QObject* watched, QEvent* e)
{
    if (e->type() != QEvent::KeyPress && e->type() != QEvent::KeyRelease) return false;
    if (!watched->isWidgetType() || !(watched == this || isAncestorOf(static_cast<QWidget*>(watched)))) return false;
    if (e->type() == QEvent::KeyRelease) {
        if (columns_->isColumnEdit(watched)) columns_->checkTypedInput(watched);
    }
    return false;
}

void CDlgPressureGunSet::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    macro::PaintEditorBackdrop(p, size(), background_, mainBackground_);
    DrawSkinPicture(p, kPic, "1");
    if (!columnPicture_.isNull()) {
        const QRect first = ToQRect(ParseSkinRect(ReadSkinValue(kPic, "2")));
        for (int c = 0; c < columns_->count(); ++c)
            p.drawImage(first.translated(c * columns_->spacing(), 0), columnPicture_);
    }
    p.setPen(Qt::white);
    p.setFont(SkinFont(19, 400));
    for (int key = 1; key <= 6; ++key) DrawSkinText(p, kText, std::to_string(key), TextWordBreak | TextNoPrefix);
    DrawSkinPicture(p, kPic, std::to_string(entry_.number + 3));
}

}  // namespace quillet::recoil
