#pragma once
// A skinned button that tells its parent when the pointer enters it (MsgButtonHover).

#include "skin/controls/CBitmapBtnEx.h"

namespace quillet::skin {

class CBitmapBtn2 : public CBitmapBtnEx {
    Q_OBJECT
public:
    explicit CBitmapBtn2(QWidget* parent = nullptr);

protected:
    void enterEvent(QEnterEvent* e) override;
};

}  // namespace quillet::skin
