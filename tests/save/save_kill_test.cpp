// The save on disk after the game is killed: a child process writes the save in a loop and is
// killed with SIGKILL at random moments; every time, what is on disk must be a whole save, the
// old one or the new one, and the next start must leave no temporary file behind.
#include <csignal>
#include <random>
#include <thread>

#include <sys/wait.h>
#include <unistd.h>

#include "engine/platform/atomic_file.h"
#include "engine/platform/data_dir_lock.h"
#include "engine/platform/file_reader.h"
#include "engine/platform/log.h"
#include "save_game_fixture.h"

namespace Vantoro::Save {
namespace {

using namespace Testing;

constexpr int KILLS = 200;
// About one atomic write (two fsyncs) on an ordinary disk, so kills fall before, inside and after it.
constexpr int LONGEST_WAIT_MICROSECONDS = 10000;
constexpr const char* COUNTER_KEY = "writes";

class SaveKillTest : public ::testing::Test {
protected:
    std::string PrefsPath() const { return dir.File("prefs.json"); }

    // Each write stores n three times (the preferences counter, cash and gems), so a file holding
    // parts of two writes shows as a mismatch. The record starts from the stored counter without
    // loading (loading writes too), and `ready` hears one byte before the first write, so the kill
    // lands somewhere in the writes on fast and slow builds alike.
    [[noreturn]] void WriteForever(int ready) {
        Engine::Log::SetMinimumLevel(Engine::LogLevel::Warning);
        Engine::Prefs prefs(PrefsPath());
        SaveGame game(prefs, levels, bikes);
        const int stored = prefs.GetInt(COUNTER_KEY);
        game.IncCash(stored, "kill test");
        game.IncGem(stored, "kill test");
        const char started = 1;
        if (::write(ready, &started, 1) != 1) ::_exit(1);
        for (;;) {
            game.IncCash(1, "kill test");
            game.IncGem(1, "kill test");
            prefs.SetInt(COUNTER_KEY, game.GetCash());
            game.SaveSaveGameData();
        }
    }

    // The counter of the whole save on disk; fails the test when the files do not agree.
    int CheckStored(int kill) const {
        Engine::Prefs prefs(PrefsPath());
        EXPECT_TRUE(prefs.loadError().empty()) << "kill " << kill;
        EXPECT_TRUE(dir.FilesStartingWith("prefs.json.corrupt").empty()) << "kill " << kill;
        std::string error;
        const std::optional<SaveGameDataVO> save = SaveGameJson::Read(prefs.GetString("gamesave"), error);
        EXPECT_TRUE(save.has_value()) << "kill " << kill << ": " << error;
        if (!save) return -1;
        const int counter = prefs.GetInt(COUNTER_KEY);
        EXPECT_EQ(save->inventory->cash, counter) << "kill " << kill;
        EXPECT_EQ(save->inventory->gem, counter) << "kill " << kill;
        return counter;
    }

    TempDataDir dir;
    LevelsSettings levels = TestCampaign();
    BikesSettings bikes = TestCatalogue();
};

TEST_F(SaveKillTest, ANewSaveIsOnDiskAtOnceWithItsStartingInventory) {
    Engine::Prefs prefs(PrefsPath());
    SaveGame(prefs, levels, bikes).Load(dir.path(), TEST_VERSION);
    std::string error;
    const auto stored = SaveGameJson::Read(Engine::Prefs(PrefsPath()).GetString("gamesave"), error);
    ASSERT_TRUE(stored.has_value()) << error;
    ASSERT_TRUE(stored->inventory.has_value());
    ASSERT_TRUE(stored->inventory->items.has_value());
    EXPECT_FALSE(stored->inventory->items->empty());
    EXPECT_FALSE(stored->inventory->slots->empty());
}

TEST_F(SaveKillTest, EveryKillLeavesTheOldOrTheNewSaveAndTheNextStartNoTemporary) {
    std::mt19937 random(20261223);
    std::uniform_int_distribution<int> wait(0, LONGEST_WAIT_MICROSECONDS);
    int previous = 0;
    for (int kill = 0; kill < KILLS; ++kill) {
        int ready[2];
        ASSERT_EQ(::pipe(ready), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) WriteForever(ready[1]);
        char byte = 0;
        const bool started = ::read(ready[0], &byte, 1) == 1;
        ::close(ready[0]);
        ::close(ready[1]);
        std::this_thread::sleep_for(std::chrono::microseconds(wait(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(started && WIFSIGNALED(status)) << "kill " << kill;

        if (Engine::FileReader::Examine(PrefsPath()).status == Engine::FileReader::Status::Missing) continue;
        const int counter = CheckStored(kill);
        EXPECT_GE(counter, previous) << "kill " << kill << ": an older save came back";
        previous = counter;

        // What the game does at its next start: take the folder's lock, then clear the leftovers.
        std::optional<Engine::DataDirLock> lock;
        std::string error;
        ASSERT_EQ(Engine::DataDirLock::Acquire(dir.path(), lock, error), Engine::DataDirLock::Outcome::Locked) << error;
        Engine::RemoveStaleTemporaries(dir.path());
        for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
            EXPECT_FALSE(Engine::IsAtomicTemporaryName(entry.path().filename().string())) << entry.path();
    }
    EXPECT_GT(previous, 0) << "the children never got a save written";
}

}  // namespace
}  // namespace Vantoro::Save
