#include "skin/controls/AccessibleSkinSlider.h"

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

AccessibleSkinSlider::AccessibleSkinSlider(CPngHSliderBar* slider) : QAccessibleWidget(slider, QAccessible::Slider) {}

CPngHSliderBar* AccessibleSkinSlider::slider() const { return static_cast<CPngHSliderBar*>(widget()); }

void* AccessibleSkinSlider::interface_cast(QAccessible::InterfaceType t)
{
    if (t == QAccessible::ValueInterface) return static_cast<QAccessibleValueInterface*>(this);
    return QAccessibleWidget::interface_cast(t);
}

QString AccessibleSkinSlider::text(QAccessible::Text t) const
{
    if (t == QAccessible::Value) return QString::number(slider()->position());
    return QAccessibleWidget::text(t);
}

QVariant AccessibleSkinSlider::currentValue() const { return slider()->position(); }

void AccessibleSkinSlider::setCurrentValue(const QVariant& value)
{
    if (slider()->isEnabled()) slider()->requestValue(qRound(value.toDouble()));
}

QVariant AccessibleSkinSlider::maximumValue() const { return slider()->maximum(); }
QVariant AccessibleSkinSlider::minimumValue() const { return slider()->minimum(); }
QVariant AccessibleSkinSlider::minimumStepSize() const { return 1; }

void AccessibleSkinSlider::Register()
{
    static std::once_flag once;
    std::call_once(once, [] { QAccessible::installFactory(Factory); });
}

void AccessibleSkinSlider::ValueChanged(CPngHSliderBar* slider)
{
    if (!QAccessible::isActive()) return;
    QAccessibleValueChangeEvent event(slider, slider->position());
    QAccessible::updateAccessibility(&event);
}

}  // namespace quillet::skin
