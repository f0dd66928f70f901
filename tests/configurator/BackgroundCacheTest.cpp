#include "DialogFixture.h"

#include "configurator/BackgroundCache.h"
#include "configurator/FirstPageCache.h"
#include "configurator/MainWindowPainter.h"
#include "skin/values/SkinPath.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <future>

using namespace quillet::configurator;

namespace {
class BackgroundCacheTest : public DialogFixture {};
}

TEST_F(BackgroundCacheTest, GivesBackOnlyWhatWasStoredForTheSameKeyAndSize)
{
    const BackgroundCache cache(dir_.path() + "/cache");
    const QSize size(40, 30);
    QImage base(size, QImage::Format_ARGB32_Premultiplied), composed(size, QImage::Format_ARGB32_Premultiplied);
    base.fill(QColor(10, 20, 30));
    composed.fill(QColor(40, 50, 60));
    QImage b, c;
    EXPECT_FALSE(cache.load("k", size, b, c)) << "nothing stored yet";
    cache.store("k", base, composed);
    ASSERT_TRUE(cache.load("k", size, b, c));
    EXPECT_EQ(b, base);
    EXPECT_EQ(c, composed);
    EXPECT_FALSE(cache.load("other", size, b, c));
    EXPECT_FALSE(cache.load("k", QSize(40, 31), b, c));

    const std::string whole = ReadFile(cache.filePath().toStdString());
    WriteFile(cache.filePath().toStdString(), whole.substr(0, whole.size() - 1));
    EXPECT_FALSE(cache.load("k", size, b, c)) << "a cut file is not used";
}

TEST_F(BackgroundCacheTest, TheKeyFollowsTheBackgroundFile)
{
    quillet::skin::SetSkinRoot(QUILLET_PROGRAM_BUILD_DIR);
    const std::string own = dir_.path().toStdString() + "/bg.jpg";
    const QSize size(1200, 700);
    const QString missing = MainWindowPainter::CompositionKey(own, size);
    QImage(8, 8, QImage::Format_RGB32).save(QString::fromStdString(own), "JPG");
    const QString present = MainWindowPainter::CompositionKey(own, size);
    EXPECT_NE(missing, present) << "a background that appears is a new composition";
    EXPECT_NE(present, MainWindowPainter::CompositionKey(own, QSize(1200, 701)));
}

TEST_F(BackgroundCacheTest, WhatIsNoCacheFileIsRemovedWithoutStallingAndMadeAgain)
{
    // Both caches of the window's pictures: the composed background and the first page.
    const BackgroundCache background(dir_.path() + "/cache");
    const FirstPageCache firstPage(dir_.path() + "/cache");
    ASSERT_TRUE(QDir().mkpath(dir_.path() + "/cache"));
    const QSize size(40, 30);
    QImage base(size, QImage::Format_ARGB32_Premultiplied), composed(size, QImage::Format_ARGB32_Premultiplied);
    base.fill(QColor(1, 2, 3));
    composed.fill(QColor(4, 5, 6));
    const struct {
        const char* name;
        QString path;
        std::function<bool()> load;
        std::function<void()> store;
    } caches[] = {
        {"background", background.filePath(),
         [&] {
             QImage b, c;
             return background.load("k", size, b, c);
         },
         [&] { background.store("k", base, composed); }},
        {"first page", firstPage.filePath(), [&] { return !firstPage.load("k", size).isNull(); },
         [&] { firstPage.store("k", composed); }},
    };
    for (const auto& cache : caches) {
        const std::string path = cache.path.toStdString();
        const std::function<void()> plant[] = {
            [&] { ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0); },
            [&] { std::filesystem::create_directory(path); },
            [&] {  // far larger than the pictures of this size
                cache.store();
                std::filesystem::resize_file(path, 64 << 20);
            },
            [&] { WriteFile(path, "not a cache"); },
            [&] {  // one byte of the pixels missing
                cache.store();
                std::filesystem::resize_file(path, std::filesystem::file_size(path) - 1);
            },
        };
        for (std::size_t i = 0; i < std::size(plant); ++i) {
            SCOPED_TRACE(std::string(cache.name) + " " + std::to_string(i));
            plant[i]();
            auto loaded = std::async(std::launch::async, cache.load);
            if (loaded.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
                ADD_FAILURE() << "the cache stalled the start";
                ::close(::open(path.c_str(), O_WRONLY | O_NONBLOCK));
                loaded.wait();
            }
            EXPECT_FALSE(loaded.get());
            EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(path))) << "a bad cache is removed";
            cache.store();
            EXPECT_TRUE(cache.load()) << "and made again";
            std::filesystem::remove(path);
        }
    }
}
