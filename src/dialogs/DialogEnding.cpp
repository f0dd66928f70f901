#include "dialogs/DialogEnding.h"

#include <algorithm>

#include "platform/window/messages/Messages.h"

namespace quillet::dialogs {

using namespace quillet::window;

int DialogEndResult(quint32 msg, quint64 wParam, int okId, std::initializer_list<int> cancelIds)
{
    if (msg == MsgClose) return ResultCancel;
    if (msg != MsgCommand || HighWord(wParam) != NotifyClicked) return 0;
    const int id = LowWord(wParam);
    if (id == okId) return ResultOk;
    return std::find(cancelIds.begin(), cancelIds.end(), id) != cancelIds.end() ? ResultCancel : 0;
}

}  // namespace quillet::dialogs
