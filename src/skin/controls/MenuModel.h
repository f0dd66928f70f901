#pragma once
// A skinned menu's entries without any widget: entries and sub-entries, the spoken names of
// entries that are no words, and the rule the keys move by (disabled entries are passed over,
// the ends wrap round).

#include <QString>
#include <QtGlobal>

#include <vector>

namespace quillet::skin {

struct BMPMENUINFO {
    QString text;             // at most 259 characters
    QString spoken;           // what a screen reader says instead, when the text is no word
    bool hasSubMenu = false;
    bool subMenuOpen = false;
    bool enabled = true;
    quint32 id = 0;
    quint32 data = 0;
    std::vector<BMPMENUINFO> subEntries;
};

struct MenuModel {
    static constexpr int kMaxEntryChars = 259;

    std::vector<BMPMENUINFO> items;

    int size() const { return int(items.size()); }
    bool has(int index) const { return index >= 0 && index < size(); }
    // Adds an entry (its text cut to kMaxEntryChars) and returns its index.
    int add(const QString& text, quint32 id, bool enabled = true);
    // Adds a sub-entry to an entry (nothing for an index it does not have).
    void addSub(int index, const QString& text, quint32 id, bool enabled = true);
    void setSpoken(int index, const QString& text);
    // The entry `delta` steps from `from` (-1: before the first) that is enabled, or -1.
    int step(int from, int delta) const;
    // Whether picking the entry ends the menu with a pick (enabled, no sub-menu).
    bool pickable(int index) const { return has(index) && items[std::size_t(index)].enabled && !items[std::size_t(index)].hasSubMenu; }
};

}  // namespace quillet::skin
