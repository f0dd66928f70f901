#pragma once
// The programs of one profile: while one of them is in front, the agent gives the mouse this
// profile. A name is typed (the executable's name or the window class) or taken from a chosen
// executable; OK hands the list back to the caller, which writes the rules file.

#include <QImage>
#include <QString>

#include <functional>
#include <string>
#include <vector>

#include "platform/window/messages/MessageWindow.h"
#include "profile/ProgramRules.h"

namespace quillet::skin {
class CClrEdit;
class CListBoxEx;
class CPngListBtn;
}  // namespace quillet::skin

namespace quillet::dialogs {

class CProgramsDlg : public window::MessageWindow {
    Q_OBJECT
public:
    static constexpr const char* kTitle = "Norvale Quillet_Programs";
    enum : int { IdClose = 1, IdOk = 2, IdCancel = 3, IdAdd = 7, IdChoose = 8, IdRemove = 9 };

    // `rules`: every profile's programs as they are (for names listed elsewhere); `profileNames`
    // names the profiles by slot.
    CProgramsDlg(QWidget* parent, int slot, std::vector<QString> profileNames, const ProgramRules& rules);

    // Asks for an executable; an empty answer means none. By default a file dialog.
    void setExecutableChooser(std::function<QString()> chooser) { chooser_ = std::move(chooser); }

    int doModal() { return runModal(); }
    const std::vector<std::string>& programs() const { return programs_; }
    // What OK changes of the list the dialog was opened with: names added and names removed
    // (OK writes these over the file as it is then, not the whole list).
    const std::vector<std::string>& added() const { return added_; }
    const std::vector<std::string>& removed() const { return removed_; }

    skin::CPngListBtn* button(int id) const;
    skin::CListBoxEx* list() const { return list_; }
    skin::CClrEdit* nameEdit() const { return edit_; }
    // Why the last add was refused; empty when it was not.
    const QString& problem() const { return problem_; }

    // What the buttons do.
    void addName(const QString& name);
    void chooseExecutable();
    void removeSelected();

protected:
    qint64 onMessage(quint32 msg, quint64 wParam, qint64 lParam) override;
    void paintEvent(QPaintEvent*) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void fillList();
    void setProblem(const QString& text);

    int slot_;
    std::vector<QString> profileNames_;
    ProgramRules others_;  // the other profiles' lists
    std::vector<std::string> programs_;
    std::vector<std::string> added_;
    std::vector<std::string> removed_;
    int selected_ = -1;
    QString problem_;
    QImage background_;
    skin::CListBoxEx* list_ = nullptr;
    skin::CClrEdit* edit_ = nullptr;
    std::vector<skin::CPngListBtn*> buttons_;
    std::function<QString()> chooser_;
};

}  // namespace quillet::dialogs
