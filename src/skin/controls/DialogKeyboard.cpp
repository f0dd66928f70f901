#include "skin/controls/DialogKeyboard.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

#include <algorithm>
#include <vector>

#include "skin/controls/CBitmapBtn.h"
#include "skin/controls/CBtnMenu.h"
#include "skin/controls/MenuKeys.h"

namespace quillet::skin {

namespace {
// Controls whose tops lie this close count as one row (skins place a row's buttons a few
// pixels apart).
constexpr int kRowSlack = 10;

bool IsEnter(const QKeyEvent* e)
{
    return (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter)
        && (e->modifiers() == Qt::NoModifier || e->modifiers() == Qt::KeypadModifier);
}
}  // namespace

DialogKeyboard::DialogKeyboard(QWidget* dialog) : QObject(dialog), dialog_(dialog)
{
    // Application-wide: a key reaches the focused control before the dialog sees it.
    qApp->installEventFilter(this);
}

DialogKeyboard::~DialogKeyboard()
{
    qApp->removeEventFilter(this);
}

void DialogKeyboard::setDefaultButton(CBitmapBtn* button)
{
    default_ = button;
}

void DialogKeyboard::setMenu(std::function<CBtnMenu*()> openMenu, std::function<void()> closeMenu)
{
    openMenu_ = std::move(openMenu);
    closeMenu_ = std::move(closeMenu);
}

QList<QWidget*> DialogKeyboard::readingOrder() const
{
    struct Item {
        QPoint at;
        QWidget* widget;
        int row = 0;
    };
    QList<QWidget*> order;
    for (const QPointer<QWidget>& w : groups_)
        if (w) order.append(w);
    std::vector<Item> items;
    for (QWidget* w : dialog_->findChildren<QWidget*>())
        if (w->window() == dialog_ && (w->focusPolicy() & Qt::TabFocus) && !w->focusProxy() && !order.contains(w))
            items.push_back({w->mapTo(dialog_, QPoint(0, 0)), w});
    std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) { return a.at.y() < b.at.y(); });
    int rowTop = 0;
    int row = -1;
    for (Item& i : items) {
        if (row < 0 || i.at.y() > rowTop + kRowSlack) {
            ++row;
            rowTop = i.at.y();
        }
        i.row = row;
    }
    std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
        return a.row != b.row ? a.row < b.row : a.at.x() < b.at.x();
    });
    for (const Item& i : items) order.append(i.widget);
    return order;
}

void DialogKeyboard::applyReadingOrder()
{
    const QList<QWidget*> order = readingOrder();
    for (int i = 1; i < order.size(); ++i) QWidget::setTabOrder(order[i - 1], order[i]);
}

void DialogKeyboard::focusFirst()
{
    if (default_ && default_->isVisible() && default_->isEnabled()) {
        default_->setFocus(Qt::ActiveWindowFocusReason);
        return;
    }
    for (QWidget* w : readingOrder())
        if (w->isVisible() && w->isEnabled()) {
            w->setFocus(Qt::ActiveWindowFocusReason);
            return;
        }
}

bool DialogKeyboard::eventFilter(QObject* watched, QEvent* e)
{
    // The focus starts where Enter would act, or at the top (not on the first control made).
    if (watched == dialog_ && e->type() == QEvent::ActivationChange && dialog_->isActiveWindow() && !dialog_->focusWidget())
        focusFirst();
    if ((e->type() != QEvent::KeyPress && e->type() != QEvent::KeyRelease) || !watched->isWidgetType()) return false;
    auto* widget = static_cast<QWidget*>(watched);
    if (widget->window() != dialog_) return false;
    auto* key = static_cast<QKeyEvent*>(e);
    if (e->type() == QEvent::KeyRelease) {
        passed_ = {};
        return false;
    }
    // Seen once, where the key is delivered first (the focused control); a key that control
    // passes on travels its parents as the same event, without us.
    const Passed seen{e, key->key(), key->timestamp()};
    if (seen == passed_) return false;
    if (elsewhere_ && elsewhere_()) return false;
    if (keyPress(widget, key)) return true;
    passed_ = seen;
    return false;
}

bool DialogKeyboard::keyPress(QWidget* target, QKeyEvent* key)
{
    if (CBtnMenu* menu = openMenu_ ? openMenu_() : nullptr) {
        switch (HandMenuKey(*menu, *key)) {
        case MenuKeyAction::Taken: return true;
        case MenuKeyAction::Close:
            closeMenu_();
            return true;
        case MenuKeyAction::CloseAndPass: closeMenu_(); return false;
        case MenuKeyAction::Pass: return false;
        }
    }
    const bool enter = IsEnter(key);
    if (!enter && key->key() != Qt::Key_Escape) return false;
    if (ownKeys_ && ownKeys_(target)) return false;
    if (key->key() == Qt::Key_Escape) {
        if (cancel_) cancel_();
        return true;
    }
    // A focused button takes Enter as its click.
    if (qobject_cast<CBitmapBtn*>(target) && target->isEnabled()) return false;
    if (!key->isAutoRepeat() && default_ && default_->isVisible() && default_->isEnabled()) default_->click();
    return true;
}

}  // namespace quillet::skin
