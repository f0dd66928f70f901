#include "skin/controls/CBitmapBtn2.h"

#include "platform/window/messages/Messages.h"

namespace quillet::skin {

CBitmapBtn2::CBitmapBtn2(QWidget* parent) : CBitmapBtnEx(parent) {}

void CBitmapBtn2::enterEvent(QEnterEvent* e)
{
    const bool entering = !hover_;
    CBitmapBtnEx::enterEvent(e);
    if (entering) Post(parentWidget(), window::MsgButtonHover, quint64(controlId()), Handle(this));
}

}  // namespace quillet::skin
