#include "configurator/ConfigMainDialog.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPixmap>
#include <QPainter>
#include <QScreen>
#include <QTimer>

#include <algorithm>

#include "configurator/AgentLink.h"
#include "configurator/ButtonsPage.h"
#include "configurator/ControlIds.h"
#include "configurator/FirstPageCache.h"
#include "configurator/FirstPageKey.h"
#include "configurator/FileDialogs.h"
#include "configurator/LightingPage.h"
#include "configurator/MacroPanel.h"
#include "macro/windows/CListBoxMacroName.h"
#include "configurator/MainWindowLayout.h"
#include "configurator/MainWindowPainter.h"
#include "configurator/ProfileBar.h"
#include "configurator/ReadingOrder.h"
#include "configurator/SensitivityPage.h"
#include "configurator/StatusArea.h"
#include "desktop/opener/DesktopOpener.h"
#include "configurator/StoreWatcher.h"
#include "dialogs/CColorDlg.h"
#include "dialogs/CPreference.h"
#include "dialogs/CWarnDlg.h"
#include "configurator/ProgramListEditing.h"
#include "platform/window/ipc/WindowMessages.h"
#include "platform/os/locale/DesktopLanguage.h"
#include "platform/os/paths/Paths.h"
#include "platform/os/trace/TraceLog.h"
#include "platform/window/messages/Messages.h"
#include "platform/window/messages/WindowTitles.h"
#include "skin/controls/CBtnMenu.h"
#include "skin/controls/MenuKeys.h"
#include "skin/picture/Picture.h"
#include "skin/picture/SkinDraw.h"
#include "skin/values/SkinFile.h"

