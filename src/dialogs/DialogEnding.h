#pragma once
// How the small skinned dialogs end: a posted close, their cancel buttons and Escape end them
// with cancel; their OK button and Enter with OK.

#include <QtGlobal>

#include <initializer_list>

class QKeyEvent;

namespace quillet::dialogs {

// ResultOk or ResultCancel when the message ends the dialog, 0 when it does not.
int DialogEndResult(quint32 msg, quint64 wParam, int okId, std::initializer_list<int> cancelIds);
// ResultOk for Enter, ResultCancel for Escape, 0 for any other key.
int DialogKeyResult(const QKeyEvent& e);

}  // namespace quillet::dialogs
