#pragma once
// The macro and pattern panel on every page: the two name lists, their tabs and the list
// commands; and the choice of a macro or pattern for a button of the buttons page.

#include <QList>

#include "configurator/WindowArea.h"

namespace quillet {
class MacroList;
}
namespace quillet::skin {
class CPngListBtn;
}
namespace quillet::macro {
class CListBoxMacroName;
}

namespace quillet::configurator {

class MacroPanel : public WindowArea {
public:
    // The commands of both lists.
    enum Command : int { Edit = 112, Export = 113, Delete = 114, New = 115, Import = 116 };
    enum class Kind { Macros, Patterns };
    static constexpr int kMaxEntries = 100;
    static constexpr int kWarnListFull = 13;
    static constexpr int kWarnInUse = 18;
    static constexpr int kWarnListNotWritten = 40;

    explicit MacroPanel(ConfigMainDialog& dialog);
    ~MacroPanel() override;

    void layout(bool first) override;
    void show(bool visible) override;
    void refresh() override;
    bool handleMessage(quint32 msg, quint64 wParam, qint64 lParam, qint64& result) override;
    bool handleCommand(int controlId, QWidget* control) override;

    // Lets the user choose the macro (function 0xA6) or recoil pattern (0xA7) of mouse button
    // `button` (0..7) of the current profile and assigns it; true when the button was assigned.
    bool chooseMacroForButton(int button);
    bool choosePatternForButton(int button);

    // A command on one list at a list index (-1: none); what the buttons and row menus run.
    void runCommand(Kind kind, int command, int index);

    Kind shownList() const { return shown_; }
    void showList(Kind kind);
    macro::CListBoxMacroName* list(Kind kind) const { return kind == Kind::Macros ? macros_ : patterns_; }

private:
    MacroList& entries(Kind kind);
    void fill(Kind kind);
    std::vector<int> marks(Kind kind);
    void openEditor(Kind kind, int index);
    // False when nothing was deleted (out of range, or in use: warning 18).
    bool deleteEntry(Kind kind, int index);
    void exportEntry(Kind kind, int index);
    void importEntry(Kind kind);
    void reload(Kind kind);
    // Writes what the window changed in the list. When that fails the user is told why and
    // the list shows the file again.
    void save(Kind kind);

    Kind shown_ = Kind::Macros;
    bool visible_ = true;
    macro::CListBoxMacroName* macros_ = nullptr;
    macro::CListBoxMacroName* patterns_ = nullptr;
    QList<skin::CPngListBtn*> buttons_;
};

}  // namespace quillet::configurator