namespace quillet::configurator {

using namespace quillet::window;

namespace {
constexpr quint32 MsgReloadSettingsAlias = 0x507;
constexpr quint32 MsgCloseConfigurator = 0x529;
constexpr quint32 MsgOsdFlagChanged = 0x52A;
constexpr quint32 MsgIgnored = 0x414;
constexpr int kHelpCommand = 0xE146;   // the standard help command (also F1)
constexpr const char* kMacroTitle = "Norvale Quillet_Macro";
constexpr int kSettingsNotWritten = 31;
constexpr int kSettingsUnreadableAtStart = 34;
constexpr int kSettingsUnreadableOnReload = 35;
constexpr int kWarnAgentSilent = 38;
constexpr int kWarnAgentMissing = 39;
constexpr QSize kIconSize{64, 64};
}  // namespace

ConfigMainDialog::ConfigMainDialog(WorkingImage::Paths paths)
    : MessageWindow(nullptr, Qt::Window | Qt::FramelessWindowHint),
      image_(std::move(paths)),
      page_(ids::kButtonsPage),
      painter_(std::make_unique<MainWindowPainter>()),
      layout_(std::make_unique<MainWindowLayout>(*this)),
      profileBar_(std::make_unique<ProfileBar>(*this)),
      buttonsPage_(std::make_unique<ButtonsPage>(*this)),
      sensitivityPage_(std::make_unique<SensitivityPage>(*this)),
      lightingPage_(std::make_unique<LightingPage>(*this)),
      macroPanel_(std::make_unique<MacroPanel>(*this)),
      statusArea_(std::make_unique<StatusArea>(*this))
{
    allAreas_ = {profileBar_.get(), buttonsPage_.get(), sensitivityPage_.get(), lightingPage_.get(), macroPanel_.get(),
                 statusArea_.get()};
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
    setMouseTracking(true);
    qApp->installEventFilter(this);
}

ConfigMainDialog::~ConfigMainDialog()
{
    qApp->removeEventFilter(this);
    killTimer(ids::kTimerRowHighlight);
    closeMenu();
    // The areas go before the widgets they point to.
    areas_.clear();
    allAreas_.clear();
}

void ConfigMainDialog::OnCreate()
{
    TraceLog("OnCreate_in");
    const QString programFolder = QString::fromStdString(paths::ProgramFolder());
    AgentLink::StartIfMissing(programFolder);
    QDir::setCurrent(programFolder);
    TraceLog("OnCreate_end");
}

bool ConfigMainDialog::OnInitDialog()
{
    TraceLog("OnInitDialog_in");
    setWindowTitle(QString::fromLatin1(kTitle));
    // For desktops that take the icon from the window (X11 taskbars, window switchers), at a
    // size they show: the file's 256 pixels would stay decoded for the window's whole life.
    setWindowIcon(QIcon(QPixmap::fromImage(skin::LoadPictureFile(skin::SkinFilePath("skins/app_icon.png"), kIconSize))));
    TraceLog("OnInitDialog_1");
    page_ = ids::kButtonsPage;
    TraceLog("OnInitDialog_2");
    TraceLog("OnInitDialog_3");
    const fileio::FileResult loaded = image_.GetAllSetting();
    TraceLog("OnInitDialog_4");
    if (!loaded) {
        setFindableTitle(QString::fromLatin1(kTitle));
        skin::SelectSkinLanguage(language::DesktopLanguageId());
        layout_->sizeWindow();
        if (const QScreen* screen = QGuiApplication::primaryScreen())
            move(screen->availableGeometry().center() - rect().center());
        warnFileFailed(kSettingsUnreadableAtStart, loaded);
        return false;
    }
    const WorkingImage::Paths& files = image_.paths();
    watcher_ = std::make_unique<StoreWatcher>(std::array{files.settings, files.macros, files.patterns},
                                              [this](int changed) { takeInFileChanges(changed); });
    // A dialog of the window (an editor, a picker, a warning) may hold a list or a profile;
    // while only the cached picture shows there are no lists to fill yet.
    watcher_->setBusyCheck([this] {
        const QWidget* modal = QApplication::activeModalWidget();
        return (modal && modal != this) || renaming() || !laidOut(macroPanel_.get());
    });
    skin::SelectSkinLanguage(image_.store().global.language);
    layout_->sizeWindow();
    showCachedFirstPage();
    // Findable (and so sent messages) once it is no longer only a picture.
    setFindableTitle(QString::fromLatin1(kTitle));
    painter_->compose(image_.store().global.backgroundPath, size());
    layout_->layout(true);
    // The areas of the first page now, the other pages once the window has been painted.
    for (ConfigPage* area : {static_cast<ConfigPage*>(profileBar_.get()), areaOfPage(page_), static_cast<ConfigPage*>(macroPanel_.get())})
        layOut(area);
    watcher_->resume();
    TraceLog("OnInitDialog_5");
    RefreshMainWindow();
    TraceLog("OnInitDialog_6");
    if (!firstPage_.isNull()) {
        firstPage_ = QImage();
        update();
        // Activated while it was only a picture: the keyboard starts where it would have.
        if (isActiveWindow() && !focusWidget()) focusNextPrevChild(true);
    } else if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        move(screen->availableGeometry().center() - rect().center());
    }
    TraceLog("OnInitDialog_out");
    return true;
}

void ConfigMainDialog::showCachedFirstPage()
{
    if (!pageCache_) return;
    firstPageKey_ = FirstPageKey(image_, size(), MainWindowPainter::CompositionKey(image_.store().global.backgroundPath, size()));
    firstPage_ = pageCache_->load(firstPageKey_, size());
    firstPageToStore_ = firstPage_.isNull();
    if (firstPage_.isNull()) return;
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    setWindowModality(Qt::ApplicationModal);
    show();
    // Until it is on the screen (or briefly, where nothing reports that); input waits.
    QElapsedTimer waited;
    waited.start();
    QTimer wake;
    wake.start(10);
    while (!firstPagePainted_ && waited.elapsed() < 500)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents | QEventLoop::ExcludeUserInputEvents);
}

void ConfigMainDialog::storeFirstPage()
{
    if (!firstPageToStore_ || !pageCache_) return;
    firstPageToStore_ = false;
    // Only the page as it opens: not another page, an open menu or a rename.
    if (page_ != ids::kButtonsPage || menu_ || renaming()) return;
    pageCache_->store(firstPageKey_, grab().toImage());
}

// ---- Frame operations --------------------------------------------------------------------

