#include "configurator/StoreSync.h"

#include <QApplication>

#include <array>

#include "configurator/AgentLink.h"
#include "configurator/ConfigMainDialog.h"
#include "configurator/MacroPanel.h"
#include "configurator/StatusArea.h"
#include "configurator/StoreWatcher.h"
#include "platform/os/paths/Paths.h"
#include "platform/window/ipc/WindowMessages.h"
#include "platform/window/messages/WindowTitles.h"

namespace quillet::configurator {

namespace {
constexpr int kSettingsUnreadableOnReload = 35;
constexpr int kWarnAgentSilent = 38;
constexpr int kWarnAgentMissing = 39;
}  // namespace

StoreSync::StoreSync(ConfigMainDialog& dialog) : dialog_(dialog) {}

StoreSync::~StoreSync() = default;

void StoreSync::watch()
{
    const WorkingStores::Paths& files = dialog_.stores().paths();
    watcher_ = std::make_unique<StoreWatcher>(std::array{files.settings, files.macros, files.patterns},
                                              [this](int changed) { takeInFileChanges(changed); });
    // A dialog of the window (an editor, a picker, a warning) may hold a list or a profile;
    // while only the cached picture shows there are no lists to fill yet.
    watcher_->setBusyCheck([this] {
        const QWidget* modal = QApplication::activeModalWidget();
        return (modal && modal != &dialog_) || dialog_.renaming() || !dialog_.laidOut(&dialog_.macroPanel());
    });
}

void StoreSync::resume()
{
    if (watcher_) watcher_->resume();
}

bool StoreSync::holding() const { return watcher_ && watcher_->holding(); }

void StoreSync::reloadSettings()
{
    // Unreadable now: what the window shows stays, and the user learns why it did not change.
    if (const fileio::FileResult loaded = dialog_.stores().GetAllSetting(); !loaded) {
        dialog_.warnFileFailed(kSettingsUnreadableOnReload, loaded);
        return;
    }
    dialog_.RefreshMainWindow();
    // The agent reads the mouse back when it is plugged in, then has us reload.
    dialog_.statusArea().askAgent();
}

void StoreSync::takeInFileChanges(int files)
{
    WorkingStores& image = dialog_.stores();
    bool refresh = false;
    if (files & StoreWatcher::Macros) {
        image.ReloadMacros();
        refresh = true;
    }
    if (files & StoreWatcher::Patterns) {
        image.ReloadPatterns();
        refresh = true;
    }
    if (files & StoreWatcher::Settings) {
        const int language = image.store().global.language;
        const std::string background = image.store().global.backgroundPath;
        refresh = image.TakeInSettings() || refresh;
        if (image.store().global.language != language) dialog_.layoutWindow(ConfigMainDialog::Layout::SettingsLanguage);
        else if (image.store().global.backgroundPath != background) dialog_.reloadBackground();
    }
    if (refresh) dialog_.RefreshMainWindow();
}

bool StoreSync::apply()
{
    dialog_.takePendingEdits();
    if (const fileio::FileResult written = dialog_.stores().ApplyProfile(); !written) {
        dialog_.statusArea().showApplyOutcome(false, false);
        dialog_.warnWriteFailed(written);
        return false;
    }
    dialog_.statusArea().showApplyOutcome(true, tellAgentToApply());
    return true;
}

bool StoreSync::tellAgentToApply()
{
    // An agent that is gone is started again, as at the window's start. Without an agent
    // program beside the window (a build of the window alone) there is nobody to tell.
    const bool started = !window::WindowExists(QString::fromLatin1(ipc::kAgentTitle)) &&
                         AgentLink::StartIfMissing(QString::fromStdString(paths::ProgramFolder()));
    switch (AgentLink::Send(ipc::MsgApplyProfile)) {
    case AgentLink::Answer::Answered: return true;
    case AgentLink::Answer::Missing:
        if (started) dialog_.warn(kWarnAgentMissing);
        return false;
    case AgentLink::Answer::Silent: dialog_.warn(kWarnAgentSilent); return false;
    }
    return false;
}

}  // namespace quillet::configurator
