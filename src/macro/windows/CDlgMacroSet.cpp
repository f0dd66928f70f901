#include "macro/windows/CDlgMacroSet.h"

#include <QApplication>
#include <QCursor>
#include <QKeyEvent>
#include <QPainter>
#include <QRegularExpressionValidator>

#include "dialogs/CWarnDlg.h"
#include "macro/MacroEventName.h"
#include "macro/MacroNames.h"
#include "macro/windows/CListBoxMacro.h"
#include "macro/windows/EditorBackdrop.h"
#include "macro/windows/MacroEditorSkin.h"
#include "platform/os/fileio/FileResult.h"
#include "platform/os/paths/Paths.h"
#include "platform/window/messages/Clock.h"
#include "platform/window/messages/Messages.h"
#include "platform/window/scaled/ScaledWindow.h"
#include "skin/controls/AccessibleWindow.h"
#include "skin/controls/CClrEdit.h"
#include "skin/controls/CPngListBtn.h"
#include "skin/controls/CRename.h"
#include "skin/controls/DialogKeyboard.h"
#include "skin/controls/SkinButtonFactory.h"
#include "skin/picture/SkinDraw.h"
#include "skin/values/SkinFile.h"
#include "skin/values/SkinRect.h"

namespace quillet::macro {

using namespace quillet::skin;
using namespace quillet::window;
using namespace editor_skin;

namespace {

constexpr quint32 MsgShowLimitWarning = 0x0400 + 0x140;
constexpr int kLimitWarning = 14;
constexpr int kMacroNotWritten = 32;
constexpr QSize kFallbackSize{1200, 700};

std::string& HookFolderOverride()
{
    static std::string folder;
    return folder;
}

}  // namespace

void CDlgMacroSet::SetHookLibraryFolder(const std::string& folder)
{
    HookFolderOverride() = folder;
}

CDlgMacroSet::CDlgMacroSet(QWidget* parent, const MacroStore& store, const MacroList& list, int index,
                           const QImage& mainBackground)
    : MessageWindow(parent, Qt::Dialog | Qt::FramelessWindowHint), store_(store), mainBackground_(mainBackground)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    setWindowTitle(QString::fromLatin1(kTitle));
    setFindableTitle(QString::fromLatin1(kTitle));
    SetSpokenWindow(this, QAccessible::Dialog, ToQString(ReadSkinValue("ACCESS_NAME", "MACRO_CAPTION")));
    setWindowModality(Qt::ApplicationModal);
    background_ = ApplyWindowBackground(this, "Main", kFallbackSize);
    ApplyWindowMask(this);
    if (mainBackground_.isNull()) mainBackground_ = DefaultMainBackground();
    if (parent) move(parent->window()->geometry().center() - rect().center());

    layoutControls();

    // Keys meant for the dialog are filtered before its controls see them.
    qApp->installEventFilter(this);
    const std::string& folder = HookFolderOverride();
    hooks_.load(folder.empty() ? paths::ProgramFolder() : folder);
    hooks_.installhook(this);
    hooks_.installmousehook(this);
    hooks_.hookDlg(this);
    hooks_.enablehook(0);
    hooks_.enablemousehook(0);
    setDelayMode(0);

    entry_.number = index >= 0 ? store_.MacroNumberAt(index) : -1;
    entry_.isNew = entry_.number < 0;   // a row whose store entry is gone is saved as a new macro
    QString name;
    int repeatCount = 1;
    if (entry_.isNew) {
        entry_.number = NextFreeNumber(list);
        name = ToQString(DefaultName(list, FunctionText(kMacroBaseNameId)));
    } else {
        const MacroRecord record = store_.LoadMacroRecord(entry_.number);
        recorder_.load(record.events);
        entry_.loadedName = record.name;
        name = ToQString(record.name);
        repeatType_ = qBound(0, int(record.repeatType), 3);
        repeatCount = record.repeatCount;
    }
    name_->setText(name);
    repeatCount_->setText(QString::number(repeatCount));
    fillFromState();

