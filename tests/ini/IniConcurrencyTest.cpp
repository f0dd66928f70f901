#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include "../support/TempDir.h"
#include "platform/os/ini/IniFile.h"
#include "profile/ProfileStore.h"

namespace {

constexpr int kSingleKeys = 300;
constexpr int kSaves = 60;

quillet::StoreImage NamedImage()
{
    quillet::StoreImage image;
    for (int i = 0; i < quillet::kProfileSlots; ++i) image.profiles[i].name = "P" + std::to_string(i);
    return image;
}

template <typename Fn>
pid_t Spawn(Fn fn)
{
    pid_t pid = ::fork();
    if (pid == 0) {
        fn();
        ::_exit(0);
    }
    return pid;
}

// One process writes single keys while another saves the whole store: every read sees a
// whole file and no key is lost.
TEST(IniConcurrency, SingleKeyWritesAndWholeStoreSavesNeitherTearNorLose)
{
    quillet::test::TempDir dir;
    const std::string path = dir.file("Quillet");
    const quillet::StoreImage image = NamedImage();

    pid_t keys = Spawn([&] {
        for (int i = 0; i < kSingleKeys; ++i)
            if (!quillet::ini::WriteProfileInt(path, "Extra", "K" + std::to_string(i), i)) ::_exit(1);
    });
    pid_t saves = Spawn([&] {
        for (int i = 0; i < kSaves; ++i)
            if (!quillet::SaveStore(path, image)) ::_exit(1);
    });

    int torn = 0, reads = 0;
    int keysStatus = -1, savesStatus = -1;
    bool keysDone = false, savesDone = false;
    while (!keysDone || !savesDone) {
        if (!keysDone) keysDone = ::waitpid(keys, &keysStatus, WNOHANG) == keys;
        if (!savesDone) savesDone = ::waitpid(saves, &savesStatus, WNOHANG) == saves;
        auto doc = quillet::ini::IniFile::Load(path);
        ++reads;
        // A store that has started must be complete up to its last key.
        if (doc.HasSection("Setting") && !doc.RawValue("Profile5Setting", "ButtonAssigned7")) ++torn;
    }
    EXPECT_EQ(keysStatus, 0);
    EXPECT_EQ(savesStatus, 0);

    EXPECT_EQ(torn, 0) << "of " << reads << " reads";
    auto doc = quillet::ini::IniFile::Load(path);
    for (int i = 0; i < kSingleKeys; ++i) EXPECT_EQ(doc.GetInt("Extra", "K" + std::to_string(i), -1), i);
    quillet::StoreImage loaded;
    quillet::LoadStore(path, loaded);
    for (int i = 0; i < quillet::kProfileSlots; ++i) EXPECT_EQ(loaded.profiles[i].name, "P" + std::to_string(i));
}

}  // namespace
