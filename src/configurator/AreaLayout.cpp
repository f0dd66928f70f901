#include "configurator/AreaLayout.h"

#include <algorithm>
#include <utility>

#include "configurator/WindowArea.h"
#include "configurator/ControlIds.h"
#include "configurator/ReadingOrder.h"

namespace quillet::configurator {

AreaLayout::AreaLayout(ConfigMainDialog& dialog, std::vector<WindowArea*> all, std::vector<WindowArea*> pages)
    : dialog_(dialog), all_(std::move(all)), pages_(std::move(pages))
{
}

WindowArea* AreaLayout::areaOfPage(int page) const
{
    switch (page) {
    case ids::kSensitivityPage: return pages_.at(1);
    case ids::kLightingPage: return pages_.at(2);
    default: return pages_.at(0);
    }
}

bool AreaLayout::isPage(const WindowArea* area) const
{
    return std::find(pages_.begin(), pages_.end(), area) != pages_.end();
}

bool AreaLayout::laidOut(const WindowArea* area) const
{
    return std::find(laidOut_.begin(), laidOut_.end(), area) != laidOut_.end();
}

void AreaLayout::layout(WindowArea* area)
{
    if (laidOut(area)) return;
    area->layout(true);
    std::vector<WindowArea*> next;
    for (WindowArea* a : all_)
        if (a == area || laidOut(a)) next.push_back(a);
    laidOut_ = std::move(next);
    area->refresh();
    ApplyReadingOrder(dialog_);
}

std::vector<WindowArea*> AreaLayout::notLaidOutOthers() const
{
    std::vector<WindowArea*> others;
    for (WindowArea* area : all_)
        if (!laidOut(area) && !isPage(area)) others.push_back(area);
    return others;
}

void AreaLayout::clear()
{
    laidOut_.clear();
    all_.clear();
}

}  // namespace quillet::configurator