    // Enter and Escape neither confirm nor close the editor: a focused button takes Enter as
    // its click, the inline delay edit its Enter and Escape; while recording every key is the
    // recording's.
    auto* keys = new DialogKeyboard(this);
    keys->setKeysElsewhere([this] { return recorder_.recording(); });
    keys->setOwnKeys([this](const QObject* target) { return rename_ && rename_->editing() && target == rename_->editor(); });
    // The columns one after the other: recording and its list, the list's commands, the delay
    // and repeat options with their edits, then OK and Cancel.
    QList<QWidget*> order{button(IdRecord), name_, list_};
    for (int id = IdModify; id <= IdDelayFixed; ++id) order.append(button(id));
    order += {fixedDelay_, button(IdDelayNone), button(IdRepeatFirst), button(IdRepeatFirst + 1), repeatCount_};
    for (int id = IdRepeatFirst + 2; id <= IdRepeatLast; ++id) order.append(button(id));
    order += {button(IdOk), button(IdCancel)};
    keys->setGroups(order);
    keys->applyReadingOrder();
    // Too big for a screen the main window is shown scaled on: shown whole, the same way.
    host_ = ScaledWindow::LikeOpener(*this, parent);
}

CDlgMacroSet::~CDlgMacroSet()
{
    qApp->removeEventFilter(this);
    hooks_.removehook();
    hooks_.removemousehook();
}

void CDlgMacroSet::layoutControls()
{
    for (int id = IdOk; id <= IdRepeatLast; ++id) {
        auto* b = new CPngListBtn(this);
        b->setControlId(id);
        CreateSkinButton(b, this, kPos, std::to_string(id), background_);
        buttons_.append(b);
    }
    recordCaption_ = buttons_[IdRecord - 1]->label();
    name_ = MakeEdit(this, kNameEdit, false, {});
    fixedDelay_ = MakeEdit(this, kFixedDelayEdit, true, QStringLiteral("50"));
    repeatCount_ = MakeEdit(this, kRepeatCountEdit, true, QStringLiteral("1"));
    name_->setAccessibleName(SkinText(kText, kNameCaption));
    fixedDelay_->setAccessibleName(SkinText(kText, kFixedDelayCaption));
    repeatCount_->setAccessibleName(SkinText(kText, kRepeatCountCaption));
    connect(name_, &QLineEdit::textChanged, this, [this] { updateControls(); });
    list_ = new CListBoxMacro(this);
    list_->setGeometry(SkinPlace(kEventList));
    list_->setIconSize(QSize(16, 16));
    list_->setAccessibleName(SkinText(kText, kListCaption));
}

CPngListBtn* CDlgMacroSet::button(int id) const
{
    return id >= 1 && id <= buttons_.size() ? buttons_[id - 1] : nullptr;
}

void CDlgMacroSet::fillFromState()
{
    fixedDelay_->setVisible(recorder_.delayMode() == MacroRecorder::DelayMode::Fixed);
    refillList(-1);
    setRepeatType(repeatType_);
    okMinimumRows_ = 1;
    updateControls();
}

void CDlgMacroSet::refillList(int select)
{
    const QString prefix = SkinText(kPos, kEventList);
    const std::string suffix = SkinText(kText, kDelaySuffix).toStdString();
    list_->showEvents(recorder_.events(), recorder_.count(), prefix.toStdString(), suffix);
    recorder_.select(select);
    list_->setCurrentRow(recorder_.selected());
    if (recorder_.selected() >= 0) list_->scrollToItem(list_->item(recorder_.selected()));
    updateControls();
}

void CDlgMacroSet::updateControls()
{
    const bool recording = recorder_.recording();
    const bool hasEvents = recorder_.count() > 0;
    list_->setEnabled(!recording && hasEvents);
    for (int id : {IdModify, IdDelete, IdUp, IdDown, IdCancel}) button(id)->setEnabled(!recording);
    for (int id = IdDelayReal; id <= IdRepeatLast; ++id) button(id)->setEnabled(!recording);
    for (CClrEdit* e : {name_, fixedDelay_, repeatCount_}) e->setEnabled(!recording);
    button(IdOk)->setEnabled(!recording && recorder_.count() >= okMinimumRows_ && !name_->text().isEmpty());
}

void CDlgMacroSet::toggleRecording()
{
    if (recorder_.recording()) stopRecording();
    else startRecording(false);
}

void CDlgMacroSet::startRecording(bool modify)
{
    recorder_.startRecording(modify);
    CPngListBtn* record = button(IdRecord);
    CreateSkinButton(record, this, kPos, kStopButton, background_);
    record->setLabel(SkinText(kText, kStopCaption));
    if (modify) record->setSelected(true);
    setTimer(kBlinkTimer, 500);
    if (!modify) {
        refillList(-1);
        list_->setFocus();
    }
    hooks_.enablehook(1);
    hooks_.enablemousehook(1);
    updateControls();
}