ConfigPage* ConfigMainDialog::areaOfPage(int page) const
{
    switch (page) {
    case ids::kSensitivityPage: return sensitivityPage_.get();
    case ids::kLightingPage: return lightingPage_.get();
    default: return buttonsPage_.get();
    }
}

bool ConfigMainDialog::laidOut(const ConfigPage* area) const
{
    return std::find(areas_.begin(), areas_.end(), area) != areas_.end();
}

void ConfigMainDialog::layOut(ConfigPage* area)
{
    if (laidOut(area)) return;
    area->layout(true);
    std::vector<ConfigPage*> next;
    for (ConfigPage* a : allAreas_)
        if (a == area || laidOut(a)) next.push_back(a);
    areas_ = std::move(next);
    area->refresh();
    ApplyReadingOrder(*this);
}

void ConfigMainDialog::layOutRest()
{
    for (ConfigPage* area : allAreas_) {
        // A page is laid out when it is first shown: its pictures are decoded only then.
        const bool isPage = area == buttonsPage_.get() || area == sensitivityPage_.get() || area == lightingPage_.get();
        if (laidOut(area) || isPage) continue;
        layOut(area);
        area->show(true);
    }
    // Pictures decoded only to compose the background (a first start) are not kept for reuse.
    skin::DropIdlePictures();

}

void ConfigMainDialog::SwitchPage(int page)
{
    page_ = page;
    layOut(areaOfPage(page));
    if (page == ids::kButtonsPage) setTimer(ids::kTimerRowHighlight, 200);
    else killTimer(ids::kTimerRowHighlight);
    for (ConfigPage* area : areas_) {
        const bool isPage = area == buttonsPage_.get() || area == sensitivityPage_.get() || area == lightingPage_.get();
        area->show(!isPage || area == areaOfPage(page));
    }
    layout_->selectPageButton(page);
}

void ConfigMainDialog::RefreshMainWindow()
{
    image_.FillDefaultNames(skin::FunctionText(0x10));
    profileBar_->refreshNames();
    macroPanel_->refresh();
    ShowCurrentProfile();
}

void ConfigMainDialog::ShowCurrentProfile()
{
    for (ConfigPage* area : areas_) area->refresh();
    update();
    SwitchPage(page_);
}

void ConfigMainDialog::refreshButtonLabels()
{
    if (laidOut(buttonsPage_.get())) buttonsPage_->refreshLabels();
    macroPanel_->refresh();
}

void ConfigMainDialog::reloadSettings()
{
    // Unreadable now: what the window shows stays, and the user learns why it did not change.
    if (const fileio::FileResult loaded = image_.GetAllSetting(); !loaded) {
        warnFileFailed(kSettingsUnreadableOnReload, loaded);
        return;
    }
    RefreshMainWindow();
    // The agent reads the mouse back when it is plugged in, then has us reload.
    statusArea_->askAgent();
}

void ConfigMainDialog::takeInFileChanges(int files)
{
    bool refresh = false;
    if (files & StoreWatcher::Macros) {
        image_.ReloadMacros();
        refresh = true;
    }
    if (files & StoreWatcher::Patterns) {
        image_.ReloadPatterns();
        refresh = true;
    }
    if (files & StoreWatcher::Settings) {
        const int language = image_.store().global.language;
        const std::string background = image_.store().global.backgroundPath;
        refresh = image_.TakeInSettings() || refresh;
        if (image_.store().global.language != language) relayout();
        else if (image_.store().global.backgroundPath != background) reloadBackground();
    }
    if (refresh) RefreshMainWindow();
}

void ConfigMainDialog::relayout()
{
    skin::SelectSkinLanguage(image_.store().global.language);
    layoutAgain();
}

void ConfigMainDialog::layoutAgain()
{
    closeMenu();
    painter_->compose(image_.store().global.backgroundPath, size());
    layout_->layout(false);
    for (ConfigPage* area : areas_) area->layout(false);
    painter_->recutBackdrops(this);
    ApplyReadingOrder(*this);
    ShowCurrentProfile();
}

