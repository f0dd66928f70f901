#pragma once
// What both selection dialogs share: a skinned modal window with a name list, a close, an OK
// and a cancel button, all placed by one skin section.
#include <QImage>
#include <QSize>

#include "macro/MacroList.h"
#include "platform/window/ipc/WindowMessages.h"
#include "platform/window/messages/MessageWindow.h"

class QPainter;

namespace quillet::skin {
class CListBoxEx;
class DialogKeyboard;
class CPngListBtn;
}  // namespace quillet::skin

namespace quillet::dialogs {

class SelectionDialog : public window::MessageWindow {
    Q_OBJECT
public:
    static constexpr const char* kTitle = ipc::kEditorTitle;
    enum : int { IdClose = 1, IdOk = 2, IdCancel = 3 };

    int doModal() { return runModal(); }
    skin::CListBoxEx* list() const { return list_; }
    skin::CPngListBtn* button(int id) const;

protected:
    // posSection places the buttons (keys "1" to "3") and the list (key "6"); nameKey is the
    // skin text whose caption names the list. background: the main-screen key of the picture.
    SelectionDialog(QWidget* parent, const char* posSection, const char* background, const QSize& fallback,
                    const MacroList& entries, const char* nameKey);

    void paintBackground(QPainter& p) const;

    QImage background_;
    skin::CListBoxEx* list_ = nullptr;
    // Subclasses chain the reading order once their controls are made.
    skin::DialogKeyboard* keys_ = nullptr;

private:
    skin::CPngListBtn* buttons_[3] = {};
};

}  // namespace quillet::dialogs
