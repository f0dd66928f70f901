#pragma once
// Message numbers used between the configurator's windows and their controls, and the
// helpers that pack two 16-bit halves into one parameter.

#include <QtGlobal>

#include "platform/window/ipc/WindowMessages.h"

namespace quillet::window {

// Standard messages.
inline constexpr quint32 MsgClose = ipc::WmClose;      // close the window (a dialog ends with cancel)
inline constexpr quint32 MsgCommand = ipc::WmCommand;  // wParam = id | code << 16, lParam = control
inline constexpr quint32 MsgHScroll = 0x0114;       // wParam = code | position << 16, lParam = control
inline constexpr quint32 MsgVScroll = 0x0115;

// Notification codes of MsgCommand.
inline constexpr quint16 NotifyClicked = 0;
inline constexpr quint16 NotifyDoubleClicked = 5;

// Private messages.
inline constexpr quint32 MsgSliderChanged = 0x446;     // wParam = value, lParam = control id
inline constexpr quint32 MsgButtonHover = 0x481;       // wParam = control id, lParam = control
inline constexpr quint32 MsgMenuPick = 0x501;          // see CBtnMenu
inline constexpr quint32 MsgListRowCommand = 0x5F5;    // wParam = row, lParam = command
inline constexpr quint32 MsgListRowClick = 0x5F7;      // wParam = row
inline constexpr quint32 MsgListRowDoubleClick = 0x5F8;
inline constexpr quint32 MsgButtonHoldStart = 0xFB8;   // wParam = control id, lParam = control
inline constexpr quint32 MsgButtonHoldEnd = 0xFB9;
inline constexpr quint32 MsgListBoxPress = 0x3420;     // wParam = row under the pointer
inline constexpr quint32 MsgInlineEditDone = 0x4405;   // wParam = the inline edit
inline constexpr quint32 MsgMenuScroll = 0x5403;       // wParam = menu id (+ 0x10000 lower arrow)

// Scroll codes of MsgVScroll / MsgHScroll.
inline constexpr quint16 ScrollLineUp = 0;
inline constexpr quint16 ScrollLineDown = 1;
inline constexpr quint16 ScrollPageUp = 2;
inline constexpr quint16 ScrollPageDown = 3;
inline constexpr quint16 ScrollThumbPosition = 4;
inline constexpr quint16 ScrollThumbTrack = 5;

// Dialog results.
inline constexpr int ResultOk = 1;
inline constexpr int ResultCancel = 2;

constexpr quint64 MakeParam(quint16 low, quint16 high) { return quint64(low) | (quint64(high) << 16); }
constexpr quint16 LowWord(quint64 v) { return quint16(v & 0xFFFF); }
constexpr quint16 HighWord(quint64 v) { return quint16((v >> 16) & 0xFFFF); }

}  // namespace quillet::window
