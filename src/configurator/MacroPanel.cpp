#include "configurator/MacroPanel.h"

#include <QGuiApplication>

#include "configurator/ConfigMainDialog.h"
#include "configurator/ControlIds.h"
#include "configurator/FileDialogs.h"
#include "configurator/MainWindowLayout.h"
#include "configurator/MainWindowPainter.h"
#include "macro/windows/CSelMacroDlg.h"
#include "recoil/windows/CSelPressureGunDlg.h"
#include "macro/MacroFile.h"
#include "macro/MacroNames.h"
#include "macro/MacroUsage.h"
#include "macro/windows/CDlgMacroSet.h"
#include "macro/windows/CListBoxMacroName.h"
#include "macro/windows/EditorBackdrop.h"
#include "platform/window/messages/Messages.h"
#include "recoil/PatternFile.h"
#include "recoil/windows/CDlgPressureGunSet.h"
#include "skin/controls/CPngListBtn.h"
#include "skin/controls/SkinButtonFactory.h"
#include "skin/picture/Picture.h"
#include "skin/picture/SkinDraw.h"
#include "skin/values/SkinFile.h"
#include "skin/values/SkinRect.h"

namespace quillet::configurator {

using namespace quillet::window;

namespace {

// "MAIN" keys of the panel's controls; their ids are ids::kMacroPanelFirst + key.
enum Key : int { TabMacros = 10, TabPatterns = 11, Lists = 24, CmdNew = 31, CmdEdit = 32, CmdDelete = 33,
                 CmdImport = 34, CmdExport = 35 };
constexpr int kButtonKeys[] = {TabMacros, TabPatterns, CmdNew, CmdEdit, CmdDelete, CmdImport, CmdExport};
constexpr int kFirstDeletablePattern = 8;

int CommandOfKey(int key)
{
    switch (key) {
    case CmdNew: return MacroPanel::New;
    case CmdEdit: return MacroPanel::Edit;
    case CmdDelete: return MacroPanel::Delete;
    case CmdImport: return MacroPanel::Import;
    case CmdExport: return MacroPanel::Export;
    default: return 0;
    }
}

// The main window's background picture, which the editors show in their page panel; decoded
// at the panel's size, as the user's photo may be far larger.
QImage BackgroundPicture(const std::string& backgroundPath)
{
    // null: the editors take the default picture
    return skin::LoadPictureFile(MainWindowPainter::BackgroundFile(backgroundPath), macro::kEditorPanel.size());
}

}  // namespace

MacroPanel::MacroPanel(ConfigMainDialog& dialog) : WindowArea(dialog) {}
MacroPanel::~MacroPanel() = default;

void MacroPanel::layout(bool first)
{
    const QImage& background = dialog_.pageBackground();
    if (first) {
        for (int key : kButtonKeys) {
            auto* b = new skin::CPngListBtn(&dialog_);
            b->setControlId(ids::kMacroPanelFirst + key);
            buttons_.append(b);
        }
        macros_ = new macro::CListBoxMacroName(&dialog_);
        patterns_ = new macro::CListBoxMacroName(&dialog_);
    }
    // Named by their tabs, in the language of this layout.
    macros_->setAccessibleName(skin::ToQString(skin::ParseSkinRect(skin::ReadSkinValue("MAIN", "10")).text));
    patterns_->setAccessibleName(skin::ToQString(skin::ParseSkinRect(skin::ReadSkinValue("MAIN", "11")).text));
    for (int i = 0; i < buttons_.size(); ++i) {
        const bool hidden = !first && buttons_[i]->isHidden();
        skin::CreateSkinButton(buttons_[i], &dialog_, "MAIN", std::to_string(kButtonKeys[i]), background);
        if (hidden) buttons_[i]->hide();
    }
    const skin::SkinRect area = skin::ParseSkinRect(skin::ReadSkinValue("MAIN", std::to_string(Lists)));
    const QRect place = skin::ToQRect(area);
    const skin::ButtonPictures rowButtons = skin::LoadButtonPictures(skin::ToQString(area.name), area.single);
    for (macro::CListBoxMacroName* list : {macros_, patterns_}) {
        list->setGeometry(place);
        list->setBackground(background, place.topLeft());
        list->setRowButtonPictures(rowButtons);
    }
    if (first) showList(shown_);
}

void MacroPanel::show(bool visible)
{
    visible_ = visible;
    for (skin::CPngListBtn* b : buttons_) b->setVisible(visible);
    macros_->setVisible(visible && shown_ == Kind::Macros);
    patterns_->setVisible(visible && shown_ == Kind::Patterns);
}

void MacroPanel::showList(Kind kind)
{
    shown_ = kind;
    list(kind == Kind::Macros ? Kind::Patterns : Kind::Macros)->closeCommandMenu();
    QList<skin::CBitmapBtn*> tabs = {buttons_[0], buttons_[1]};
    for (skin::CBitmapBtn* t : tabs) t->setSpokenRole(skin::CBitmapBtn::Spoken::PageTab, 1);
    skin::SetRadioGroup(tabs, kind == Kind::Macros ? buttons_[0] : buttons_[1]);
    show(visible_);
}

MacroList& MacroPanel::entries(Kind kind)
{
    return kind == Kind::Macros ? dialog_.stores().macros() : dialog_.stores().patterns();
}

std::vector<int> MacroPanel::marks(Kind kind)
{
    const WorkingStores& image = dialog_.stores();
    const auto& buttons = dialog_.currentProfile().buttons;
    if (kind == Kind::Macros) {
        const MacroStore store = image.macroStore();
        const std::string base = skin::FunctionText(kMacroBaseNameId);
        return InUseMarks(image.macros(), buttons, fn::kMacro, [&](int n) { return store.MacroNameOf(n, base); });
    }
    const RecoilStore store = image.recoilStore();
    const std::string base = skin::FunctionText(kPatternBaseNameId);
    return InUseMarks(image.patterns(), buttons, fn::kRecoil, [&](int n) { return store.PatternNameOf(n, base); });
}

void MacroPanel::fill(Kind kind)
{
    macro::CListBoxMacroName* l = list(kind);
    l->deleteAllRows();
    const MacroList& e = entries(kind);
    for (const MacroRecord& r : e) l->addRow(skin::ToQString(r.name));
    const std::vector<int> m = marks(kind);
    for (int row = 0; row < int(m.size()); ++row)
        if (m[size_t(row)] != 0) l->setUseMark(row, m[size_t(row)]);
}

void MacroPanel::refresh()
{
    fill(Kind::Macros);
    fill(Kind::Patterns);
}

void MacroPanel::reload(Kind kind)
{
    WorkingStores& image = dialog_.stores();
    if (kind == Kind::Macros) image.ReloadMacros();
    else image.ReloadPatterns();
    fill(kind);
}

void MacroPanel::save(Kind kind)
{
    WorkingStores& image = dialog_.stores();
    const bool macros = kind == Kind::Macros;
    const fileio::FileResult written =
        fileio::FileResult::Of(macros ? image.SaveMacros() : image.SavePatterns(), macros ? image.paths().macros : image.paths().patterns);
    if (written) return;
    dialog_.warnFileFailed(kWarnListNotWritten, written);
    reload(kind);
}

bool MacroPanel::handleMessage(quint32 msg, quint64 wParam, qint64 lParam, qint64&)
{
    switch (msg) {
    case MsgListRowCommand:
        // Only the shown list can have opened its row menu.
        runCommand(shown_, int(lParam), int(qint64(wParam)));
        return true;
    case MsgListRowDoubleClick:
        if (shown_ == Kind::Patterns) runCommand(Kind::Patterns, Edit, patterns_->selectedRow());
        return true;
    case MsgListRowClick: return true;
    default: return false;
    }
}

bool MacroPanel::handleCommand(int controlId, QWidget*)
{
    const int key = controlId - ids::kMacroPanelFirst;
    if (key == TabMacros || key == TabPatterns) {
        showList(key == TabMacros ? Kind::Macros : Kind::Patterns);
        return true;
    }
    const int command = CommandOfKey(key);
    if (command == 0) return false;
    const int index = command == New || command == Import ? -1 : list(shown_)->selectedRow();
    runCommand(shown_, command, index);
    return true;
}

void MacroPanel::runCommand(Kind kind, int command, int index)
{
    switch (command) {
    case New:
        if (entries(kind).size() >= kMaxEntries) dialog_.warn(kWarnListFull);
        else openEditor(kind, -1);
        break;
    case Edit:
        if (index >= 0 && index < entries(kind).size()) openEditor(kind, index);
        break;
    case Delete:
        // A refused delete changes nothing; refilling would drop the selection.
        if (!deleteEntry(kind, index)) return;
        break;
    case Export: exportEntry(kind, index); break;
    case Import: importEntry(kind); break;
    default: return;
    }
    dialog_.refreshButtonLabels();
}

void MacroPanel::openEditor(Kind kind, int index)
{
    dialog_.closeMenu();
    WorkingStores& image = dialog_.stores();
    const QImage panel = BackgroundPicture(image.store().global.backgroundPath);
    bool saved = false;
    if (kind == Kind::Macros) {
        const MacroStore store = image.macroStore();
        macro::CDlgMacroSet editor(&dialog_, store, image.macros(), index, panel);
        editor.runModal();
        saved = editor.saved();
    } else {
        const RecoilStore store = image.recoilStore();
        recoil::CDlgPressureGunSet editor(&dialog_, store, image.patterns(), index, panel);
        editor.runModal();
        saved = editor.saved();
    }
    if (saved) reload(kind);
}

bool MacroPanel::deleteEntry(Kind kind, int index)
{
    if (index < (kind == Kind::Macros ? 0 : kFirstDeletablePattern) || index >= entries(kind).size()) return false;
    const std::vector<int> m = marks(kind);
    const DeleteResult r = DeleteEntry(entries(kind), index, m, kind == Kind::Macros ? 0 : kFirstDeletablePattern);
    if (r == DeleteResult::Deleted) save(kind);
    if (r == DeleteResult::InUse) {
        dialog_.warn(kWarnInUse);
        return false;
    }
    fill(kind);
    return true;
}

void MacroPanel::exportEntry(Kind kind, int index)
{
    if (index < 0 || index >= entries(kind).size()) return;
    const QString path = AskForFile(&dialog_, kind == Kind::Macros ? FileKind::ExportMacro : FileKind::ExportPattern);
    if (path.isEmpty()) return;
    const MacroRecord& entry = entries(kind).at(index);
    if (kind == Kind::Macros) ExportMacroFile(entry, path.toStdString());
    else ExportPatternFile(entry, path.toStdString());
}

void MacroPanel::importEntry(Kind kind)
{
    MacroList& list = entries(kind);
    if (list.size() >= kMaxEntries) {
        dialog_.warn(kWarnListFull);
        return;
    }
    const QString path = AskForFile(&dialog_, kind == Kind::Macros ? FileKind::ImportMacro : FileKind::ImportPattern);
    if (path.isEmpty()) return;
    const ImportResult r = kind == Kind::Macros ? ImportMacroFile(list, path.toStdString())
                                                : ImportPatternFile(list, path.toStdString());
    if (r.index < 0) return;
    save(kind);
    fill(kind);
}

bool MacroPanel::chooseMacroForButton(int button)
{
    if (button < 0 || button >= int(dialog_.currentProfile().buttons.size())) return false;
    ButtonAssignment& a = dialog_.currentProfile().buttons[size_t(button)];
    const MacroList& list = dialog_.stores().macros();
    int initial = 0;
    if (a.function == fn::kMacro) initial = std::max(0, list.IndexOfNumber(a.source));
    dialogs::CSelMacroDlg dlg(&dialog_, list, initial);
    if (dlg.doModal() != ResultOk || dlg.selectedIndex() < 0) return false;
    const MacroStore store = dialog_.stores().macroStore();
    const int number = store.MacroNumberAt(dlg.selectedIndex());
    if (number < 0) return false;
    const MacroRecord stored = store.LoadMacroRecord(number);
    a.function = fn::kMacro;
    a.source = number;
    a.repeatType = stored.repeatType;
    a.repeatCount = stored.repeatCount;
    return true;
}

bool MacroPanel::choosePatternForButton(int button)
{
    if (button < 0 || button >= int(dialog_.currentProfile().buttons.size())) return false;
    ButtonAssignment& a = dialog_.currentProfile().buttons[size_t(button)];
    MacroList& list = dialog_.stores().patterns();
    int initial = -1;
    if (a.function == fn::kRecoil) initial = std::max(0, list.IndexOfNumber(a.source));
    const RecoilStore store = dialog_.stores().recoilStore();
    dialogs::CSelPressureGunDlg dlg(&dialog_, store, list, initial);
    const bool ok = dlg.doModal() == ResultOk && dlg.selectedIndex() >= 0;
    // OK may have written the pattern's bullets.
    if (ok) reload(Kind::Patterns);
    const int number = ok ? store.PatternNumberAt(dlg.selectedIndex()) : -1;
    if (number < 0) return false;
    a.function = fn::kRecoil;
    a.source = number;
    return true;
}

}  // namespace quillet::configurator
