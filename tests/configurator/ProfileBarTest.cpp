#include "DialogFixture.h"

#include <QFileInfo>
#include <QLineEdit>

#include <filesystem>

#include "configurator/ButtonsPage.h"
#include "configurator/ControlIds.h"
#include "configurator/FileDialogs.h"
#include "configurator/MainWindowLayout.h"
#include "configurator/ProfileBar.h"
#include "platform/os/ini/IniFile.h"
#include "skin/controls/CPngListBtn.h"

using namespace quillet;
using namespace quillet::configurator;

namespace {

class ProfileBarTest : public DialogFixture {
protected:
    ProfileBar& bar() { return dialog_->profileBar(); }
    QString Name(int slot) { return bar().nameButton(slot)->label(); }
    void Type(const QString& text, Qt::Key end)
    {
        QLineEdit* edit = bar().renameEdit();
        edit->selectAll();
        QTest::keyClicks(edit, text);
        QTest::keyClick(edit, end);
    }
};

constexpr int kFrame = ids::kFrame;

}  // namespace

TEST_F(ProfileBarTest, SelectingWritesNothingApplyWritesCurrentAndActive)
{
    Open();
    Click(ids::kProfilePicture + 3);
    EXPECT_EQ(dialog_->currentSlot(), 3);
    EXPECT_TRUE(bar().pictureButton(3)->selected());
    EXPECT_FALSE(bar().pictureButton(0)->selected());
    Click(kFrame + MainWindowLayout::Close);
    EXPECT_EQ(SettingsInt("Setting", "Current"), 0);
    EXPECT_EQ(SettingsInt("Setting", "Active"), 0);

    Open();
    Click(ids::kProfilePicture + 3);
    Click(kFrame + MainWindowLayout::Apply);
    EXPECT_EQ(SettingsInt("Setting", "Current"), 3);
    EXPECT_EQ(SettingsInt("Setting", "Active"), 3);
}

TEST_F(ProfileBarTest, AClickThatClosesTheMenuSelectsNoProfile)
{
    Open();
    Click(ids::kFunction + 2);
    ASSERT_NE(dialog_->openMenu(), nullptr);
    Click(ids::kProfilePicture + 2);
    EXPECT_EQ(dialog_->openMenu(), nullptr);
    EXPECT_EQ(dialog_->currentSlot(), 0);
    EXPECT_TRUE(bar().pictureButton(2)->selected());
}

TEST_F(ProfileBarTest, RenameInPlace)
{
    Open();
    AnswerWarnings(true);
    DoubleClick(ids::kProfileName + 4);
    EXPECT_FALSE(bar().renaming()) << "only the current profile's name opens the edit";

    DoubleClick(ids::kProfileName + 0);
    ASSERT_TRUE(bar().renaming());
    EXPECT_TRUE(bar().renameEdit()->isVisible());
    EXPECT_GT(bar().renameEdit()->geometry().intersected(bar().nameButton(0)->geometry()).width(), 100)
        << "the edit sits on the name";
    Type("Sniper", Qt::Key_Return);
    EXPECT_FALSE(bar().renaming());
    EXPECT_TRUE(dialog_->isVisible()) << "Enter in the edit does not close the window";
    EXPECT_EQ(Name(0), "Sniper");

    Click(ids::kProfilePicture + 1);
    DoubleClick(ids::kProfileName + 1);
    Type("Quiet", Qt::Key_Escape);
    EXPECT_TRUE(dialog_->isVisible()) << "Escape in the edit only cancels the rename";
    EXPECT_NE(Name(1), "Quiet");

    DoubleClick(ids::kProfileName + 1);
    QTest::keyClicks(bar().renameEdit(), "x");
    bar().renameEdit()->setText("Sniper");
    Click(kFrame + MainWindowLayout::PageLighting);   // any other command commits first
    EXPECT_TRUE(QTest::qWaitFor([&] { return !warnings_.empty(); }, 10000));
    EXPECT_EQ(warnings_, std::vector<int>{16});
    EXPECT_NE(Name(1), "Sniper");
    EXPECT_FALSE(bar().renameEdit()->isVisible());
    EXPECT_EQ(SettingsInt("Profile0Setting", "Profil_Name"), -1) << "nothing written before apply";
}

