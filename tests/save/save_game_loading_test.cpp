/*
 * Checks what loading a save game makes of the things it may find in the preferences store:
 * nothing, a stored record, unreadable text, a record with gaps, or the loose keys of the earliest
 * version. Each start builds a new SaveGame over the same store and directory, so a second start
 * in a test behaves like a restart and sees just what the first one stored. Expected values come
 * from the same small test settings that the game under test uses.
 */
#include <fstream>

#include "save_game_fixture.h"

namespace Vantoro::Save {
namespace {

using namespace Testing;

// emplace() makes the three maps present but empty, and InitInvenory then fills them through
// references. Cash and gems keep their defaults.
SaveInventoryVO StartingInventory() {
    SaveInventoryVO inventory;
    TestCatalogue().InitInvenory(inventory.slots.emplace(), inventory.items.emplace(), inventory.bikeWheels.emplace());
    return inventory;
}

// Loading completes a bare new record with the starting inventory, so this, and not NewRecord()
// alone, is what a fresh start has to equal.
SaveGameDataVO ValidNewRecord() {
    SaveGameDataVO data = SaveGameDataVO::NewRecord();
    data.inventory = StartingInventory();
    return data;
}

using SaveGameLoadingTest = SaveGameFixture;

TEST_F(SaveGameLoadingTest, FirstStartCreatesSavesAndStartsAtTheFirstLevel) {
    SaveGame& save = Start();
    EXPECT_TRUE(save.firstSession());
    EXPECT_FALSE(save.hasPrefsSave());
    // These two assertions guard the indexing that follows. The comparison with ValidNewRecord()
    // further down covers the rest of the record.
    ASSERT_EQ(save.data().packs->size(), 1u);
    ASSERT_EQ((*save.data().packs)[0].size(), 1u);
    EXPECT_EQ((*save.data().packs)[0][0].star, -1);
    EXPECT_TRUE(save.data().challenges->empty());
    EXPECT_EQ(save.data(), ValidNewRecord());
    EXPECT_EQ(Stored(), save.data());
    EXPECT_EQ(save.currentLevel(), (LevelAddress{0, 0}));
    EXPECT_EQ(prefs.GetString("version"), TEST_VERSION);
    EXPECT_FALSE(save.legacy().isActive);
}

TEST_F(SaveGameLoadingTest, ALaterStartReadsTheStoredRecord) {
    Progression::LevelResult result;
    // No save is requested explicitly, so ProcessLevelResult has to store the record itself for
    // the next start to find it.
    Start().ProcessLevelResult(25.0f, 0, 0, result);
    // This has to be a copy: the next Start() replaces game and destroys the object that owns the
    // data.
    const SaveGameDataVO played = game->data();

    SaveGame& again = Start();
    EXPECT_FALSE(again.firstSession());
    EXPECT_TRUE(again.hasPrefsSave());
    EXPECT_EQ(again.data(), played);
    EXPECT_EQ(again.currentLevel(), (LevelAddress{0, 1}));
}

TEST_F(SaveGameLoadingTest, UnreadableSaveTextIsKeptAsideAndANewRecordIsUsed) {
    // Three ways to be unreadable: text cut short, text that is no JSON, and well-formed JSON with
    // a value of the wrong type.
    const char* texts[] = {"{\"packs\": [[{\"star\": 2", "garbage", R"({"packs": [[{"star": "three"}]]})"};
    for (const char* text : texts) {
        // Copies set aside by the previous text are removed, since exactly one is expected below.
        for (const auto& old : dir.FilesStartingWith("gamesave.corrupt")) std::filesystem::remove(old);
        prefs.SetString("gamesave", text);

        SaveGame& save = Start();
        EXPECT_FALSE(save.firstSession()) << text;  // a save existed: this is no first run
        EXPECT_EQ(save.data(), ValidNewRecord()) << text;
        EXPECT_EQ(Stored(), save.data()) << text;

        const auto aside = dir.FilesStartingWith("gamesave.corrupt");
        ASSERT_EQ(aside.size(), 1u) << text;
        std::ifstream file(aside[0]);
        const std::string kept{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
        EXPECT_EQ(kept, text);
    }
}

TEST_F(SaveGameLoadingTest, UnreadableTextStaysInTheStoreWhenNoFileCanBeWritten) {
    prefs.SetString("gamesave", "garbage");
    // Start() would pass the existing directory, so the game is built by hand with a path whose
    // parent folders were not created. With no file possible there, the text has to end up under a
    // second key, because "gamesave" itself is overwritten by the new record.
    game = std::make_unique<SaveGame>(prefs, levels, bikes);
    game->Load(dir.File("missing/deeper"), TEST_VERSION);
    EXPECT_EQ(prefs.GetString("gamesave.unreadable"), "garbage");
    EXPECT_EQ(game->data(), ValidNewRecord());
}

TEST_F(SaveGameLoadingTest, ValidationGivesAStartingInventoryOnlyWhenSlotsOrItemsAreMissing) {
    SaveInventoryVO owned;
    owned.cash = 40;
    owned.slots = Progression::ShopSlots{{ShopPartType::Helmets, 14}};
    owned.items = Progression::UidMap{{14, 1}};
    struct Case {
        const char* what;
        std::optional<SaveInventoryVO> stored;
        SaveInventoryVO expected;
    };
    // With slots or items missing, both are replaced together: the noItems case loses its Helmets
    // slot 14 and gets the starting slots, yet keeps its 40 cash. A missing bikeWheels alone is no
    // reason for that and is just filled with an empty map.
    SaveInventoryVO noItems = owned;
    noItems.items.reset();
    SaveInventoryVO noSlots = owned;
    noSlots.slots.reset();
    SaveInventoryVO keptWithWheels = owned;
    keptWithWheels.bikeWheels.emplace();
    SaveInventoryVO startingWithCash = StartingInventory();
    startingWithCash.cash = 40;
    const Case cases[] = {
        {"no inventory", std::nullopt, StartingInventory()},
        {"no items", noItems, startingWithCash},
        {"no slots", noSlots, startingWithCash},
        {"complete", owned, keptWithWheels},
    };
    for (const Case& c : cases) {
        SaveGameDataVO data = SaveGameDataVO::NewRecord();
        data.inventory = c.stored;
        EXPECT_EQ(StartWith(data).data().inventory, c.expected) << c.what;
    }
}

TEST_F(SaveGameLoadingTest, CurrentLevelIsTheFurthestLevelOpenForPlay) {
    struct Case {
        const char* what;
        std::vector<std::vector<bool>> finished;
        LevelAddress current;
    };
    // The addresses follow from test packs of three and two levels. After {true, true} the next
    // level is index 2 of the same pack. After three finished levels it is {1, 0}, and with all
    // five finished there is nothing further, so it stays at {1, 1}.
    const Case cases[] = {
        {"nothing saved", {}, {0, 0}},
        {"only empty packs", {{}, {}}, {0, 0}},
        {"first unfinished level", {{true, true, false}}, {0, 2}},
        {"a later pack's unfinished level wins", {{true, false}, {false}}, {1, 0}},
        {"all finished: the next level of the pack", {{true, true}}, {0, 2}},
        {"all finished at a pack's end: the next pack", {{true, true, true}}, {1, 0}},
        {"the last saved pack holding levels counts", {{true, true, true}, {}}, {1, 0}},
        {"the campaign's last level stays", {{true, true, true}, {true, true}}, {1, 1}},
    };
    for (const Case& c : cases) EXPECT_EQ(StartWithFinished(c.finished).currentLevel(), c.current) << c.what;
}

TEST_F(SaveGameLoadingTest, EarliestVersionProgressIsMigratedOnTheFirstStart) {
    // A lock value of 1 marks an owned item and 0 one that is not. Helmet 7 is set as well but
    // must not appear in the migrated list, which holds helmet 3 alone.
    prefs.SetInt("StarsScore", 12);
    prefs.SetInt("Bike2Lock", 1);
    prefs.SetInt("Bike1Lock", 0);
    prefs.SetInt("Helmet7Lock", 1);
    prefs.SetInt("Helmet3Lock", 1);

    SaveGame& save = Start();
    EXPECT_TRUE(save.legacy().isActive);
    EXPECT_EQ(save.legacy().stars, 12);
    EXPECT_EQ(save.legacy().bikes, std::vector<int>{2});
    EXPECT_EQ(save.legacy().helmets, std::vector<int>{3});
    EXPECT_EQ(save.data().inventory->legacyStars, 12);
    // No level has been finished, so the whole total of 12 comes from the migrated stars.
    EXPECT_EQ(save.GetTotalStars(), 12);
    // Old item numbers turn into catalogue uids: bike 2 becomes uid 8 and helmet 3 becomes uid 14.
    EXPECT_TRUE(save.IsItemUnlocked(8));
    EXPECT_FALSE(save.IsItemUnlocked(4));
    EXPECT_TRUE(save.IsItemUnlocked(14));
    EXPECT_EQ(save.data().inventory->slots->at(ShopPartType::Bikes), 0);  // owned, not equipped
    EXPECT_EQ(Stored(), save.data());
}

TEST_F(SaveGameLoadingTest, MigrationRunsOnlyOnAFirstStartWithEarliestProgress) {
    // The two halves share one store, and their order matters. The first start finds no star
    // score, creates a record and stores it. When the score is added afterwards, that stored save
    // alone must keep the migration from running.
    prefs.SetInt("Bike2Lock", 1);  // no "StarsScore": nothing to migrate
    EXPECT_FALSE(Start().legacy().isActive);
    EXPECT_FALSE(game->IsItemUnlocked(8));

    prefs.SetInt("StarsScore", 5);  // a stored save exists now
    EXPECT_FALSE(Start().legacy().isActive);
    EXPECT_EQ(game->GetTotalStars(), 0);
}

}  // namespace
}  // namespace Vantoro::Save