void CDlgMacroSet::stopRecording()
{
    const int before = recorder_.count();
    recorder_.stopRecording(Clock::Now());
    // Keys still held get their releases now; the list shows what will be saved.
    if (recorder_.count() != before) refillList(recorder_.selected());
    CPngListBtn* record = button(IdRecord);
    CreateSkinButton(record, this, kPos, kRecordButton, background_);
    record->setLabel(recordCaption_);
    record->setSelected(false);
    killTimer(kBlinkTimer);
    hooks_.enablehook(0);
    hooks_.enablemousehook(0);
    okMinimumRows_ = 2;
    updateControls();
}

void CDlgMacroSet::onTimer(int id)
{
    if (id == kBlinkTimer) button(IdRecord)->setSelected(!button(IdRecord)->selected());
}

bool CDlgMacroSet::pointerOnRecordButton() const
{
    const CPngListBtn* record = button(IdRecord);
    return record->rect().contains(record->mapFromGlobal(QCursor::pos()));
}

qint64 CDlgMacroSet::hookMessage(quint32 msg, quint64 wParam, qint64 lParam)
{
    return dispatch(msg, wParam, lParam);
}

void CDlgMacroSet::handleReport(int message, int flags, qint64& result)
{
    result = 0;
    recorder_.setFixedDelay(EditNumber(fixedDelay_));
    switch (recorder_.report(message, flags, Clock::Now(), pointerOnRecordButton())) {
    case MacroRecorder::Outcome::Recorded:
        refillList(recorder_.selected());
        result = 1;
        break;
    case MacroRecorder::Outcome::Modified:
        refillList(recorder_.selected());
        result = 1;
        break;
    case MacroRecorder::Outcome::LimitReached:
        stopRecording();
        // Shown once the report has returned: the hook runs inside the input's delivery.
        Post(this, MsgShowLimitWarning, 0, 0);
        break;
    case MacroRecorder::Outcome::StopAsked:
        stopRecording();
        refillList(recorder_.selected());
        result = 1;
        break;
    case MacroRecorder::Outcome::Ignored: break;
    }
}

qint64 CDlgMacroSet::onMessage(quint32 msg, quint64 wParam, qint64 lParam)
{
    qint64 result = 0;
    switch (msg) {
    case hook::MsgKey:
    case hook::MsgMouse: handleReport(int(wParam), int(lParam), result); return result;
    case MsgShowLimitWarning: dialogs::CWarnDlg::Confirm(this, kLimitWarning); return 0;
    case MsgEventListClick: recorder_.select(int(qint64(wParam))); return 0;
    case MsgInlineEditDone: commitDelayEdit(); return 0;
    case MsgClose: closeEditor(); return 0;
    case MsgCommand:
        if (HighWord(wParam) == NotifyClicked) command(LowWord(wParam));
        return 0;
    default: return MessageWindow::onMessage(msg, wParam, lParam);
    }
}

void CDlgMacroSet::command(int id)
{
    const int row = list_->currentRow() < recorder_.count() ? list_->currentRow() : -1;
    switch (id) {
    case IdOk: save(); break;
    case IdCancel: closeEditor(); break;
    case IdRecord: toggleRecording(); break;
    case IdModify: modifySelected(); break;
    case IdDelete:
        if (row >= 0 && recorder_.deleteGroup(row)) refillList(recorder_.selected());
        break;
    case IdUp:
        if (row >= 0) afterGroupMove(recorder_.moveUp(row));
        break;
    case IdDown:
        if (row >= 0) afterGroupMove(recorder_.moveDown(row));
        break;
    case IdDelayReal:
    case IdDelayFixed:
    case IdDelayNone: setDelayMode(id - IdDelayReal); break;
    default:
        if (id >= IdRepeatFirst && id <= IdRepeatLast) setRepeatType(id - IdRepeatFirst);
        break;
    }
}

void CDlgMacroSet::afterGroupMove(int selection)
{
    if (selection >= 0) refillList(selection);
    updateControls();
}

void CDlgMacroSet::modifySelected()
{
    const int row = list_->currentRow();
    if (row < 0 || row >= recorder_.count()) return;
    recorder_.select(row);
    if (recorder_.isDelay(row)) {
        if (!rename_) rename_ = new CRename(this);
        renameRow_ = row;
        QRect r = list_->visualItemRect(list_->item(row));
        r.translate(list_->viewport()->mapTo(this, QPoint(0, 0)));
        r.setLeft(r.left() + 40);
        // The number alone, so that the committed text reads as the new delay.
        rename_->open(this, r, QString::number(recorder_.events()[size_t(row)].value), 5);
        return;
    }
    startRecording(true);
}

