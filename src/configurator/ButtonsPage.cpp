#include "configurator/ButtonsPage.h"

#include <QCursor>
#include <QPainter>

#include <string>

#include "configurator/ButtonFunctionRules.h"
#include "configurator/ConfigMainDialog.h"
#include "configurator/ControlIds.h"
#include "configurator/MacroPanel.h"
#include "macro/MacroNames.h"
#include "platform/window/messages/Messages.h"
#include "skin/controls/CBtnMenu.h"
#include "skin/controls/CPngListBtn.h"
#include "skin/controls/MenuPick.h"
#include "skin/controls/SkinButtonFactory.h"
#include "skin/picture/SkinDraw.h"
#include "skin/values/SkinFile.h"

namespace quillet::configurator {

using namespace quillet::skin;

namespace {

// A row button whose highlight the page sets for the whole row.
class RowButton : public CPngListBtn {
public:
    using CPngListBtn::CPngListBtn;
    void setRowHighlight(bool on) { setHovered(on); }
};

constexpr int kMenuRowHeight = 24;
constexpr int kMenuRows = 19;

QString Text(uint32_t id) { return ToQString(FunctionText(id)); }

}  // namespace

ButtonsPage::ButtonsPage(ConfigMainDialog& dialog) : WindowArea(dialog) {}
ButtonsPage::~ButtonsPage() = default;

void ButtonsPage::layout(bool first)
{
    const QImage& background = dialog_.pageBackground();
    for (int i = 0; i < kRows; ++i) {
        if (first) {
            auto add = [&](QList<CPngListBtn*>& list, int id) {
                auto* b = new RowButton(&dialog_);
                b->setControlId(id);
                list.append(b);
            };
            add(functions_, ids::kFunction + i);
            add(badges_, ids::kBadge + i);
            add(rowEnds_, ids::kRowEnd + i);
            // Tab stops at the function buttons only: badge and row end mark the row.
            badges_[i]->setFocusPolicy(Qt::NoFocus);
            rowEnds_[i]->setFocusPolicy(Qt::NoFocus);
        }
        const QString label = functions_[i]->label();
        CreateSkinButton(functions_[i], &dialog_, "MOUSE", "F" + std::to_string(i + 1), background);
        CreateSkinButton(badges_[i], &dialog_, "MOUSE", "F" + std::to_string(i + 21), background);
        CreateSkinButton(rowEnds_[i], &dialog_, "MOUSE", std::to_string(i + 31), background);
        if (!first) functions_[i]->setLabel(label);
    }
}

void ButtonsPage::paint(QPainter& p)
{
    if (dialog_.page() != ids::kButtonsPage) return;
    // The mouse picture is drawn with the window's background.
    p.setPen(Qt::white);
    p.setFont(SkinFont(21));
    DrawSkinText(p, "MOUSE_TEXT", "1", TextLeft | TextSingleLine | TextEndEllipsis);
}

void ButtonsPage::show(bool visible)
{
    for (const auto* list : {&functions_, &badges_, &rowEnds_})
        for (auto* b : *list) b->setVisible(visible);
}

void ButtonsPage::refresh() { refreshLabels(); }

void ButtonsPage::refreshLabels()
{
    const ProfileSettings& profile = dialog_.currentProfile();
    const WorkingStores& image = dialog_.stores();
    for (int i = 0; i < functions_.size(); ++i) {
        const ButtonAssignment& a = profile.buttons[std::size_t(i)];
        QString text;
        if (a.function == fn::kMacro)
            text = QString::fromStdString(image.macroStore().MacroNameOf(a.source, FunctionText(kMacroBaseNameId)));
        else if (a.function == fn::kRecoil)
            text = QString::fromStdString(image.recoilStore().PatternNameOf(a.source, FunctionText(kPatternBaseNameId)));
        else
            text = Text(a.function);
        functions_[i]->setLabel(text);
        functions_[i]->setTooltipText(text);
    }
}

bool ButtonsPage::rowHighlighted(int row) const
{
    auto* b = functions_.value(row);
    return b && b->hovered() && badges_[row]->hovered() && rowEnds_[row]->hovered();
}

void ButtonsPage::highlightRows(bool follow)
{
    for (int i = 0; i < functions_.size(); ++i) {
        bool inside = false;
        // Whether the pointer is over a control is known from its enter and leave events;
        // asking the window system for the pointer would cost a round trip every tick.
        if (follow)
            for (auto* b : {functions_[i], badges_[i], rowEnds_[i]}) inside = inside || (b->isVisible() && b->underMouse());
        for (auto* b : {functions_[i], badges_[i], rowEnds_[i]}) static_cast<RowButton*>(b)->setRowHighlight(inside);
    }
}

bool ButtonsPage::handleCommand(int controlId, QWidget*)
{
    const int row = controlId - ids::kFunction;
    if (row >= 0 && row < functions_.size()) {
        OpenFunctionMenu(row);
        return true;
    }
    // The "›" at the row's end opens the same menu as the row's function button.
    const int rowOfEnd = controlId - ids::kRowEnd;
    if (rowOfEnd >= 0 && rowOfEnd < rowEnds_.size()) {
        OpenFunctionMenu(rowOfEnd);
        return true;
    }
    return controlId >= ids::kBadge && controlId < ids::kBadge + kRows;
}

bool ButtonsPage::handleMessage(quint32 msg, quint64 wParam, qint64 lParam, qint64& result)
{
    if (msg != window::MsgMenuPick) return false;
    const skin::MenuPick pick = skin::MenuPick::Of(wParam, lParam);
    const int code = pick.id;
    // Ids below 8 belong to the DPI value menu, 64..79 to the lighting effect menu.
    if (code < 8 || (code >= 64 && code <= 79)) return false;
    AssignButtonFunction(code, pick.subId);
    result = 0;
    return true;
}

void ButtonsPage::OpenFunctionMenu(int button)
{
    // A second click on a button only closes the menu its first click opened.
    if (dialog_.commandClosedMenu() || dialog_.closeMenu()) return;
    currentButton_ = button;
    CBtnMenu* menu = dialog_.createMenu();
    menu->loadPictures(SkinFilePath("Skins/Menu/function_drop down menu_normal.jpg"),
                       SkinFilePath("Skins/Menu/function_drop down menu_over.jpg"));
    menu->setRowHeight(kMenuRowHeight);
    menu->setVisibleRows(kMenuRows);
    menu->setLabelPlacement(0, 5);
    const auto entries = FunctionMenuEntries(dialog_.currentProfile().gamingMode == 1);
    for (int i = 0; i < int(entries.size()); ++i) {
        menu->addEntry(Text(uint32_t(entries[std::size_t(i)].code)), quint32(entries[std::size_t(i)].code));
        for (int sub : entries[std::size_t(i)].subCodes) menu->addSubEntry(i, Text(uint32_t(sub)), quint32(sub));
    }
    QWidget* anchor = functions_.value(button);
    // Beside the button, or on its other side where the screen ends.
    if (anchor) menu->popup(GlobalRect(anchor), MenuSide::Right);
    else menu->popup(QCursor::pos());
}

void ButtonsPage::AssignButtonFunction(int code, int subCode)
{
    dialog_.closeMenu();
    const PickResult r = PickFunction(dialog_.currentProfile(), currentButton_, code, subCode);
    switch (r.step) {
    case PickStep::Refused: dialog_.warn(r.warning); return;
    case PickStep::Ignored: return;
    case PickStep::ChooseMacro: dialog_.macroPanel().chooseMacroForButton(currentButton_); break;
    case PickStep::ChoosePattern: dialog_.macroPanel().choosePatternForButton(currentButton_); break;
    case PickStep::Assigned: break;
    }
    dialog_.refreshButtonLabels();
}

}  // namespace quillet::configurator
