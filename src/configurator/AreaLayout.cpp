#include "configurator/AreaLayout.h"

#include <algorithm>
#include <utility>

#include "configurator/ConfigPage.h"
#include "configurator/ControlIds.h"
#include "configurator/ReadingOrder.h"

namespace quillet::configurator {

AreaLayout::AreaLayout(ConfigMainDialog& dialog, std::vector<ConfigPage*> all, std::vector<ConfigPage*> pages)
    : dialog_(dialog), all_(std::move(all)), pages_(std::move(pages))
{
}

ConfigPage* AreaLayout::areaOfPage(int page) const
{
    switch (page) {
    case ids::kSensitivityPage: return pages_.at(1);
    case ids::kLightingPage: return pages_.at(2);
    default: return pages_.at(0);
    }
}

bool AreaLayout::isPage(const ConfigPage* area) const
{
    return std::find(pages_.begin(), pages_.end(), area) != pages_.end();
}

bool AreaLayout::laidOut(const ConfigPage* area) const
{
    return std::find(laidOut_.begin(), laidOut_.end(), area) != laidOut_.end();
}

void AreaLayout::layout(ConfigPage* area)
{
    if (laidOut(area)) return;
    area->layout(true);
    std::vector<ConfigPage*> next;
    for (ConfigPage* a : all_)
        if (a == area || laidOut(a)) next.push_back(a);
    laidOut_ = std::move(next);
    area->refresh();
    ApplyReadingOrder(dialog_);
}

std::vector<ConfigPage*> AreaLayout::notLaidOutOthers() const
{
    std::vector<ConfigPage*> others;
    for (ConfigPage* area : all_)
        if (!laidOut(area) && !isPage(area)) others.push_back(area);
    return others;
}

void AreaLayout::clear()
{
    laidOut_.clear();
    all_.clear();
}

}  // namespace quillet::configurator
