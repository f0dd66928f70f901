#include "configurator/ConfigMainDialog.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <QTimer>

#include "configurator/AgentLink.h"
#include "configurator/AreaLayout.h"
#include "configurator/AvailableArea.h"
#include "configurator/ButtonsPage.h"
#include "configurator/ControlIds.h"
#include "configurator/FileDialogs.h"
#include "configurator/FirstPageCache.h"
#include "configurator/FirstPagePreview.h"
#include "configurator/LightingPage.h"
#include "configurator/MacroPanel.h"
#include "configurator/MainWindowLayout.h"
#include "configurator/MainWindowPainter.h"
#include "configurator/MenuAndKeys.h"
#include "configurator/MessageRouting.h"
#include "configurator/ProfileBar.h"
#include "configurator/ReadingOrder.h"
#include "configurator/SensitivityPage.h"
#include "configurator/StatusArea.h"
#include "configurator/StoreSync.h"
#include "desktop/opener/DesktopOpener.h"
#include "dialogs/CWarnDlg.h"
#include "platform/os/locale/DesktopLanguage.h"
#include "platform/os/paths/Paths.h"
#include "platform/os/trace/TraceLog.h"
#include "platform/window/messages/Messages.h"
#include "platform/window/scaled/ScaledWindow.h"
#include "skin/controls/AccessibleWindow.h"
#include "skin/controls/CBtnMenu.h"
#include "skin/picture/Picture.h"
#include "skin/picture/SkinDraw.h"
#include "skin/values/SkinFile.h"

namespace quillet::configurator {

using namespace quillet::window;

namespace {
constexpr int kSettingsNotWritten = 31;
constexpr int kSettingsUnreadableAtStart = 34;
constexpr QSize kIconSize{64, 64};
}  // namespace

ConfigMainDialog::ConfigMainDialog(WorkingStores::Paths paths)
    : MessageWindow(nullptr, Qt::Window | Qt::FramelessWindowHint),
      stores_(std::move(paths)),
      page_(ids::kButtonsPage),
      painter_(std::make_unique<MainWindowPainter>()),
      layout_(std::make_unique<MainWindowLayout>(*this)),
      profileBar_(std::make_unique<ProfileBar>(*this)),
      buttonsPage_(std::make_unique<ButtonsPage>(*this)),
      sensitivityPage_(std::make_unique<SensitivityPage>(*this)),
      lightingPage_(std::make_unique<LightingPage>(*this)),
      macroPanel_(std::make_unique<MacroPanel>(*this)),
      statusArea_(std::make_unique<StatusArea>(*this)),
      areaLayout_(std::make_unique<AreaLayout>(
          *this,
          std::vector<WindowArea*>{profileBar_.get(), buttonsPage_.get(), sensitivityPage_.get(), lightingPage_.get(),
                                   macroPanel_.get(), statusArea_.get()},
          std::vector<WindowArea*>{buttonsPage_.get(), sensitivityPage_.get(), lightingPage_.get()})),
      firstPage_(std::make_unique<FirstPagePreview>(*this)),
      storeSync_(std::make_unique<StoreSync>(*this)),
      messages_(std::make_unique<MessageRouting>(*this)),
      menuAndKeys_(std::make_unique<MenuAndKeys>(*this))
{
    skin::GroupSpokenButtons(this);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
    setMouseTracking(true);
    qApp->installEventFilter(this);
}

ConfigMainDialog::~ConfigMainDialog()
{
    scaled_.reset();
    qApp->removeEventFilter(this);
    killTimer(ids::kTimerRowHighlight);
    closeMenu();
    // The areas go before the widgets they point to.
    areaLayout_->clear();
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
    // The store paths, looked up between these two markers once, are fixed when the stores are
    // made; both markers stay, the trace's sequence is compared line by line.
    TraceLog("OnInitDialog_2");
    TraceLog("OnInitDialog_3");
    const fileio::FileResult loaded = stores_.GetAllSetting();
    TraceLog("OnInitDialog_4");
    if (!loaded) {
        setFindableTitle(QString::fromLatin1(kTitle));
        skin::SelectSkinLanguage(language::DesktopLanguageId());
        layout_->sizeWindow();
        scaleWhenTooBig();
        if (const QScreen* screen = QGuiApplication::primaryScreen())
            move(screen->availableGeometry().center() - rect().center());
        warnFileFailed(kSettingsUnreadableAtStart, loaded);
        return false;
    }
    storeSync_->watch();
    skin::SelectSkinLanguage(stores_.store().global.language);
    layout_->sizeWindow();
    scaleWhenTooBig();
    firstPage_->show();
    // Findable (and so sent messages) once it is no longer only a picture.
    setFindableTitle(QString::fromLatin1(kTitle));
    layoutWindow(Layout::FirstPage);
    storeSync_->resume();
    TraceLog("OnInitDialog_5");
    RefreshMainWindow();
    TraceLog("OnInitDialog_6");
    if (firstPage_->end()) {
        update();
        // Activated while it was only a picture: the keyboard starts where it would have.
        if (isActiveWindow() && !focusWidget()) focusNextPrevChild(true);
    } else if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        move(screen->availableGeometry().center() - rect().center());
    }
    TraceLog("OnInitDialog_out");
    return true;
}

