#pragma once
// Which of the main window's areas are laid out. An area's controls are made only when it is
// first needed (the first page's areas at the start, the others after the first paint, a page
// when it is first shown), so the window opens without decoding every page's pictures; only
// laid-out areas are asked anything, in the order the window asks them.

#include <vector>

namespace quillet::configurator {

class ConfigMainDialog;
class WindowArea;

class AreaLayout {
public:
    // `all`: every area in the order they are asked; `pages`: those that are pages (the
    // buttons, sensitivity and lighting page, in that order).
    AreaLayout(ConfigMainDialog& dialog, std::vector<WindowArea*> all, std::vector<WindowArea*> pages);

    // The area of a page id (the buttons page for any unknown id).
    WindowArea* areaOfPage(int page) const;
    bool isPage(const WindowArea* area) const;
    bool laidOut(const WindowArea* area) const;
    // Creates an area's controls and fills them, once; the keyboard's order takes them in.
    void layout(WindowArea* area);
    // The areas not laid out yet that are not pages.
    std::vector<WindowArea*> notLaidOutOthers() const;

    // The laid-out areas, in the order they are asked.
    const std::vector<WindowArea*>& areas() const { return laidOut_; }
    // Forgets the areas (before the widgets they point to go).
    void clear();

private:
    ConfigMainDialog& dialog_;
    std::vector<WindowArea*> all_;
    std::vector<WindowArea*> pages_;
    std::vector<WindowArea*> laidOut_;
};

}  // namespace quillet::configurator
