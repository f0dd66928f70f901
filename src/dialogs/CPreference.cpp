#include "dialogs/CPreference.h"

#include <QPainter>
#include <QStringList>

#include <string>

#include "platform/os/version/Version.h"
#include "platform/window/ipc/WindowMessages.h"
#include "platform/window/messages/Messages.h"
#include "skin/controls/CBtnMenu.h"
#include "skin/controls/CPngListBtn.h"
#include "skin/controls/DialogKeyboard.h"
#include "skin/controls/MenuPick.h"
#include "skin/controls/SkinButtonFactory.h"
#include "skin/picture/SkinDraw.h"
#include "skin/values/SkinFile.h"

namespace quillet::dialogs {

using namespace quillet::skin;
using namespace quillet::window;

namespace {
using ipc::MsgOsdFlagChanged;
constexpr int kMenuRowHeight = 33;
constexpr int kLanguages = 2;
}  // namespace

CPreference::CPreference(QWidget* parent, int languageIndex)
    : MessageWindow(parent, Qt::Dialog | Qt::FramelessWindowHint), languageIndex_(languageIndex)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    keys_ = new DialogKeyboard(this);
    keys_->setCancel([this] {
        closeMenu();
        endModal(ResultCancel);
    });
    keys_->setMenu([this] { return menu_.data(); }, [this] { closeMenu(); });
    layout();
    keys_->setDefaultButton(ok_);
    if (parent) move(parent->window()->geometry().center() - rect().center());
    setFindableTitle(QString::fromLatin1(kTitle));
}

CPreference::~CPreference() { closeMenu(); }

CBtnMenu* CPreference::menu() const { return menu_; }

void CPreference::setProgramsHandler(std::function<void()> handler)
{
    openPrograms_ = std::move(handler);
    programs_->setVisible(bool(openPrograms_));
}

void CPreference::layout()
{
    if (!laidOut_) background_ = ApplyWindowBackground(this, "Main4", kFallbackSize);
    else background_ = LoadWindowBackground("Main4");
    auto build = [&](CPngListBtn*& b, int id, const char* key) {
        if (!b) {
            b = new CPngListBtn(this);
            b->setControlId(id);
        }
        CreateSkinButton(b, this, "OPTION_POS", key, background_);
    };
    build(cancel_, IdCancel, "1");
    build(ok_, IdOk, "2");
    build(language_, IdLanguage, "3");
    build(programs_, IdPrograms, "9");
    programs_->setVisible(bool(openPrograms_));
    const QString label = ToQString(FunctionText(kFirstLanguageId + quint32(languageIndex_)));
    language_->setLabel(label);
    language_->setTooltipText(label);
    // Drawn text is not seen by screen readers: they read the About lines from here.
    setAccessibleDescription(aboutLines().join(QLatin1Char('\n')));
    laidOut_ = true;
    keys_->applyReadingOrder();
    update();
}

void CPreference::closeMenu()
{
    delete menu_;
    menu_ = nullptr;
}

void CPreference::openLanguageMenu()
{
    closeMenu();
    menu_ = new CBtnMenu(this);
    menu_->loadPictures(SkinFilePath("Skins/Menu/Light_menu_normal.jpg"), SkinFilePath("Skins/Menu/Light_menu_over.jpg"));
    menu_->setRowHeight(kMenuRowHeight);
    for (int n = 0; n < kLanguages; ++n)
        menu_->addEntry(ToQString(FunctionText(kFirstLanguageId + quint32(n))), kFirstLanguageId + quint32(n));
    menu_->popup(skin::GlobalRect(language_), skin::MenuSide::Below);
}

void CPreference::pickLanguage(quint32 id)
{
    closeMenu();
    const int n = int(id) - int(kFirstLanguageId);
    if (n < 0 || n > 15 || n == languageIndex_) return;
    languageIndex_ = n;
    SelectSkinLanguage(n);
    layout();
    if (preview_) preview_();
}

qint64 CPreference::onMessage(quint32 msg, quint64 wParam, qint64 lParam)
{
    switch (msg) {
    case MsgOsdFlagChanged: return 1;
    case MsgClose:
        closeMenu();
        endModal(ResultCancel);
        return 0;
    case MsgMenuPick: pickLanguage(skin::MenuPick::Of(wParam, lParam).id); return 0;
    case MsgCommand:
        if (HighWord(wParam) != NotifyClicked) return 0;
        switch (LowWord(wParam)) {
        case IdOk:
            closeMenu();
            endModal(ResultOk);
            break;
        case IdCancel:
            closeMenu();
            endModal(ResultCancel);
            break;
        case IdLanguage:
            if (menu_) closeMenu();
            else openLanguageMenu();
            break;
        case IdPrograms:
            closeMenu();
            if (openPrograms_) openPrograms_();
            break;
        default: break;
        }
        return 0;
    default: return 0;
    }
}

void CPreference::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    if (background_.isNull()) p.fillRect(rect(), QColor(0x20, 0x20, 0x20));
    else p.drawImage(0, 0, background_);
    p.setPen(Qt::white);
    p.setFont(SkinFont(19, 400));
    const unsigned wrap = TextWordBreak | TextEndEllipsis;
    DrawSkinText(p, "OPTION_POS_TEXT", "1", wrap);
    DrawSkinText(p, "OPTION_POS_TEXT", "2", wrap);
    DrawSkinText(p, "OPTION_POS_TEXT", "3", wrap);
    // About: name and version of this build, licence, site.
    p.setFont(SkinFont(16, 400));
    const unsigned line = TextSingleLine | TextEndEllipsis | TextNoPrefix;
    const QStringList about = aboutLines();
    for (int i = 0; i < about.size(); ++i)
        DrawTextBox(p, ToQRect(ParseSkinRect(ReadSkinValue("OPTION_POS_TEXT", std::to_string(4 + i)))), about[i], line);
}

QStringList CPreference::aboutLines()
{
    auto text = [](const char* key) { return ToQString(ParseSkinRect(ReadSkinValue("OPTION_POS_TEXT", key)).text); };
    const QString version = QString::fromUtf8(version::kVersion.data(), qsizetype(version::kVersion.size()));
    const QString site = QString::fromUtf8(version::kHomepage.data(), qsizetype(version::kHomepage.size()));
    return {text("4") + QLatin1Char(' ') + version, text("5"), text("6") + QLatin1Char(' ') + site};
}

}  // namespace quillet::dialogs
