#pragma once
// What accessibility tools see of a skinned slider: a slider with its value (current,
// minimum, maximum, step of one) that can be set as a move of the thumb would.

#include <QAccessibleValueInterface>
#include "skin/controls/AccessibleShownWidget.h"

namespace quillet::skin {

class CPngHSliderBar;

class AccessibleSkinSlider : public AccessibleShownWidget, public QAccessibleValueInterface {
public:
    explicit AccessibleSkinSlider(CPngHSliderBar* slider);

    void* interface_cast(QAccessible::InterfaceType t) override;
    QString text(QAccessible::Text t) const override;

    QVariant currentValue() const override;
    void setCurrentValue(const QVariant& value) override;
    QVariant maximumValue() const override;
    QVariant minimumValue() const override;
    QVariant minimumStepSize() const override;

    // Makes the skinned sliders known to Qt's accessibility (once per process).
    static void Register();
    // Tells accessibility tools that the slider's value changed.
    static void ValueChanged(CPngHSliderBar* slider);

private:
    CPngHSliderBar* slider() const;
};

}  // namespace quillet::skin
