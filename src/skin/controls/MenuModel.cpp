#include "skin/controls/MenuModel.h"

namespace quillet::skin {

namespace {

BMPMENUINFO Entry(const QString& text, quint32 id, bool enabled)
{
    BMPMENUINFO e;
    e.text = text.left(MenuModel::kMaxEntryChars);
    e.id = id;
    e.enabled = enabled;
    return e;
}

}  // namespace

int MenuModel::add(const QString& text, quint32 id, bool enabled)
{
    items.push_back(Entry(text, id, enabled));
    return size() - 1;
}

void MenuModel::addSub(int index, const QString& text, quint32 id, bool enabled)
{
    if (!has(index)) return;
    items[std::size_t(index)].hasSubMenu = true;
    items[std::size_t(index)].subEntries.push_back(Entry(text, id, enabled));
}

void MenuModel::setSpoken(int index, const QString& text)
{
    if (has(index)) items[std::size_t(index)].spoken = text;
}

int MenuModel::step(int from, int delta) const
{
    const int count = size();
    if (count == 0) return -1;
    // From nowhere, Down starts at the first entry and Up at the last.
    int index = from >= 0 ? from : (delta > 0 ? -1 : count);
    for (int tries = 0; tries < count; ++tries) {
        index = ((index + delta) % count + count) % count;
        if (items[std::size_t(index)].enabled) return index;
    }
    return -1;
}

}  // namespace quillet::skin
