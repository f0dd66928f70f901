#include "DialogFixture.h"

#include <QFile>

#include <sys/stat.h>

#include "configurator/ControlIds.h"
#include "configurator/FirstPageCache.h"
#include "configurator/FirstPageKey.h"
#include "configurator/MacroPanel.h"
#include "configurator/WorkingStores.h"
#include "macro/MacroStore.h"
#include "macro/windows/CListBoxMacroName.h"
#include "skin/values/SkinFile.h"

using namespace quillet::configurator;

namespace {
class FirstPageCacheTest : public DialogFixture {};

// Runs `once` when the watched object is first shown.
class OnFirstShow : public QObject {
public:
    explicit OnFirstShow(std::function<void()> once) : once_(std::move(once)) {}
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Show && once_) std::exchange(once_, {})();
        return false;
    }

private:
    std::function<void()> once_;
};

QImage Filled(const QSize& size, QColor colour)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(colour);
    return image;
}
}  // namespace

TEST_F(FirstPageCacheTest, GivesBackOnlyAnIntactPictureForTheSameKeyAndSize)
{
    const FirstPageCache cache(dir_.path() + "/cache");
    const QSize size(40, 30);
    const QImage page = Filled(size, QColor(10, 20, 30));
    EXPECT_TRUE(cache.load("k", size).isNull()) << "nothing stored yet";
    cache.store("k", page);
    EXPECT_EQ(cache.load("k", size), page);
    struct stat st {};
    ASSERT_EQ(::stat(cache.filePath().toLocal8Bit().constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u) << "a picture with the profile names is the user's alone";
    const std::string path = cache.filePath().toStdString();
    const std::string whole = ReadFile(path);
    EXPECT_TRUE(cache.load("other", size).isNull());
    WriteFile(path, whole);
    EXPECT_TRUE(cache.load("k", QSize(40, 31)).isNull());
    const struct {
        const char* what;
        std::string bytes;
    } damaged[] = {
        {"cut short", whole.substr(0, whole.size() - 1)},
        {"one byte longer", whole + "x"},
        {"empty", ""},
        {"another format", "QBG1" + whole.substr(4)},
        {"a key length far past the end", whole.substr(0, 4) + std::string("\x7f\xff\xff\xf0", 4) + whole.substr(8)},
    };
    for (const auto& d : damaged) {
        WriteFile(path, d.bytes);
        EXPECT_TRUE(cache.load("k", size).isNull()) << d.what;
    }
    QFile::remove(cache.filePath());
    ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
    EXPECT_TRUE(cache.load("k", size).isNull()) << "a fifo is not read (nor waited on)";
}

TEST_F(FirstPageCacheTest, TheKeyFollowsWhatTheFirstPageShows)
{
    WorkingStores image(paths());
    image.GetAllSetting();
    const QSize size(1200, 700);
    const QString start = FirstPageKey(image, size, "background");
    EXPECT_EQ(start, FirstPageKey(image, size, "background")) << "the same state gives the same key";

    const std::string picture = dir_.path().toStdString() + "/mine.jpg";
    image.store().profiles[0].syncFilesPath = picture;
    const QString withPath = FirstPageKey(image, size, "background");
    EXPECT_NE(withPath, start) << "another profile picture";
    QImage(8, 8, QImage::Format_RGB32).save(QString::fromStdString(picture), "JPG");
    EXPECT_NE(FirstPageKey(image, size, "background"), withPath) << "the picture file appearing";

    EXPECT_NE(FirstPageKey(image, size, "other background"), start);
    EXPECT_NE(FirstPageKey(image, QSize(1200, 701), "background"), start);

    const QString before = FirstPageKey(image, size, "background");
    for (const std::string& file : {paths().settings, paths().macros, paths().patterns}) {
        const bool existed = QFile::exists(QString::fromStdString(file));
        const std::string old = existed ? ReadFile(file) : std::string();
        WriteFile(file, old + "\n; changed\n");
        EXPECT_NE(FirstPageKey(image, size, "background"), before) << file;
        if (existed) WriteFile(file, old);
        else QFile::remove(QString::fromStdString(file));
    }
    EXPECT_EQ(FirstPageKey(image, size, "background"), before) << "back as it was";
    const int language = image.store().global.language;
    quillet::skin::SelectSkinLanguage(language == 1 ? 0 : 1);
    EXPECT_NE(FirstPageKey(image, size, "background"), before) << "another language's skin file";
    quillet::skin::SelectSkinLanguage(language);
}

TEST_F(FirstPageCacheTest, TheStoredPictureIsWhatTheWindowShowsAndIsShownAtTheNextStart)
{
    const QString folder = dir_.path() + "/cache";
    dialog_ = std::make_unique<ConfigMainDialog>(paths());
    dialog_->useFirstPageCache(std::make_unique<FirstPageCache>(folder));
    dialog_->OnInitDialog();
    dialog_->show();
    const QString file = FirstPageCache(folder).filePath();
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFile::exists(file); }, 5000)) << "kept after the first paint";
    const QImage shown = dialog_->grab().toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    dialog_.reset();

    dialog_ = std::make_unique<ConfigMainDialog>(paths());
    dialog_->useFirstPageCache(std::make_unique<FirstPageCache>(folder));
    dialog_->OnInitDialog();
    EXPECT_TRUE(dialog_->isVisible()) << "shown from the cache before the controls were built";
    EXPECT_EQ(dialog_->grab().toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied), shown);
    EXPECT_NE(dialog_->control(ids::kFunction), nullptr) << "and the controls built behind it";
}

// Another program writes a store while only the cached picture shows and the lists do not exist
// yet: the change waits for the layout and is taken in then.
TEST_F(FirstPageCacheTest, AStoreWrittenWhileOnlyThePictureShowsIsTakenInAfterTheLayout)
{
    const QString folder = dir_.path() + "/cache";
    dialog_ = std::make_unique<ConfigMainDialog>(paths());
    dialog_->useFirstPageCache(std::make_unique<FirstPageCache>(folder));
    dialog_->OnInitDialog();
    dialog_->show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFile::exists(FirstPageCache(folder).filePath()); }, 5000));
    dialog_.reset();

    dialog_ = std::make_unique<ConfigMainDialog>(paths());
    dialog_->useFirstPageCache(std::make_unique<FirstPageCache>(folder));
    bool held = false;
    OnFirstShow writer([&] {
        quillet::MacroRecord macro;
        macro.name = "Written meanwhile";
        ASSERT_TRUE(quillet::MacroStore(paths().macros).AddMacro(0, macro));
        held = QTest::qWaitFor([&] { return dialog_->holdingFileChanges(); }, 5000);
    });
    dialog_->installEventFilter(&writer);
    ASSERT_TRUE(dialog_->OnInitDialog());
    dialog_->removeEventFilter(&writer);
    EXPECT_TRUE(held) << "the change came while only the picture showed";
    EXPECT_TRUE(QTest::qWaitFor([&] { return dialog_->stores().macros().size() == 1; }, 5000));
    EXPECT_EQ(dialog_->macroPanel().list(MacroPanel::Kind::Macros)->rowCount(), 1);
}
