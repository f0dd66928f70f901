#include "configurator/MainWindowLayout.h"

#include <QImage>

#include <string>

#include "configurator/ConfigMainDialog.h"
#include "configurator/ControlIds.h"
#include "skin/controls/CPngListBtn.h"
#include "skin/controls/SkinButtonFactory.h"
#include "skin/picture/Picture.h"
#include "skin/picture/SkinDraw.h"
#include "skin/values/SkinFile.h"
#include "skin/values/SkinRect.h"

namespace quillet::configurator {

namespace {
constexpr MainWindowLayout::Key kKeys[] = {
    MainWindowLayout::Preferences, MainWindowLayout::Minimise,        MainWindowLayout::Close,
    MainWindowLayout::Ok,          MainWindowLayout::Apply,           MainWindowLayout::Cancel,
    MainWindowLayout::PageButtons, MainWindowLayout::PageSensitivity, MainWindowLayout::PageLighting,
    MainWindowLayout::ImportProfile, MainWindowLayout::ExportProfile,
};
}

MainWindowLayout::MainWindowLayout(ConfigMainDialog& dialog) : dialog_(dialog) {}

void MainWindowLayout::sizeWindow()
{
    // Only the size is taken (from the picture's header): the window shows the user's
    // background picture.
    const std::string name = skin::ReadSkinValue("MAINSCREEN", "Main");
    const QSize size = name.empty() ? QSize() : skin::PictureFileSize(skin::SkinFilePath("skins/" + name));
    // A fixed size (minimum = maximum) tells window managers not to crop the window.
    const QSize window = size.isValid() && !size.isEmpty() ? size : kFallbackSize;
    dialog_.setFixedSize(window);
    skin::SetSkinRectBound(4 * window.width(), 4 * window.height());
}

void MainWindowLayout::layout(bool)
{
    for (Key key : kKeys) {
        auto*& b = buttons_[key];
        const bool wasHidden = b && b->isHidden();
        if (!b) {
            b = new skin::CPngListBtn(&dialog_);
            b->setControlId(ids::kFrame + key);
        }
        skin::CreateSkinButton(b, &dialog_, "MAIN", std::to_string(int(key)), dialog_.pageBackground());
        if (PageOfControl(ids::kFrame + key) != 0) b->setSpokenRole(skin::CBitmapBtn::Spoken::PageTab);
        if (wasHidden) b->hide();
    }
    selectPageButton(dialog_.page());
}

void MainWindowLayout::selectPageButton(int page)
{
    for (Key key : {PageButtons, PageSensitivity, PageLighting})
        if (auto* b = button(key)) b->setSelected(PageOfControl(ids::kFrame + key) == page);
}

skin::CPngListBtn* MainWindowLayout::button(Key key) const
{
    const auto it = buttons_.find(key);
    return it == buttons_.end() ? nullptr : it->second;
}

int MainWindowLayout::PageOfControl(int controlId)
{
    switch (controlId - ids::kFrame) {
    case PageButtons: return ids::kButtonsPage;
    case PageSensitivity: return ids::kSensitivityPage;
    case PageLighting: return ids::kLightingPage;
    default: return 0;
    }
}

}  // namespace quillet::configurator
