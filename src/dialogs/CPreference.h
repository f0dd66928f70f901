#pragma once
// The preferences: the language of the user interface. A language picked in the dialog is
// shown at once (the dialog and, through the preview handler, the main window lay themselves
// out again from its file); the caller keeps it on OK and returns to its own on cancel. Below,
// what this program is: version, licence and site.

#include <QImage>
#include <QPointer>
#include <QStringList>

#include <functional>

#include "platform/window/messages/MessageWindow.h"

namespace quillet::skin {
class CBtnMenu;
class DialogKeyboard;
class CPngListBtn;
}

namespace quillet::dialogs {

class CPreference : public window::MessageWindow {
    Q_OBJECT
public:
    static constexpr const char* kTitle = "Norvale Quillet_Preference";
    static constexpr quint32 kFirstLanguageId = 128;
    static constexpr QSize kFallbackSize{480, 352};

    // The About lines in the active language: name with this build's version, licence, site.
    static QStringList aboutLines();

    CPreference(QWidget* parent, int languageIndex);
    ~CPreference() override;

    // Called after a language pick changed the active skin file.
    void setPreviewHandler(std::function<void()> handler) { preview_ = std::move(handler); }
    // Opens the current profile's program list (its button shows only with a handler).
    void setProgramsHandler(std::function<void()> handler);

    int languageIndex() const { return languageIndex_; }
    int doModal() { return runModal(); }

    skin::CPngListBtn* okButton() const { return ok_; }
    skin::CPngListBtn* cancelButton() const { return cancel_; }
    skin::CPngListBtn* languageButton() const { return language_; }
    skin::CPngListBtn* programsButton() const { return programs_; }
    skin::CBtnMenu* menu() const;

    void openLanguageMenu();
    // A pick of language id (128 + index).
    void pickLanguage(quint32 id);

protected:
    qint64 onMessage(quint32 msg, quint64 wParam, qint64 lParam) override;
    void paintEvent(QPaintEvent*) override;

private:
    enum : int { IdCancel = 1, IdOk = 2, IdLanguage = 3, IdPrograms = 9 };

    void layout();
    void closeMenu();

    int languageIndex_;
    bool laidOut_ = false;
    QImage background_;
    skin::CPngListBtn* cancel_ = nullptr;
    skin::CPngListBtn* ok_ = nullptr;
    skin::CPngListBtn* language_ = nullptr;
    skin::CPngListBtn* programs_ = nullptr;
    QPointer<skin::CBtnMenu> menu_;
    skin::DialogKeyboard* keys_ = nullptr;
    std::function<void()> preview_;
    std::function<void()> openPrograms_;
};

}  // namespace quillet::dialogs
