#pragma once
// The frame's own controls, built from section "MAIN" of the skin file: preferences,
// minimise, close, OK, apply, cancel, the three page buttons and profile import/export.
// Also sizes the window from its skin background at the first layout.

#include <QList>
#include <QSize>

#include <map>

namespace quillet::skin {
class CPngListBtn;
}

namespace quillet::configurator {

class ConfigMainDialog;

class MainWindowLayout {
public:
    // "MAIN" keys of the frame buttons; the control id is ids::kFrame + key.
    enum Key : int {
        Preferences = 1, Minimise = 2, Close = 3, Ok = 4, Apply = 5, Cancel = 6,
        PageButtons = 7, PageSensitivity = 8, PageLighting = 9,
        ImportProfile = 41, ExportProfile = 42,
    };
    // Used when the skin has no window background.
    static constexpr QSize kFallbackSize{1200, 700};

    explicit MainWindowLayout(ConfigMainDialog& dialog);

    // Sizes the window to its skin background (done once, before the first layout).
    void sizeWindow();
    // Creates (first) or re-places the frame buttons.
    void layout(bool first);
    // Draws the page button of `page` selected and the other two not.
    void selectPageButton(int page);

    skin::CPngListBtn* button(Key key) const;
    // The page a page button's id stands for, 0 for any other id.
    static int PageOfControl(int controlId);

private:
    ConfigMainDialog& dialog_;
    std::map<int, skin::CPngListBtn*> buttons_;
};

}  // namespace quillet::configurator