void CDlgMacroSet::commitDelayEdit()
{
    if (!InlineEditCommitPending) return;
    InlineEditCommitPending = false;
    if (recorder_.setDelay(renameRow_, InlineEditValue)) refillList(renameRow_);
    renameRow_ = -1;
    hooks_.installhook(this);
    hooks_.installmousehook(this);
}

void CDlgMacroSet::setDelayMode(int mode)
{
    SetRadioGroup({button(IdDelayReal), button(IdDelayFixed), button(IdDelayNone)}, button(IdDelayReal + mode));
    recorder_.setDelayMode(MacroRecorder::DelayMode(mode));
    fixedDelay_->setVisible(mode == 1);
    fixedDelay_->setEnabled(mode == 1 && !recorder_.recording());
}

void CDlgMacroSet::setRepeatType(int type)
{
    QList<CBitmapBtn*> group;
    for (int id = IdRepeatFirst; id <= IdRepeatLast; ++id) group.append(button(id));
    SetRadioGroup(group, button(IdRepeatFirst + type));
    repeatType_ = type;
    if (type != 1) repeatCount_->setText(QStringLiteral("0"));
    else if (EditNumber(repeatCount_) == 0) repeatCount_->setText(QStringLiteral("1"));
    repeatCount_->setVisible(type == 1);
}

void CDlgMacroSet::save()
{
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    if (recorder_.recording()) stopRecording();
    MacroRecord record;
    record.number = entry_.number;
    record.name = name_->text().toStdString();
    record.repeatType = uint8_t(repeatType_);
    record.repeatCount = uint8_t(repeatType_ == 1 ? qBound(0, EditNumber(repeatCount_), kMaxRepeatCount) : 0);
    record.events = recorder_.events();
    // Another program may have deleted the entry meanwhile and given its number to a new one.
    const bool written = entry_.savesAsNew(store_.LoadMacroRecord(entry_.number).name)
                             ? store_.AddMacro(entry_.number, record, &entry_.number)
                             : store_.WriteMacroRecord(entry_.number, record);
    const auto result = fileio::FileResult::Of(written, store_.path());
    QGuiApplication::restoreOverrideCursor();
    if (!result) {
        // The editor stays open with the macro, so nothing recorded is lost.
        dialogs::CWarnDlg::Confirm(this, kMacroNotWritten, dialogs::CWarnDlg::FailureArguments(result.failedPath, result.reason()));
        return;
    }
    saved_ = true;
    endModal(ResultOk);   // hides a window shown without a modal run
}

void CDlgMacroSet::closeEditor()
{
    if (recorder_.recording()) stopRecording();
    hooks_.enablehook(0);
    hooks_.enablemousehook(0);
    endModal(ResultCancel);   // hides a window shown without a modal run
}

bool CDlgMacroSet::eventFilter(QObject* watched, QEvent* e)
{
    if (e->type() != QEvent::KeyPress && e->type() != QEvent::KeyRelease) return false;
    if (!watched->isWidgetType() || !(watched == this || isAncestorOf(static_cast<QWidget*>(watched)))) return false;
    // While recording, a key goes to the recording (the hook takes it first) and to no control.
    if (recorder_.recording()) return true;
    if (e->type() == QEvent::KeyRelease) {
        if (watched == fixedDelay_ && EditNumber(fixedDelay_) > MacroRecorder::kMaxDelay)
            fixedDelay_->setText(QString::number(MacroRecorder::kMaxDelay));
        if (watched == repeatCount_ && EditNumber(repeatCount_) > kMaxRepeatCount)
            repeatCount_->setText(QString::number(kMaxRepeatCount));
        return false;
    }
    return false;
}

void CDlgMacroSet::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    PaintEditorBackdrop(p, size(), background_, mainBackground_);
    p.setPen(Qt::white);
    p.setFont(SkinFont(26, 400));
    DrawSkinText(p, kText, entry_.isNew ? kTitleNew : kTitleEdit, TextWordBreak | TextEndEllipsis | TextNoPrefix);
    p.setFont(SkinFont(19, 400));
    for (int key = kFirstCaption; key <= kLastCaption; ++key) {
        if (std::to_string(key) == kHelp) continue;
        DrawSkinText(p, kText, std::to_string(key), TextWordBreak | TextNoPrefix);
    }
    // The help runs over several lines: it starts at the top of its rectangle, which a
    // one-line centring would push down until its end is cut off.
    const SkinRect help = ParseSkinRect(ReadSkinValue(kText, kHelp));
    DrawTextBox(p, ToQRect(help), SkinTextWithBreaks(ToQString(help.text)), TextWordBreak | TextEndEllipsis | TextNoPrefix);
}

}  // namespace quillet::macro
