#include "configurator/ProfileBar.h"

#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>

#include <string>

#include "configurator/ConfigMainDialog.h"
#include "configurator/ControlIds.h"
#include "configurator/FileDialogs.h"
#include "configurator/MainWindowLayout.h"
#include "skin/controls/CPngListBtn.h"
#include "skin/controls/SkinButtonFactory.h"
#include "skin/picture/Picture.h"
#include "skin/picture/SkinDraw.h"

namespace quillet::configurator {

using namespace quillet::skin;

namespace {
constexpr int kPictureKey = 12;   // "MAIN" 12..17
constexpr int kNameKey = 51;      // "MAIN" 51..56
constexpr int kImportUnreadable = 36;
constexpr int kImportNotWritten = 37;

QList<CBitmapBtn*> AsButtons(const QList<CPngListBtn*>& list)
{
    QList<CBitmapBtn*> out;
    for (auto* b : list) out.append(b);
    return out;
}
}  // namespace

ProfileBar::ProfileBar(ConfigMainDialog& dialog) : WindowArea(dialog) {}
ProfileBar::~ProfileBar() = default;

QLineEdit* ProfileBar::renameEdit() const { return edit_; }

void ProfileBar::layout(bool first)
{
    const QImage& background = dialog_.pageBackground();
    for (int i = 0; i < kProfileSlots; ++i) {
        if (first) {
            pictures_.append(new CPngListBtn(&dialog_));
            pictures_[i]->setControlId(ids::kProfilePicture + i);
            names_.append(new CPngListBtn(&dialog_));
            names_[i]->setControlId(ids::kProfileName + i);
        }
        CreateSkinButton(pictures_[i], &dialog_, "MAIN", std::to_string(kPictureKey + i), background);
        const bool nameHidden = !first && names_[i]->isHidden();
        CreateSkinButton(names_[i], &dialog_, "MAIN", std::to_string(kNameKey + i), background, true);
        if (nameHidden) names_[i]->hide();
    }
    if (first) {
        edit_ = new QLineEdit(&dialog_);
        edit_->setObjectName(QStringLiteral("renameEdit"));
        edit_->setAlignment(Qt::AlignCenter);
        edit_->setMaxLength(int(kNameWidth) - 1);
        edit_->setStyleSheet(QStringLiteral("QLineEdit { background: #101010; color: white; border: 1px solid #FF6761; }"));
        edit_->hide();
    }
    edit_->setFont(SkinFont(21));
    pictures_[dialog_.currentSlot()]->setSelected(true);
}

void ProfileBar::refresh()
{
    refreshNames();
    refreshPictures();
    SetRadioGroup(AsButtons(pictures_), pictures_.value(dialog_.currentSlot()));
}

void ProfileBar::refreshNames()
{
    const auto& profiles = dialog_.stores().store().profiles;
    for (int i = 0; i < names_.size(); ++i) {
        const QString name = QString::fromStdString(profiles[std::size_t(i)].name);
        names_[i]->setLabel(name);
        names_[i]->setTooltipText(name);
        names_[i]->setAccessibleName(name);
    }
}

void ProfileBar::refreshPictures()
{
    const auto& store = dialog_.stores().store();
    const int count = std::clamp(store.global.profileCount, 0, kProfileSlots);
    for (int i = 0; i < pictures_.size(); ++i) {
        QImage picture;
        if (i < count) {
            const QString own = QString::fromStdString(store.profiles[std::size_t(i)].syncFilesPath);
            // Decoded at the button's size (a user's photo may be huge); a picture that is
            // missing or cannot be read shows the slot's default one.
            const QSize shown = pictures_[i]->size().isEmpty() ? QSize() : pictures_[i]->size();
            if (!own.isEmpty()) picture = LoadPictureFile(own, shown);
            if (picture.isNull())
                picture = LoadPictureFile(
                    SkinFilePath(QStringLiteral("skins/DefaultPic/Profile %1.jpg").arg(i + 1).toStdString()), shown);
        }
        pictures_[i]->setFilePicture(picture);
        pictures_[i]->setEnabled(true);
    }
}

bool ProfileBar::handleCommand(int controlId, QWidget*)
{
    const int slot = controlId - ids::kProfilePicture;
    if (slot >= 0 && slot < pictures_.size()) {
        SetRadioGroup(AsButtons(pictures_), pictures_[slot]);
        // A click that closed an open menu selects nothing.
        if (!dialog_.commandClosedMenu()) SelectProfile(slot);
        return true;
    }
    if (controlId - ids::kProfileName >= 0 && controlId - ids::kProfileName < names_.size()) return true;
    if (controlId == ids::kFrame + MainWindowLayout::ImportProfile) {
        ImportProfile();
        return true;
    }
    if (controlId == ids::kFrame + MainWindowLayout::ExportProfile) {
        ExportProfile();
        return true;
    }
    return false;
}

bool ProfileBar::handleDoubleClick(int controlId, QWidget*)
{
    const int current = dialog_.currentSlot();
    if (controlId == ids::kProfilePicture + current) {
        ChooseProfilePicture();
        return true;
    }
    if (controlId == ids::kProfileName + current) {
        BeginRename();
        return true;
    }
    return controlId >= ids::kProfilePicture && controlId < ids::kRenameEdit;
}

void ProfileBar::SelectProfile(int slot)
{
    if (slot == dialog_.currentSlot()) return;
    dialog_.takePendingEdits();
    if (dialog_.stores().SelectProfile(slot)) dialog_.RefreshMainWindow();
}

void ProfileBar::ChooseProfilePicture()
{
    const QString path = AskForFile(&dialog_, FileKind::Picture);
    if (path.isEmpty()) return;
    dialog_.currentProfile().syncFilesPath = path.toStdString();
    refreshPictures();
}

void ProfileBar::BeginRename()
{
    const int slot = dialog_.currentSlot();
    CPngListBtn* name = names_.value(slot);
    if (!name || !edit_) return;
    // The edit covers the name button instead of hiding it: the button is still under the
    // press of the double click and has to see that press's release.
    edit_->setGeometry(name->geometry());
    edit_->raise();
    // A screen reader hears which field it is in ("Name of profile 1"), then the name.
    edit_->setAccessibleName(name->spokenName());
    edit_->setText(QString::fromStdString(dialog_.currentProfile().name));
    edit_->selectAll();
    edit_->show();
    edit_->setFocus();
    renaming_ = true;
}

bool ProfileBar::renameFocused()
{
    const int slot = names_.indexOf(static_cast<CPngListBtn*>(QApplication::focusWidget()));
    if (slot < 0) return false;
    SelectProfile(slot);
    if (dialog_.currentSlot() != slot) return true;
    BeginRename();
    renamingByKey_ = renaming_;
    return true;
}

void ProfileBar::EndRename(bool commit)
{
    if (!edit_ || !edit_->isVisible()) return;
    const bool backToName = renamingByKey_ && edit_->hasFocus();
    renamingByKey_ = false;
    edit_->hide();
    renaming_ = false;
    if (backToName) {
        if (CPngListBtn* name = names_.value(dialog_.currentSlot())) name->setFocus(Qt::OtherFocusReason);
    }
    dialog_.resumeFileChanges();
    if (!commit) return;
    using Result = WorkingStores::RenameResult;
    switch (dialog_.stores().RenameCurrent(edit_->text().toStdString())) {
    case Result::Unchanged: return;
    case Result::Duplicate: dialog_.warn(16); return;
    case Result::Renamed: refreshNames(); return;
    }
}

void ProfileBar::ImportProfile()
{
    const QString file = AskForFile(&dialog_, FileKind::ImportProfile);
    if (file.isEmpty()) return;
    // A failed import changes nothing in the window: the user hears which file failed and why.
    const std::string path = file.toStdString();
    if (const fileio::FileResult imported = dialog_.stores().ImportProfile(path); !imported) {
        dialog_.warnFileFailed(imported.failedPath == path ? kImportUnreadable : kImportNotWritten, imported);
        return;
    }
    dialog_.RefreshMainWindow();
}

void ProfileBar::ExportProfile()
{
    const QString file = AskForFile(&dialog_, FileKind::ExportProfile);
    if (file.isEmpty()) return;
    if (!dialog_.stores().ExportProfile(file.toStdString()))
        QMessageBox::warning(&dialog_, QString::fromLatin1(ConfigMainDialog::kTitle),
                             QStringLiteral("Cannot write %1.").arg(file));
}

}  // namespace quillet::configurator