bool ConfigMainDialog::ApplyProfile()
{
    takePendingEdits();
    if (const fileio::FileResult written = image_.ApplyProfile(); !written) {
        statusArea_->showApplyOutcome(false, false);
        warnWriteFailed(written);
        return false;
    }
    statusArea_->showApplyOutcome(true, tellAgentToApply());
    return true;
}

bool ConfigMainDialog::tellAgentToApply()
{
    // An agent that is gone is started again, as at the window's start. Without an agent
    // program beside the window (a build of the window alone) there is nobody to tell.
    const bool started = !WindowExists(QString::fromLatin1(ipc::kAgentTitle)) &&
                         AgentLink::StartIfMissing(QString::fromStdString(paths::ProgramFolder()));
    switch (AgentLink::Send(ipc::MsgApplyProfile)) {
    case AgentLink::Answer::Answered: return true;
    case AgentLink::Answer::Missing:
        if (started) warn(kWarnAgentMissing);
        return false;
    case AgentLink::Answer::Silent: warn(kWarnAgentSilent); return false;
    }
    return false;
}

void ConfigMainDialog::takePendingEdits()
{
    for (ConfigPage* area : areas_) area->takePendingEdits();
}

void ConfigMainDialog::OnOK()
{
    takePendingEdits();
    endModal(ResultOk);
}

void ConfigMainDialog::OnCancel()
{
    takePendingEdits();
    endModal(ResultCancel);
}

// ---- Pictures -------------------------------------------------------------------------------

const QImage& ConfigMainDialog::pageBackground() const { return painter_->base(); }

void ConfigMainDialog::reloadBackground()
{
    painter_->compose(image_.store().global.backgroundPath, size());
    painter_->recutBackdrops(this);
    update();
}

void ConfigMainDialog::useBackgroundCache(std::unique_ptr<BackgroundCache> cache) { painter_->setCache(std::move(cache)); }
void ConfigMainDialog::useFirstPageCache(std::unique_ptr<FirstPageCache> cache) { pageCache_ = std::move(cache); }

QString ConfigMainDialog::choosePicture() { return AskForFile(this, FileKind::Picture); }

// ---- Menu, warnings, agent ------------------------------------------------------------------

skin::CBtnMenu* ConfigMainDialog::createMenu()
{
    closeMenu();
    menu_ = new skin::CBtnMenu(this);
    return menu_;
}

skin::CBtnMenu* ConfigMainDialog::openMenu() const { return menu_; }

bool ConfigMainDialog::closeMenu()
{
    if (!menu_) return false;
    delete menu_;
    menu_ = nullptr;
    return true;
}

bool ConfigMainDialog::warn(int number) { return dialogs::CWarnDlg::Confirm(this, number); }

void ConfigMainDialog::warnWriteFailed(const fileio::FileResult& failure)
{
    warnFileFailed(kSettingsNotWritten, failure);
}

void ConfigMainDialog::warnFileFailed(int number, const fileio::FileResult& failure)
{
    dialogs::CWarnDlg::Confirm(this, number, dialogs::CWarnDlg::FailureArguments(failure.failedPath, failure.reason()));
}

bool ConfigMainDialog::sendToAgent(quint32 msg) { return AgentLink::SendWaiting(msg); }

bool ConfigMainDialog::renaming() const { return profileBar_->renaming(); }

void ConfigMainDialog::commitRename() { profileBar_->EndRename(true); }

void ConfigMainDialog::resumeFileChanges()
{
    if (watcher_) watcher_->resume();
}

bool ConfigMainDialog::holdingFileChanges() const { return watcher_ && watcher_->holding(); }

QWidget* ConfigMainDialog::control(int controlId) const
{
    for (auto* w : findChildren<MessageWindow*>(Qt::FindDirectChildrenOnly))
        if (w->controlId() == controlId) return w;
    return nullptr;
}

// ---- Messages -------------------------------------------------------------------------------

bool ConfigMainDialog::routeMessage(quint32 msg, quint64 wParam, qint64 lParam, qint64& result)
{
    for (ConfigPage* area : areas_)
        if (area->handleMessage(msg, wParam, lParam, result)) return true;
    return false;
}

