#pragma once
// A widget as accessibility tools see it, with the extents it shows on the screen: both corners
// mapped, so a window drawn scaled gives its controls' scaled sizes too (Qt's own answer keeps
// the widget's unscaled size at the scaled place).

#include <QAccessibleWidget>

namespace quillet::skin {

class AccessibleShownWidget : public QAccessibleWidget {
public:
    using QAccessibleWidget::QAccessibleWidget;

    QRect rect() const override;
};

}  // namespace quillet::skin