void ConfigMainDialog::scaleWhenTooBig()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!fitToScreen_ || scaled_ || !screen) return;
    const QRect area = AvailableArea::Of(*screen);
    const qreal scale = window::ScaledWindow::FitScale(size(), area.size());
    if (scale < 1) scaled_ = std::make_unique<window::ScaledWindow>(*this, scale, area);
}

QWidget& ConfigMainDialog::shownWindow()
{
    if (scaled_) return *scaled_;
    return *this;
}

// ---- Frame operations --------------------------------------------------------------------

const std::vector<WindowArea*>& ConfigMainDialog::areas() const { return areaLayout_->areas(); }

bool ConfigMainDialog::laidOut(const WindowArea* area) const { return areaLayout_->laidOut(area); }

void ConfigMainDialog::layoutWindow(Layout layout)
{
    switch (layout) {
    case Layout::FirstPage:
        painter_->compose(stores_.store().global.backgroundPath, size());
        layout_->layout(true);
        for (WindowArea* area : {static_cast<WindowArea*>(profileBar_.get()), areaLayout_->areaOfPage(page_),
                                 static_cast<WindowArea*>(macroPanel_.get())})
            areaLayout_->layout(area);
        return;
    case Layout::OtherAreas:
        // A page is laid out when it is first shown: its pictures are decoded only then.
        for (WindowArea* area : areaLayout_->notLaidOutOthers()) {
            areaLayout_->layout(area);
            area->show(true);
        }
        // Pictures decoded only to compose the background (a first start) are not kept for reuse.
        skin::DropIdlePictures();
        return;
    case Layout::SettingsLanguage:
        skin::SelectSkinLanguage(stores_.store().global.language);
        [[fallthrough]];
    case Layout::PreviewedLanguage:
        closeMenu();
        painter_->compose(stores_.store().global.backgroundPath, size());
        layout_->layout(false);
        for (WindowArea* area : areas()) area->layout(false);
        painter_->recutBackdrops(this);
        ApplyReadingOrder(*this);
        ShowCurrentProfile();
        return;
    }
}

void ConfigMainDialog::SwitchPage(int page)
{
    page_ = page;
    areaLayout_->layout(areaLayout_->areaOfPage(page));
    if (page == ids::kButtonsPage) setTimer(ids::kTimerRowHighlight, 200);
    else killTimer(ids::kTimerRowHighlight);
    for (WindowArea* area : areas())
        area->show(!areaLayout_->isPage(area) || area == areaLayout_->areaOfPage(page));
    layout_->selectPageButton(page);
}

void ConfigMainDialog::RefreshMainWindow()
{
    stores_.FillDefaultNames(skin::FunctionText(0x10));
    profileBar_->refreshNames();
    macroPanel_->refresh();
    ShowCurrentProfile();
}

void ConfigMainDialog::ShowCurrentProfile()
{
    for (WindowArea* area : areas()) area->refresh();
    update();
    SwitchPage(page_);
}

void ConfigMainDialog::refreshButtonLabels()
{
    if (laidOut(buttonsPage_.get())) buttonsPage_->refreshLabels();
    macroPanel_->refresh();
}

void ConfigMainDialog::reloadSettings() { storeSync_->reloadSettings(); }

void ConfigMainDialog::takeInFileChanges(int files) { storeSync_->takeInFileChanges(files); }

bool ConfigMainDialog::ApplyProfile() { return storeSync_->apply(); }

void ConfigMainDialog::takePendingEdits()
{
    for (WindowArea* area : areas()) area->takePendingEdits();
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
    painter_->compose(stores_.store().global.backgroundPath, size());
    painter_->recutBackdrops(this);
    update();
}

void ConfigMainDialog::useBackgroundCache(std::unique_ptr<BackgroundCache> cache) { painter_->setCache(std::move(cache)); }
void ConfigMainDialog::useFirstPageCache(std::unique_ptr<FirstPageCache> cache) { firstPage_->useCache(std::move(cache)); }