qint64 ConfigMainDialog::onMessage(quint32 msg, quint64 wParam, qint64 lParam)
{
    qint64 result = 0;
    switch (msg) {
    case MsgCommand: return OnCommand(wParam, lParam);
    case MsgClose: OnCancel(); return 0;
    case MsgMenuPick:
        // Every pick starts by closing the menu that posted it.
        closeMenu();
        routeMessage(msg, wParam, lParam, result);
        return result;
    case ipc::MsgReloadSettings:
    case MsgReloadSettingsAlias: reloadSettings(); return 0;
    case MsgCloseConfigurator: OnCancel(); return 0;
    case ipc::MsgActivateConfigurator: activate(); return 0;
    case MsgOsdFlagChanged: OnOsdFlagChanged(wParam, lParam); return 1;
    case ipc::MsgDeviceState: return OnDeviceState(wParam);
    case ipc::MsgShowDpiStage:
        // The stage goes into the profile also while its page has never been shown.
        if (!laidOut(sensitivityPage_.get())) {
            SensitivityPage::RecordDpiStage(image_, int(wParam), int(lParam));
            return 0;
        }
        routeMessage(msg, wParam, lParam, result);
        return result;
    case MsgIgnored: return 1;
    case MsgButtonHoldStart:
        repeatTarget_ = control(int(wParam));
        setTimer(ids::kTimerHoldRepeat, 100);
        return 0;
    case MsgButtonHoldEnd:
        repeatTarget_ = nullptr;
        killTimer(ids::kTimerHoldRepeat);
        return 0;
    default: routeMessage(msg, wParam, lParam, result); return result;
    }
}

qint64 ConfigMainDialog::OnCommand(quint64 wParam, qint64 lParam)
{
    commandClosedMenu_ = closeMenu();
    const int id = LowWord(wParam);
    if (id != ids::kRenameEdit) commitRename();
    if (wParam == ipc::AgentExiting) {
        OnCancel();
        return 0;
    }
    // The control is looked up by id: a handle may name a control that is gone by now.
    Q_UNUSED(lParam);
    QWidget* control = this->control(id);
    const int code = HighWord(wParam);
    bool taken = false;
    if (code == NotifyDoubleClicked) {
        for (ConfigPage* area : areas_)
            if ((taken = area->handleDoubleClick(id, control))) break;
    } else {
        taken = frameCommand(id);
        for (auto it = areas_.begin(); !taken && it != areas_.end(); ++it) taken = (*it)->handleCommand(id, control);
    }
    commandClosedMenu_ = false;
    return 0;
}

bool ConfigMainDialog::frameCommand(int id)
{
    if (const int page = MainWindowLayout::PageOfControl(id)) {
        if (page != page_) {
            takePendingEdits();
            SwitchPage(page);
            update(kPageArea);
        }
        return true;
    }
    if (id == kHelpCommand) {
        OnHelp();
        return true;
    }
    switch (id - ids::kFrame) {
    case MainWindowLayout::Preferences: OnPreferences(); return true;
    case MainWindowLayout::Minimise: showMinimized(); return true;
    case MainWindowLayout::Close:
    case MainWindowLayout::Cancel: OnCancel(); return true;
    case MainWindowLayout::Ok:
        if (ApplyProfile()) OnOK();
        return true;
    case MainWindowLayout::Apply:
        ApplyProfile();
        RefreshMainWindow();
        return true;
    default: return false;
    }
}

qint64 ConfigMainDialog::OnDeviceState(quint64 state)
{
    if (state != ipc::DeviceArrived && state != ipc::DeviceRemoved) return 1;
    TraceLog(state == ipc::DeviceArrived ? "WM_MOUSE_ARRIVE" : "WM_MOUSE_REMOVE");
    // The colour picker too: the program cannot end while it runs.
    for (const char* title : {dialogs::CWarnDlg::kTitle, dialogs::CPreference::kTitle, kMacroTitle,
                              dialogs::CColorDlg::kTitle})
        if (WindowExists(QString::fromLatin1(title))) SendToWindow(QString::fromLatin1(title), MsgClose, 0, 0);
    endModal(ResultOk);
    return 1;
}

