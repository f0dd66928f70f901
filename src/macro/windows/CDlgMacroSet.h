#pragma once
// The macro editor: records a macro from the keyboard and mouse through the hook library,
// edits it in groups, sets its repeat behaviour and name, and saves it into the store.
#include <QImage>
#include <memory>
#include <string>

#include "macro/MacroList.h"
#include "macro/MacroRecorder.h"
#include "macro/MacroStore.h"
#include "macro/windows/EditedEntry.h"
#include "macro/trapline/TraplineLibrary.h"
#include "platform/window/ipc/WindowMessages.h"
#include "platform/window/messages/MessageWindow.h"

namespace quillet::window {
class ScaledWindow;
}  // namespace quillet::window

namespace quillet::skin {
class CClrEdit;
class CPngListBtn;
class CRename;
}  // namespace quillet::skin

namespace quillet::macro {

class CListBoxMacro;

class CDlgMacroSet : public window::MessageWindow {
    Q_OBJECT
public:
    static constexpr const char* kTitle = ipc::kEditorTitle;
    enum : int {
        IdOk = 1, IdCancel = 2, IdRecord = 3, IdModify = 4, IdDelete = 5, IdUp = 6, IdDown = 7,
        IdDelayReal = 8, IdDelayFixed = 9, IdDelayNone = 10, IdRepeatFirst = 11, IdRepeatLast = 14,
        IdName = 15, IdFixedDelay = 16, IdRepeatCount = 17, IdEvents = 18,
    };
    static constexpr int kBlinkTimer = 1;
    static constexpr int kMaxRepeatCount = 15;

    // index: the macro's list index, -1 for a new macro.
    CDlgMacroSet(QWidget* parent, const MacroStore& store, const MacroList& list, int index,
                 const QImage& mainBackground = {});
    ~CDlgMacroSet() override;

    // Where the hook library is loaded from (the program folder unless set).
    static void SetHookLibraryFolder(const std::string& folder);

    // Hook reports arrive here (the library calls it by name).
    Q_INVOKABLE qint64 hookMessage(quint32 msg, quint64 wParam, qint64 lParam);

    bool saved() const { return saved_; }
    bool isNew() const { return entry_.isNew; }
    int macroNumber() const { return entry_.number; }
    const MacroRecorder& recorder() const { return recorder_; }
    bool hookLoaded() const { return hooks_.loaded(); }

    CListBoxMacro* eventList() const { return list_; }
    skin::CPngListBtn* button(int id) const;
    skin::CClrEdit* nameEdit() const { return name_; }
    skin::CClrEdit* fixedDelayEdit() const { return fixedDelay_; }
    skin::CClrEdit* repeatCountEdit() const { return repeatCount_; }
    int repeatType() const { return repeatType_; }
    skin::CRename* inlineEdit() const { return rename_; }

    // What the controls do, callable directly (tests, the main window).
    void toggleRecording();
    void save();

protected:
    qint64 onMessage(quint32 msg, quint64 wParam, qint64 lParam) override;
    void onTimer(int id) override;
    void paintEvent(QPaintEvent*) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void layoutControls();
    void fillFromState();
    void refillList(int select);
    void startRecording(bool modify);
    void stopRecording();
    void updateControls();
    void handleReport(int message, int flags, qint64& result);
    void command(int id);
    void modifySelected();
    void commitDelayEdit();
    void setDelayMode(int mode);
    void setRepeatType(int type);
    void afterGroupMove(int selection);
    void closeEditor();
    bool pointerOnRecordButton() const;

    const MacroStore& store_;
    MacroRecorder recorder_;
    trapline::TraplineLibrary hooks_;
    QImage background_;
    QImage mainBackground_;
    EditedEntry entry_;
    bool saved_ = false;
    bool closed_ = false;
    int repeatType_ = 0;
    int okMinimumRows_ = 1;
    QString recordCaption_;
    QList<skin::CPngListBtn*> buttons_;   // by id - 1
    CListBoxMacro* list_ = nullptr;
    skin::CClrEdit* name_ = nullptr;
    skin::CClrEdit* fixedDelay_ = nullptr;
    skin::CClrEdit* repeatCount_ = nullptr;
    skin::CRename* rename_ = nullptr;
    int renameRow_ = -1;
    std::unique_ptr<window::ScaledWindow> host_;   // while the main window is shown scaled
};

}  // namespace quillet::macro
