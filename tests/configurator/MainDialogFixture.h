#pragma once
// The main window on the offscreen platform, with helpers to pick functions and find dialogs.
#include "DialogFixture.h"
#include "support/Keyboard.h"

#include <QApplication>

#include <functional>

#include "configurator/ButtonsPage.h"
#include "configurator/ControlIds.h"
#include "platform/window/messages/Messages.h"
#include "skin/controls/MenuPick.h"
#include "skin/values/SkinFile.h"

class MainDialogTest : public DialogFixture {
protected:
    QString FunctionLabel(int row) { return dialog_->buttonsPage().functionButton(row)->label(); }
    static QString Text(int id) { return quillet::skin::ToQString(quillet::skin::FunctionText(uint32_t(id))); }
    void Pick(int code, int subCode = 0)
    {
        const auto pick = quillet::skin::MenuPick::OfIds(quint16(code), quint16(subCode));
        quillet::window::MessageWindow::Post(dialog_.get(), quillet::window::MsgMenuPick, pick.wParam(), pick.lParam());
        QCoreApplication::sendPostedEvents();
    }
    template <class T>
    static T* OpenTopLevel()
    {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* t = qobject_cast<T*>(w); t && t->isVisible()) return t;
        return nullptr;
    }
    // Runs the window modally while `during` runs from its event loop; returns the result.
    int RunModal(const std::function<void()>& during) { return quillet::test::RunModal(*dialog_, during); }
};

inline constexpr int kFrame = quillet::configurator::ids::kFrame;