void ConfigMainDialog::OnOsdFlagChanged(quint64 flag, qint64 lParam)
{
    image_.store().global.osdEnabled = int32_t(flag);
    image_.saved().global.osdEnabled = int32_t(flag);
    const QString preference = QString::fromLatin1(dialogs::CPreference::kTitle);
    if (WindowExists(preference)) PostToWindow(preference, MsgOsdFlagChanged, flag, lParam);
}

void ConfigMainDialog::OnPreferences()
{
    const int language = image_.store().global.language;
    dialogs::CPreference preference(this, language);
    preference.setPreviewHandler([this] { layoutAgain(); });
    preference.setProgramsHandler([this, &preference] {
        if (EditProgramList(&preference, image_) == ProgramListResult::Failed) warn(kWarnProgramListNotWritten);
    });
    if (preference.doModal() == ResultOk && preference.languageIndex() != language) {
        image_.store().global.language = preference.languageIndex();
        update();
    }
    // Also undoes a language that was previewed and then cancelled.
    relayout();
}

void ConfigMainDialog::activate()
{
    if (isMinimized()) showNormal();
    else show();
    raise();
    activateWindow();
}

void ConfigMainDialog::OnHelp() { openHelp(QString::fromStdString(paths::ProgramFolder()) + QStringLiteral("/Help/Help.pdf")); }

void ConfigMainDialog::openHelp(const QString& help)
{
    // A missing help file is not reported.
    if (!QFileInfo(help).isFile()) return;
    // No program for PDF files is another matter: the user learns it here, not on stderr.
    DesktopOpener::Open(help, this, [this] { statusArea_->showMessage(StatusMessage::NoPdfViewer); });
}

void ConfigMainDialog::onTimer(int id)
{
    switch (id) {
    case ids::kTimerRowHighlight:
        if (isActiveWindow()) buttonsPage_->highlightRows();
        return;
    case ids::kTimerHoldRepeat:
        if (repeatTarget_) {
            auto* target = qobject_cast<MessageWindow*>(repeatTarget_.data());
            OnCommand(MakeParam(quint16(target ? target->controlId() : 0), NotifyClicked), Handle(target));
        } else {
            killTimer(ids::kTimerHoldRepeat);
        }
        return;
    default:
        for (ConfigPage* area : areas_)
            if (area->handleTimer(id)) return;
    }
}

// ---- Input and painting ---------------------------------------------------------------------

void ConfigMainDialog::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    if (!firstPage_.isNull()) {
        p.drawImage(0, 0, firstPage_);
        firstPagePainted_ = true;
        return;
    }
    painter_->paintFrame(p, page_ == ids::kButtonsPage);
    for (ConfigPage* area : areas_) area->paint(p);
    if (restToLayOut_) {
        restToLayOut_ = false;
        QTimer::singleShot(0, this, &ConfigMainDialog::layOutRest);
    }
    if (firstPageToStore_) QTimer::singleShot(0, this, &ConfigMainDialog::storeFirstPage);
}

void ConfigMainDialog::mousePressEvent(QMouseEvent* e)
{
    if (e->button() != Qt::LeftButton) return;
    closeMenu();
    commitRename();
    const QPoint pos = e->position().toPoint();
    for (ConfigPage* area : areas_)
        if (area->mousePress(pos)) return;
    // Without a window manager that moves windows for us (a bare X server), move it here.
    if (kDragBand.contains(pos) && !startWindowMove()) dragOffset_ = e->globalPosition().toPoint() - this->pos();
}

void ConfigMainDialog::mouseReleaseEvent(QMouseEvent* e)
{
    if (e->button() == Qt::LeftButton) dragOffset_.reset();
}

void ConfigMainDialog::mouseMoveEvent(QMouseEvent* e)
{
    if (dragOffset_ && (e->buttons() & Qt::LeftButton)) {
        move(e->globalPosition().toPoint() - *dragOffset_);
        return;
    }
    const QPoint pos = e->position().toPoint();
    for (ConfigPage* area : areas_)
        if (area->mouseMove(pos)) break;
    QCursor cursor;
    bool own = false;
    for (ConfigPage* area : areas_)
        if ((own = area->cursorFor(pos, cursor))) break;
    if (own) setCursor(cursor);
    else unsetCursor();
}

