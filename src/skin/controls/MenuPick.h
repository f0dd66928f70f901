#pragma once
// What a pick in a skinned menu tells its owner (message MsgMenuPick): which entry of which
// menu, and the picked entry's id; a pick in a sub-menu carries its parent entry's id and the
// sub-entry's id. The message keeps its numbers; this is their one reading and writing.

#include <QtGlobal>

#include "platform/window/messages/Messages.h"

namespace quillet::skin {

struct MenuPick {
    quint16 menu = 0;       // the top-level menu's id; for a sub-menu pick, the sub-entry's index
    quint16 entry = 0;      // the picked entry's index (for a sub-menu pick, its parent entry's)
    quint16 id = 0;         // the picked entry's id (for a sub-menu pick, its parent entry's)
    quint16 subId = 0;      // the sub-menu entry's id; 0 for a pick in a top-level menu

    quint64 wParam() const { return window::MakeParam(menu, entry); }
    qint64 lParam() const { return qint64((quint64(id) << 16) | subId); }
    static MenuPick Of(quint64 wParam, qint64 lParam)
    {
        return {window::LowWord(wParam), window::HighWord(wParam), window::HighWord(quint64(lParam)),
                window::LowWord(quint64(lParam))};
    }
    // A pick of the entry with this id (and sub-entry id), as an owner receives it.
    static MenuPick OfIds(quint16 id, quint16 subId = 0) { return {0, 0, id, subId}; }
};

}  // namespace quillet::skin