TEST_F(ProfileBarTest, ImportAndExportThroughTheFileDialogs)
{
    Open();
    const QString file = dir_.path() + "/Sniper.ini";
    QString asked;
    SetFileChooser([&](FileKind kind, const QString& start) {
        asked = start;
        return kind == FileKind::Picture ? QString() : file;
    });
    dialog_->currentProfile().dpiValue[1] = 6;
    Click(kFrame + MainWindowLayout::ExportProfile);
    EXPECT_EQ(asked, desktopFolder() + "/Norvale/Quillet/");
    ASSERT_TRUE(QFileInfo::exists(file));

    Click(ids::kProfilePicture + 2);
    Click(kFrame + MainWindowLayout::ImportProfile);
    EXPECT_EQ(Name(2), "Sniper");
    EXPECT_EQ(dialog_->currentProfile().dpiValue[1], 6);
    EXPECT_EQ(SettingsInt("Profile2Setting", "DPI_Value1"), 6) << "an import writes its slot";

    SetFileChooser([](FileKind, const QString&) { return QString(); });
    const std::string before = ReadFile(settings());
    Click(kFrame + MainWindowLayout::ImportProfile);
    EXPECT_EQ(ReadFile(settings()), before) << "a cancelled dialog changes nothing";
}

TEST_F(ProfileBarTest, AFailedImportSaysWhatFailedAndKeepsTheEdits)
{
    Open();
    AnswerWarnings(true);
    const QString good = dir_.path() + "/Sniper.ini", big = dir_.path() + "/Big.ini";
    QString chosen = good;
    SetFileChooser([&](FileKind kind, const QString&) { return kind == FileKind::Picture ? QString() : chosen; });
    Click(kFrame + MainWindowLayout::ExportProfile);
    WriteFile(big.toStdString(), "[ProfileSetting]\n");
    std::filesystem::resize_file(big.toStdString(), ini::IniFile::kMaxFileBytes + 1);

    dialog_->stores().store().profiles[4].dpiValue[1] = 6;   // unapplied, in another slot
    chosen = big;
    Click(kFrame + MainWindowLayout::ImportProfile);
    chosen = good;
    std::filesystem::permissions(settings(), std::filesystem::perms::owner_read);
    Click(kFrame + MainWindowLayout::ImportProfile);

    EXPECT_EQ(warnings_, (std::vector<int>{36, 37}));
    ASSERT_EQ(warningTexts_.size(), 2u);
    EXPECT_TRUE(warningTexts_[0].contains(big)) << warningTexts_[0].toStdString();
    EXPECT_TRUE(warningTexts_[1].contains(QString::fromStdString(settings()))) << warningTexts_[1].toStdString();
    EXPECT_EQ(dialog_->stores().store().profiles[4].dpiValue[1], 6);
    EXPECT_NE(Name(0), "Sniper");
}

TEST_F(ProfileBarTest, APictureThatCannotBeReadShowsTheDefault)
{
    Open();
    const QString bad = dir_.path() + "/broken.jpg";
    WriteFile(bad.toStdString(), "not a picture");
    SetFileChooser([&](FileKind, const QString&) { return bad; });
    DoubleClick(ids::kProfilePicture + 0);
    EXPECT_EQ(dialog_->currentProfile().syncFilesPath, bad.toStdString());
    // Drawn from the slot's default picture: the button is painted, not empty.
    const QImage shot = bar().pictureButton(0)->grab().toImage();
    EXPECT_NE(shot.pixelColor(shot.width() / 2, shot.height() / 2), QColor(Qt::black));
}