void ConfigMainDialog::changeEvent(QEvent* e)
{
    // The row highlight follows the pointer only while this window is active.
    if (e->type() == QEvent::ActivationChange && !isActiveWindow()) buttonsPage_->highlightRows(false);
    // The keyboard starts at the top of the reading order (else the first control made).
    if (e->type() == QEvent::ActivationChange && isActiveWindow() && !focusWidget()) focusNextPrevChild(true);
    MessageWindow::changeEvent(e);
}

bool ConfigMainDialog::focusNextPrevChild(bool next)
{
    QWidget* focus = focusWidget();
    if (focus && focus != this && focus->isVisible()) return MessageWindow::focusNextPrevChild(next);
    // Nothing has the focus yet: Tab starts at the top of the reading order, Shift+Tab at its end.
    QList<QWidget*> order;
    for (QWidget* w : ReadingOrder(*this))
        if (w->isVisible() && w->isEnabled()) order.append(w);
    if (order.isEmpty()) return false;
    if (next) order.first()->setFocus(Qt::TabFocusReason);
    else order.last()->setFocus(Qt::BacktabFocusReason);
    return true;
}

bool ConfigMainDialog::eventFilter(QObject* watched, QEvent* e)
{
    if (e->type() == QEvent::KeyPress || e->type() == QEvent::KeyRelease) return keyEvent(watched, e);
    if (e->type() == QEvent::WindowUnblocked && watched == this) resumeFileChanges();
    return MessageWindow::eventFilter(watched, e);
}

skin::CBtnMenu* ConfigMainDialog::keyMenu() const
{
    if (menu_) return menu_;
    for (MacroPanel::Kind kind : {MacroPanel::Kind::Macros, MacroPanel::Kind::Patterns})
        if (skin::CBtnMenu* rowMenu = macroPanel_->list(kind)->commandMenu()) return rowMenu;
    return nullptr;
}

void ConfigMainDialog::closeKeyMenu()
{
    if (closeMenu()) return;
    for (MacroPanel::Kind kind : {MacroPanel::Kind::Macros, MacroPanel::Kind::Patterns})
        macroPanel_->list(kind)->closeCommandMenu();
}

bool ConfigMainDialog::menuKey(QKeyEvent* key)
{
    // Escape closes the open menu (or its open sub-menu), never the window; Tab leaves it behind.
    switch (skin::HandMenuKey(*keyMenu(), *key)) {
    case skin::MenuKeyAction::Taken: return true;
    case skin::MenuKeyAction::Close: closeKeyMenu(); return true;
    case skin::MenuKeyAction::CloseAndPass: closeKeyMenu(); return false;
    case skin::MenuKeyAction::Pass: return false;
    }
    return true;
}

bool ConfigMainDialog::keyEvent(QObject* watched, QEvent* e)
{
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget || widget->window() != this) return false;
    // Seen once, at the widget it is delivered to (a key a control ignores travels on to its
    // parents through this filter again).
    QWidget* focus = QApplication::focusWidget();
    if (widget != (focus && focus->window() == this ? focus : this)) return false;
    auto* key = static_cast<QKeyEvent*>(e);
    if (e->type() == QEvent::KeyRelease) {
        if (!key->isAutoRepeat())
            for (ConfigPage* area : areas_) area->keyReleased();
        // The open menu had the press: nothing under it sees the release (a list moves on it).
        return keyMenu() != nullptr;
    }
    if (keyMenu() && menuKey(key)) return true;
    switch (key->key()) {
    case Qt::Key_Escape:
        if (renaming()) profileBar_->EndRename(false);
        else OnCancel();
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (renaming()) {
            commitRename();
            return true;
        }
        // A focused control takes Enter as its click; else Enter never closes the window.
        return widget == this;
    case Qt::Key_F1:
        OnHelp();
        return true;
    case Qt::Key_F2:
        // Renames the focused profile name, as a double click on it does.
        return !renaming() && profileBar_->renameFocused();
    default: return false;
    }
}

}  // namespace quillet::configurator
