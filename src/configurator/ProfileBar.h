#pragma once
// The six profile slots on every page: picture and name buttons, rename in place, profile
// pictures, and import/export of the current profile.

#include <QList>
#include <QPointer>

#include "configurator/WindowArea.h"

class QLineEdit;

namespace quillet::skin {
class CBitmapBtn;
class CPngListBtn;
}

namespace quillet::configurator {

class ProfileBar : public WindowArea {
public:
    explicit ProfileBar(ConfigMainDialog& dialog);
    ~ProfileBar() override;

    void layout(bool first) override;
    void refresh() override;
    bool handleCommand(int controlId, QWidget* control) override;
    bool handleDoubleClick(int controlId, QWidget* control) override;

    // Labels of the name buttons from the profiles' names.
    void refreshNames();
    // The pictures of slots 0..count-1 (the profile's picture, else the slot's default).
    void refreshPictures();

    void SelectProfile(int slot);
    void ChooseProfilePicture();
    void BeginRename();
    // Closes an open rename; commit takes the typed name unless another profile has it.
    void EndRename(bool commit);
    // F2: picks the profile whose name button has the focus and renames it; false when no
    // name button has the focus.
    bool renameFocused();
    bool renaming() const { return renaming_; }
    QLineEdit* renameEdit() const;
    void ImportProfile();
    void ExportProfile();

    skin::CPngListBtn* pictureButton(int slot) const { return pictures_.value(slot); }
    skin::CPngListBtn* nameButton(int slot) const { return names_.value(slot); }

private:
    QList<skin::CPngListBtn*> pictures_;
    QList<skin::CPngListBtn*> names_;
    QPointer<QLineEdit> edit_;
    bool renaming_ = false;
    bool renamingByKey_ = false;   // the focus goes back to the name when it ends
};

}  // namespace quillet::configurator
