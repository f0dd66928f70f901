#include "skin/controls/AccessibleSkinSlider.h"

#include <algorithm>
#include <mutex>

#include "skin/controls/CPngHSliderBar.h"

namespace quillet::skin {

namespace {

QAccessibleInterface* Factory(const QString&, QObject* object)
{
    if (auto* slider = qobject_cast<CPngHSliderBar*>(object)) return new AccessibleSkinSlider(slider);
    return nullptr;
}

}  // namespace

AccessibleSkinSlider::AccessibleSkinSlider(CPngHSliderBar* slider) : AccessibleShownWidget(slider, QAccessible::Slider) {}

CPngHSliderBar* AccessibleSkinSlider::slider() const { return static_cast<CPngHSliderBar*>(widget()); }

void* AccessibleSkinSlider::interface_cast(QAccessible::InterfaceType t)
{
    if (t == QAccessible::ValueInterface) return static_cast<QAccessibleValueInterface*>(this);
    return QAccessibleWidget::interface_cast(t);
}

QString AccessibleSkinSlider::text(QAccessible::Text t) const
{
    if (t == QAccessible::Value) return slider()->valueText(slider()->position());
    return QAccessibleWidget::text(t);
}

// Screen readers speak the value as a number: the one the window shows for the position.
QVariant AccessibleSkinSlider::currentValue() const { return slider()->spokenValue(slider()->position()); }

void AccessibleSkinSlider::setCurrentValue(const QVariant& value)
{
    if (slider()->isEnabled()) slider()->requestValue(slider()->positionForSpokenValue(value.toDouble()));
}

QVariant AccessibleSkinSlider::maximumValue() const
{
    double top = slider()->spokenValue(slider()->minimum());
    for (int p = slider()->minimum(); p <= slider()->maximum(); ++p) top = std::max(top, slider()->spokenValue(p));
    return top;
}

QVariant AccessibleSkinSlider::minimumValue() const
{
    double bottom = slider()->spokenValue(slider()->minimum());
    for (int p = slider()->minimum(); p <= slider()->maximum(); ++p) bottom = std::min(bottom, slider()->spokenValue(p));
    return bottom;
}

QVariant AccessibleSkinSlider::minimumStepSize() const { return slider()->spokenStep(); }

void AccessibleSkinSlider::Register()
{
    static std::once_flag once;
    std::call_once(once, [] { QAccessible::installFactory(Factory); });
}

void AccessibleSkinSlider::ValueChanged(CPngHSliderBar* slider)
{
    if (!QAccessible::isActive()) return;
    QAccessibleValueChangeEvent event(slider, slider->spokenValue(slider->position()));
    QAccessible::updateAccessibility(&event);
}

}  // namespace quillet::skin
