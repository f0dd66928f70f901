#include "configurator/ReadingOrder.h"

#include <algorithm>

#include "configurator/ConfigMainDialog.h"
#include "configurator/ControlIds.h"
#include "configurator/MainWindowLayout.h"

namespace quillet::configurator {

namespace {

enum Group { Profiles, ProfileNames, Frame, PageTabs, Page, Sidebar, Ending };

// The left edge of the page area: the sidebar lies left of it.
constexpr int kSidebarRight = ConfigMainDialog::kPageArea.left();
constexpr int kPageCentre = ConfigMainDialog::kPageArea.center().x();
constexpr const char* kColumnsProperty = "quilletReadInColumns";

Group GroupOf(const QWidget* w)
{
    const auto* m = qobject_cast<const window::MessageWindow*>(w);
    const int id = m ? m->controlId() : 0;
    if (id >= ids::kProfilePicture && id < ids::kProfileName) return Profiles;
    if ((id >= ids::kProfileName && id < ids::kRenameEdit) || id == ids::kRenameEdit) return ProfileNames;
    if (MainWindowLayout::PageOfControl(id) != 0) return PageTabs;
    switch (id - ids::kFrame) {
    case MainWindowLayout::Ok:
    case MainWindowLayout::Apply:
    case MainWindowLayout::Cancel: return Ending;
    case MainWindowLayout::Preferences:
    case MainWindowLayout::Minimise:
    case MainWindowLayout::Close: return Frame;
    default: break;
    }
    if (w->geometry().bottom() < ConfigMainDialog::kDragBand.bottom()) return Frame;
    return w->geometry().left() < kSidebarRight ? Sidebar : Page;
}

}  // namespace

void ReadInColumns(QWidget* control) { control->setProperty(kColumnsProperty, true); }

QList<QWidget*> ReadingOrder(const ConfigMainDialog& dialog)
{
    struct Item {
        Group group;
        int column;
        QPoint at;
        QWidget* widget;
    };
    std::vector<Item> items;
    for (QWidget* w : dialog.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (w->focusPolicy() & Qt::TabFocus) {
            const Group group = GroupOf(w);
            const int column = group == Page && w->property(kColumnsProperty).toBool() &&
                                       w->geometry().left() >= kPageCentre
                                   ? 1
                                   : 0;
            items.push_back({group, column, w->geometry().topLeft(), w});
        }
    std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
        if (a.group != b.group) return a.group < b.group;
        if (a.column != b.column) return a.column < b.column;
        if (a.at.y() != b.at.y()) return a.at.y() < b.at.y();
        return a.at.x() < b.at.x();
    });
    QList<QWidget*> order;
    for (const Item& i : items) order.append(i.widget);
    return order;
}

void ApplyReadingOrder(ConfigMainDialog& dialog)
{
    const QList<QWidget*> order = ReadingOrder(dialog);
    for (int i = 1; i < order.size(); ++i) QWidget::setTabOrder(order[i - 1], order[i]);
}

}  // namespace quillet::configurator
