#pragma once
// How the small skinned dialogs end: a posted close and their cancel buttons end them with
// cancel, their OK button with OK (their keys: skin/controls/DialogKeyboard).

#include <QtGlobal>

#include <initializer_list>

namespace quillet::dialogs {

// ResultOk or ResultCancel when the message ends the dialog, 0 when it does not.
int DialogEndResult(quint32 msg, quint64 wParam, int okId, std::initializer_list<int> cancelIds);

}  // namespace quillet::dialogs
