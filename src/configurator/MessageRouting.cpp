#include "configurator/MessageRouting.h"

#include "configurator/ButtonsPage.h"
#include "configurator/ConfigMainDialog.h"
#include "configurator/WindowArea.h"
#include "configurator/ControlIds.h"
#include "configurator/MainWindowLayout.h"
#include "configurator/ProgramListEditing.h"
#include "configurator/SensitivityPage.h"
#include "dialogs/CColorDlg.h"
#include "dialogs/CPreference.h"
#include "dialogs/CWarnDlg.h"
#include "macro/windows/CDlgMacroSet.h"
#include "platform/os/trace/TraceLog.h"
#include "platform/window/ipc/WindowMessages.h"
#include "platform/window/messages/Messages.h"
#include "platform/window/messages/WindowTitles.h"

namespace quillet::configurator {

using namespace quillet::window;

namespace {
constexpr quint32 MsgReloadSettingsAlias = 0x507;
constexpr quint32 MsgCloseConfigurator = 0x529;
constexpr quint32 MsgIgnored = 0x414;
constexpr int kHelpCommand = 0xE146;   // the standard help command (also F1)
}  // namespace

MessageRouting::MessageRouting(ConfigMainDialog& dialog) : dialog_(dialog) {}

bool MessageRouting::toAreas(quint32 msg, quint64 wParam, qint64 lParam, qint64& result)
{
    for (WindowArea* area : dialog_.areas())
        if (area->handleMessage(msg, wParam, lParam, result)) return true;
    return false;
}

qint64 MessageRouting::message(quint32 msg, quint64 wParam, qint64 lParam)
{
    qint64 result = 0;
    switch (msg) {
    case MsgCommand: return command(wParam);
    case MsgClose: dialog_.OnCancel(); return 0;
    case MsgMenuPick:
        // Every pick starts by closing the menu that posted it.
        dialog_.closeMenu();
        toAreas(msg, wParam, lParam, result);
        return result;
    case ipc::MsgReloadSettings:
    case MsgReloadSettingsAlias: dialog_.reloadSettings(); return 0;
    case MsgCloseConfigurator: dialog_.OnCancel(); return 0;
    case ipc::MsgActivateConfigurator: activate(); return 0;
    case ipc::MsgOsdFlagChanged: osdFlagChanged(wParam, lParam); return 1;
    case ipc::MsgDeviceState: return deviceState(wParam);
    case ipc::MsgShowDpiStage:
        // The stage goes into the profile also while its page has never been shown.
        if (!dialog_.laidOut(&dialog_.sensitivityPage())) {
            SensitivityPage::RecordDpiStage(dialog_.stores(), int(wParam), int(lParam));
            return 0;
        }
        toAreas(msg, wParam, lParam, result);
        return result;
    case MsgIgnored: return 1;
    case MsgButtonHoldStart:
        repeatTarget_ = dialog_.control(int(wParam));
        dialog_.setTimer(ids::kTimerHoldRepeat, 100);
        return 0;
    case MsgButtonHoldEnd:
        repeatTarget_ = nullptr;
        dialog_.killTimer(ids::kTimerHoldRepeat);
        return 0;
    default: toAreas(msg, wParam, lParam, result); return result;
    }
}

qint64 MessageRouting::command(quint64 wParam)
{
    dialog_.setCommandClosedMenu(dialog_.closeMenu());
    const int id = LowWord(wParam);
    if (id != ids::kRenameEdit) dialog_.commitRename();
    if (wParam == ipc::AgentExiting) {
        dialog_.OnCancel();
        return 0;
    }
    // The control is looked up by id (never by the handle in lParam): a handle may name a
    // control that is gone by now.
    QWidget* control = dialog_.control(id);
    const int code = HighWord(wParam);
    if (code == NotifyDoubleClicked) {
        for (WindowArea* area : dialog_.areas())
            if (area->handleDoubleClick(id, control)) break;
    } else if (!frameCommand(id)) {
        for (WindowArea* area : dialog_.areas())
            if (area->handleCommand(id, control)) break;
    }
    dialog_.setCommandClosedMenu(false);
    return 0;
}

bool MessageRouting::frameCommand(int id)
{
    if (const int page = MainWindowLayout::PageOfControl(id)) {
        if (page != dialog_.page()) {
            dialog_.takePendingEdits();
            dialog_.SwitchPage(page);
            dialog_.invalidate(ConfigMainDialog::kPageArea);
        }
        return true;
    }
    if (id == kHelpCommand) {
        dialog_.OnHelp();
        return true;
    }
    switch (id - ids::kFrame) {
    case MainWindowLayout::Preferences: preferences(); return true;
    case MainWindowLayout::Minimise: dialog_.shownWindow().showMinimized(); return true;
    case MainWindowLayout::Close:
    case MainWindowLayout::Cancel: dialog_.OnCancel(); return true;
    case MainWindowLayout::Ok:
        if (dialog_.ApplyProfile()) dialog_.OnOK();
        return true;
    case MainWindowLayout::Apply:
        dialog_.ApplyProfile();
        dialog_.RefreshMainWindow();
        return true;
    default: return false;
    }
}

qint64 MessageRouting::deviceState(quint64 state)
{
    if (state != ipc::DeviceArrived && state != ipc::DeviceRemoved) return 1;
    TraceLog(state == ipc::DeviceArrived ? "WM_MOUSE_ARRIVE" : "WM_MOUSE_REMOVE");
    // The colour picker too: the program cannot end while it runs.
    for (const char* title : {dialogs::CWarnDlg::kTitle, dialogs::CPreference::kTitle, macro::CDlgMacroSet::kTitle,
                              dialogs::CColorDlg::kTitle})
        if (WindowExists(QString::fromLatin1(title))) SendToWindow(QString::fromLatin1(title), MsgClose, 0, 0);
    dialog_.endModal(ResultOk);
    return 1;
}

void MessageRouting::osdFlagChanged(quint64 flag, qint64 lParam)
{
    dialog_.stores().store().global.osdEnabled = int32_t(flag);
    dialog_.stores().saved().global.osdEnabled = int32_t(flag);
    const QString preference = QString::fromLatin1(dialogs::CPreference::kTitle);
    if (WindowExists(preference)) PostToWindow(preference, ipc::MsgOsdFlagChanged, flag, lParam);
}

void MessageRouting::preferences()
{
    WorkingStores& image = dialog_.stores();
    const int language = image.store().global.language;
    dialogs::CPreference preference(&dialog_, language);
    preference.setPreviewHandler([this] { dialog_.layoutWindow(ConfigMainDialog::Layout::PreviewedLanguage); });
    preference.setProgramsHandler([this, &preference, &image] {
        if (EditProgramList(&preference, image) == ProgramListResult::Failed) dialog_.warn(kWarnProgramListNotWritten);
    });
    if (preference.doModal() == ResultOk && preference.languageIndex() != language) {
        image.store().global.language = preference.languageIndex();
        dialog_.update();
    }
    // Also undoes a language that was previewed and then cancelled.
    dialog_.layoutWindow(ConfigMainDialog::Layout::SettingsLanguage);
}

void MessageRouting::activate()
{
    QWidget& shown = dialog_.shownWindow();
    if (shown.isMinimized()) shown.showNormal();
    else shown.show();
    shown.raise();
    shown.activateWindow();
}

void MessageRouting::timer(int id)
{
    switch (id) {
    case ids::kTimerRowHighlight:
        if (dialog_.isActiveWindow()) dialog_.buttonsPage().highlightRows();
        return;
    case ids::kTimerHoldRepeat:
        if (repeatTarget_) {
            auto* target = qobject_cast<MessageWindow*>(repeatTarget_.data());
            command(MakeParam(quint16(target ? target->controlId() : 0), NotifyClicked));
        } else {
            dialog_.killTimer(ids::kTimerHoldRepeat);
        }
        return;
    default:
        for (WindowArea* area : dialog_.areas())
            if (area->handleTimer(id)) return;
    }
}

}  // namespace quillet::configurator