QString ConfigMainDialog::choosePicture() { return AskForFile(this, FileKind::Picture); }

// ---- Menu, warnings, agent ------------------------------------------------------------------

skin::CBtnMenu* ConfigMainDialog::createMenu() { return menuAndKeys_->createMenu(); }
skin::CBtnMenu* ConfigMainDialog::openMenu() const { return menuAndKeys_->openMenu(); }
bool ConfigMainDialog::closeMenu() { return menuAndKeys_->closeMenu(); }
bool ConfigMainDialog::commandClosedMenu() const { return menuAndKeys_->commandClosedMenu(); }
void ConfigMainDialog::setCommandClosedMenu(bool closed) { menuAndKeys_->setCommandClosedMenu(closed); }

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

void ConfigMainDialog::OnHelp() { openHelp(QString::fromStdString(paths::ProgramFolder()) + QStringLiteral("/Help/Help.pdf")); }

void ConfigMainDialog::openHelp(const QString& help)
{
    // A missing help file is not reported.
    if (!QFileInfo(help).isFile()) return;
    // No program for PDF files is another matter: the user learns it here, not on stderr.
    DesktopOpener::Open(help, this, [this] { statusArea_->showMessage(StatusMessage::NoPdfViewer); });
}

bool ConfigMainDialog::renaming() const { return profileBar_->renaming(); }

void ConfigMainDialog::commitRename() { profileBar_->EndRename(true); }

void ConfigMainDialog::resumeFileChanges() { storeSync_->resume(); }

bool ConfigMainDialog::holdingFileChanges() const { return storeSync_->holding(); }

QWidget* ConfigMainDialog::control(int controlId) const
{
    for (auto* w : findChildren<MessageWindow*>(Qt::FindDirectChildrenOnly))
        if (w->controlId() == controlId) return w;
    return nullptr;
}

QWidget* ConfigMainDialog::repeatTarget() const { return messages_->repeatTarget(); }

// ---- Messages, input and painting ---------------------------------------------------------

qint64 ConfigMainDialog::onMessage(quint32 msg, quint64 wParam, qint64 lParam)
{
    return messages_->message(msg, wParam, lParam);
}

void ConfigMainDialog::onTimer(int id) { messages_->timer(id); }

void ConfigMainDialog::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    if (firstPage_->paint(p)) return;
    painter_->paintFrame(p, page_ == ids::kButtonsPage);
    for (WindowArea* area : areas()) area->paint(p);
    if (otherAreasToLayOut_) {
        otherAreasToLayOut_ = false;
        QTimer::singleShot(0, this, [this] { layoutWindow(Layout::OtherAreas); });
    }
    if (firstPage_->toStore()) QTimer::singleShot(0, this, [this] { firstPage_->store(); });
}

void ConfigMainDialog::mousePressEvent(QMouseEvent* e)
{
    if (e->button() != Qt::LeftButton) return;
    closeMenu();
    commitRename();
    const QPoint pos = e->position().toPoint();
    for (WindowArea* area : areas())
        if (area->mousePress(pos)) return;
    // Without a window manager that moves windows for us (a bare X server), move it here.
    if (kDragBand.contains(pos) && !startMove()) dragOffset_ = e->globalPosition().toPoint() - this->pos();
}

bool ConfigMainDialog::startMove() { return scaled_ ? scaled_->startSystemMove() : startWindowMove(); }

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
    for (WindowArea* area : areas())
        if (area->mouseMove(pos)) break;
    QCursor cursor;
    bool own = false;
    for (WindowArea* area : areas())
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
    if (focus && focus != this && focus->isVisible()) {
        const bool moved = MessageWindow::focusNextPrevChild(next);
        if (moved || !scaled_) return moved;
        // Shown scaled, the chain stops where it comes round to this window: it goes on past it.
        for (QWidget* w = next ? nextInFocusChain() : previousInFocusChain(); w != this;
             w = next ? w->nextInFocusChain() : w->previousInFocusChain()) {
            if (w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus) && isAncestorOf(w)) {
                w->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
                return true;
            }
        }
    }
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
    if (e->type() == QEvent::KeyPress || e->type() == QEvent::KeyRelease) return menuAndKeys_->keyEvent(watched, e);
    if (e->type() == QEvent::WindowUnblocked && watched == this) resumeFileChanges();
    return MessageWindow::eventFilter(watched, e);
}

}  // namespace quillet::configurator
