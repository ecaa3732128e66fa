/*
 * Checks how finished runs, purchases and currency changes become progress in SaveGame, and when
 * that progress reaches the preferences. The tests start a game from an empty or prepared save,
 * act through Finish or the game's own calls, then look at the game's memory and, where writing
 * matters, at the stored record. Pack −1 stands for the challenges. The expected numbers come from
 * the small campaign and catalogue of the test settings, so changing a limit, price or reward
 * there changes results here.
 */
#include <climits>
#include <limits>

#include "save_game_fixture.h"

namespace Vantoro::Save {
namespace {

using namespace Testing;
using Progression::LevelResult;

class SaveGameProgressTest : public SaveGameFixture {
protected:
    // ProcessLevelResult takes the time first and fills its last argument; this wrapper puts the
    // address first and returns the result. Each call starts from a new LevelResult, so nothing
    // carries over from an earlier run.
    LevelResult Finish(int pack, int level, float time) {
        LevelResult result;
        game->ProcessLevelResult(time, pack, level, result);
        return result;
    }

    // Stored levels, star counts only (−1 unfinished); legacy stars as given.
    SaveGame& StartWithStars(const std::vector<std::vector<int>>& stars, int legacyStars = 0) {
        SaveGameDataVO data = SaveGameDataVO::NewRecord();
        // Cleared so that the stored levels are exactly those in `stars`, whatever a new record
        // brings.
        data.packs->clear();
        for (const auto& pack : stars) {
            auto& levels = data.packs->emplace_back();
            for (int star : pack) levels.push_back({star, star >= 0 ? 10.0f : 0.0f, std::nullopt});
        }
        // The inventory is optional and must exist before legacyStars is written through it.
        data.inventory = SaveInventoryVO{};
        data.inventory->legacyStars = legacyStars;
        return StartWith(data);
    }
};

TEST_F(SaveGameProgressTest, ANonFiniteRunTimeIsStoredAsNeverFinishedAndTheSaveStaysReadable) {
    // JSON has no literal for NaN or infinity, so a raw value could make the whole record
    // unreadable at the next start. The stored time must be 0 instead.
    for (float time : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()}) {
        prefs.DeleteAll();
        Start();
        game->IncCash(500, "test");
        Finish(0, 0, time);
        const SaveGameDataVO stored = Stored();
        EXPECT_EQ((*stored.packs)[0][0].bestTime, 0.0f) << time;
        // Read after the run because finishing may add a reward to the 500; the stored and the
        // reloaded amounts must both match this figure.
        const int cash = game->GetCash();
        EXPECT_GE(cash, 500) << time;
        EXPECT_EQ(stored.inventory->cash, cash) << time;
        EXPECT_EQ(Start().GetCash(), cash) << time;
    }
}

// A new save holds one level in pack 0, so writing index 3 grows the list to 4 entries, with
// defaults at 1 and 2.
TEST_F(SaveGameProgressTest, SetLevelDataFillsGapsWithNewRecords) {
    Start();
    const SaveLevelDataVO record{2, 33.0f, std::nullopt};
    ASSERT_TRUE(game->SetLevelData(0, 3, record));
    const auto& pack = (*game->data().packs)[0];
    ASSERT_EQ(pack.size(), 4u);
    EXPECT_EQ(pack[1], SaveLevelDataVO{});
    EXPECT_EQ(pack[2], SaveLevelDataVO{});
    EXPECT_EQ(pack[3], record);

    // Writing to pack 2 also creates pack 1, left empty. Growing the outer list can move its
    // elements, so the `pack` reference must not be read after this call.
    ASSERT_TRUE(game->SetLevelData(2, 0, record));
    ASSERT_EQ(game->data().packs->size(), 3u);
    EXPECT_TRUE((*game->data().packs)[1].empty());

    // Pack −1 goes to the challenge list, which fills gaps the same way; a negative level index is
    // refused.
    ASSERT_TRUE(game->SetLevelData(-1, 1, record));
    EXPECT_EQ(*game->GetCallengeData(1), record);
    EXPECT_EQ(*game->GetCallengeData(0), SaveLevelDataVO{});
    EXPECT_FALSE(game->SetLevelData(0, -1, record));
}

// Entries not yet saved come back as a null pointer, as does a negative level, so callers must
// test before reading.
TEST_F(SaveGameProgressTest, LevelDataBeyondTheSavedEntriesIsNone) {
    Start();
    EXPECT_NE(game->GetLevelData(0, 0), nullptr);
    EXPECT_EQ(game->GetLevelData(0, 1), nullptr);
    EXPECT_EQ(game->GetLevelData(1, 0), nullptr);
    EXPECT_EQ(game->GetLevelData(0, -1), nullptr);
    EXPECT_EQ(game->GetCallengeData(0), nullptr);
}

TEST_F(SaveGameProgressTest, StarTotalsIgnoreUnfinishedLevelsAndAddLegacyStars) {
    StartWithStars({{-1, 2, 3}, {1, -1}, {}}, 4);
    ASSERT_TRUE(game->SetLevelData(-1, 0, {2, 50.0f, std::nullopt}));
    // Index 1 is skipped and filled with a default record, which must add nothing to the challenge
    // total of 2 + 1 = 3.
    ASSERT_TRUE(game->SetLevelData(-1, 2, {1, 50.0f, std::nullopt}));
    // Pack 0 gives 2 + 3 = 5, its −1 adding nothing, and pack 1 gives 1; with the 4 legacy stars
    // the total is 10. A pack past the end counts as 0.
    EXPECT_EQ(game->GetPackStars(0), 5);
    EXPECT_EQ(game->GetPackStars(1), 1);
    EXPECT_EQ(game->GetPackStars(2), 0);
    EXPECT_EQ(game->GetPackStars(7), 0);
    EXPECT_EQ(game->GetTotalStars(), 10);  // challenge stars do not count
    EXPECT_EQ(game->GetChallengesTotalStars(), 3);
}

TEST_F(SaveGameProgressTest, StarTotalsOfADamagedSaveSaturateInsteadOfOverflowing) {
    // Signed overflow is undefined in C++, so these sums have to stop at INT_MAX before the
    // addition overflows.
    StartWithStars({{INT_MAX, INT_MAX}, {INT_MAX}}, INT_MAX);
    ASSERT_TRUE(game->SetLevelData(-1, 0, {INT_MAX, 50.0f, std::nullopt}));
    ASSERT_TRUE(game->SetLevelData(-1, 1, {INT_MAX, 50.0f, std::nullopt}));
    EXPECT_EQ(game->GetPackStars(0), INT_MAX);
    EXPECT_EQ(game->GetTotalStars(), INT_MAX);
    EXPECT_EQ(game->GetChallengesTotalStars(), INT_MAX);
    // Sums that fit are not capped: INT_MIN + 1 + 2 is in range and must come out exact.
    StartWithStars({{1, 2}}, INT_MIN);
    EXPECT_EQ(game->GetTotalStars(), INT_MIN + 3);
}

TEST_F(SaveGameProgressTest, ObjectivesAreMetByFinishingAndByBeatingTheLimitStrictly) {
    struct Case {
        float time;
        std::vector<bool> complete;
    };
    // The limits are 30 and 20, so 45 only finishes, 29.999 beats the first and 19.999 beats both.
    // The 0.001 step is far wider than the float spacing near 30 (about 0.000002), so it gives a
    // truly smaller time.
    const Case cases[] = {
        {45.0f, {true, false, false}},
        {FAST_LIMIT, {true, false, false}},  // exactly on the limit does not beat it
        {FAST_LIMIT - 0.001f, {true, true, false}},
        {BEST_LIMIT - 0.001f, {true, true, true}},
    };
    for (const Case& c : cases) {
        // justComplete lists newly met objectives, so each case needs an empty save for it to
        // equal `complete`.
        prefs.DeleteAll();
        Start();
        const LevelResult result = Finish(0, 0, c.time);
        EXPECT_EQ(result.complete, c.complete) << c.time;
        EXPECT_EQ(result.justComplete, c.complete) << c.time;
        EXPECT_EQ(result.obj.size(), 3u);
    }
}

TEST_F(SaveGameProgressTest, AFirstFinishPaysEveryMetObjectiveAndIsSaved) {
    Start();
    // 19 is under both limits, which pays 100 + 50 cash and 2 gems.
    const LevelResult result = Finish(0, 0, 19.0f);
    EXPECT_EQ(result.cashReward, FINISH_CASH + FAST_CASH);
    EXPECT_EQ(result.gemReward, BEST_GEMS);
    EXPECT_EQ(game->GetCash(), FINISH_CASH + FAST_CASH);
    EXPECT_EQ(game->GetGem(), BEST_GEMS);
    EXPECT_TRUE(result.isBestTime);
    EXPECT_EQ(result.time, 19.0f);
    EXPECT_EQ(result.bestTime, 19.0f);
    EXPECT_EQ(result.packId, 0);
    EXPECT_EQ(result.levelId, 0);
    EXPECT_EQ(result.unlockedChallenge, -1);  // 3 stars do not reach 5
    EXPECT_EQ(game->GetLevelData(0, 0)->star, 3);
    // Nothing in this test asks for a save, so finishing a level has to write the record by
    // itself.
    EXPECT_EQ(Stored(), game->data());
}

TEST_F(SaveGameProgressTest, ReplaysPayNothingTwiceAndNeverLoseStars) {
    Start();
    Finish(0, 0, 19.0f);
    const int cash = game->GetCash(), gems = game->GetGem();

    // 25 meets the first two objectives but not the third. `complete` describes this run and
    // `justComplete` what it newly earned, while the stored record keeps the better values: 3
    // stars and 19 seconds.
    const LevelResult replay = Finish(0, 0, 25.0f);
    EXPECT_EQ(replay.complete, (std::vector<bool>{true, true, false}));
    EXPECT_EQ(replay.justComplete, (std::vector<bool>{false, false, false}));
    EXPECT_EQ(replay.cashReward, 0.0f);
    EXPECT_EQ(game->GetCash(), cash);
    EXPECT_EQ(game->GetGem(), gems);
    EXPECT_EQ(game->GetLevelData(0, 0)->star, 3);
    EXPECT_FALSE(replay.isBestTime);
    EXPECT_EQ(replay.time, 25.0f);
    EXPECT_EQ(replay.bestTime, 19.0f);

    const LevelResult faster = Finish(0, 0, 18.0f);
    EXPECT_TRUE(faster.isBestTime);
    EXPECT_EQ(game->GetLevelData(0, 0)->bestTime, 18.0f);
}

TEST_F(SaveGameProgressTest, AMissingRewardIsTheDefaultObjectivesAtTheSameIndex) {
    StartWithFinished({{true, true, false}});
    // 25 meets objectives 0 and 1, so 100 comes from finishing and 50 from the default that stands
    // in for the 0.
    const LevelResult result = Finish(0, 2, 25.0f);  // level 2's fast objective has reward 0
    EXPECT_EQ(result.cashReward, FINISH_CASH + FAST_CASH);
    EXPECT_EQ(game->GetCash(), FINISH_CASH + FAST_CASH);
}

TEST_F(SaveGameProgressTest, FinishingTheCurrentLevelMovesItOn) {
    struct Case {
        const char* what;
        std::vector<std::vector<bool>> finished;
        LevelAddress play, after;
    };
    // Pack 0 has three levels and pack 1 has two, so finishing (0, 2) leads to (1, 0), while (1,
    // 1) has no successor and stays. Replays and challenges leave the position alone.
    const Case cases[] = {
        {"within a pack", {{false}}, {0, 0}, {0, 1}},
        {"at a pack's end", {{true, true, false}}, {0, 2}, {1, 0}},
        {"at the campaign's end", {{true, true, true}, {true, false}}, {1, 1}, {1, 1}},
        {"a replay of an earlier level", {{true, true, false}}, {0, 0}, {0, 2}},
        {"a challenge", {{true, false}}, {-1, 0}, {0, 1}},
    };
    for (const Case& c : cases) {
        StartWithFinished(c.finished);
        Finish(c.play.packId, c.play.levelId, 25.0f);
        EXPECT_EQ(game->currentLevel(), c.after) << c.what;
    }
}

TEST_F(SaveGameProgressTest, ALevelThatOpensAChallengeSaysWhich) {
    StartWithStars({{-1}}, 9);  // challenges need 5, 10 and 20
    // The run lifts the total from 9 to 11, past the 10 needed by the challenge at index 1.
    const LevelResult result = Finish(0, 0, 25.0f);  // its first 2 stars
    EXPECT_EQ(result.unlockedChallenge, 1);
    EXPECT_EQ(game->GetTotalStars(), 11);
}

TEST_F(SaveGameProgressTest, StarsEarnedBeforeOpenNoChallengeAgain) {
    StartWithStars({{-1}}, 5);
    ASSERT_EQ(Finish(0, 0, 19.0f).unlockedChallenge, -1);  // 8 stars: the next challenge needs 10
    // The level's 3 stars are already in the total of 8. Counting them again would give 11 and
    // announce the challenge that needs 10.
    const LevelResult replay = Finish(0, 0, 19.0f);
    EXPECT_EQ(game->GetTotalStars(), 8);
    EXPECT_EQ(replay.unlockedChallenge, -1);
    EXPECT_TRUE(game->IsLocked(*levels.GetChallenge(1), game->GetTotalStars()));
}

TEST_F(SaveGameProgressTest, ChallengesUseTheirOwnObjectivesAndStars) {
    Start();
    // Both objectives are met, giving 2 challenge stars. The campaign total stays 0, so no
    // challenge opens.
    const LevelResult result = Finish(-1, 1, 30.0f);  // Finish (200 cash) and BeatTime 40 (1 gem)
    EXPECT_EQ(result.complete, (std::vector<bool>{true, true}));
    EXPECT_EQ(result.cashReward, 200.0f);
    EXPECT_EQ(result.gemReward, 1.0f);
    EXPECT_EQ(result.unlockedChallenge, -1);
    EXPECT_EQ(result.packId, -1);
    EXPECT_EQ(game->GetCallengeData(1)->star, 2);
    EXPECT_EQ(game->GetChallengesTotalStars(), 2);
    EXPECT_EQ(game->GetTotalStars(), 0);
}

TEST_F(SaveGameProgressTest, AResultForALevelTheSettingsLackKeepsTheTimeOnly) {
    Start();
    // The campaign has packs 0 and 1, so pack 4 has no objectives to pay cash or give stars, yet
    // the run is still recorded.
    const LevelResult result = Finish(4, 0, 25.0f);
    EXPECT_TRUE(result.obj.empty());
    EXPECT_EQ(game->GetLevelData(4, 0)->bestTime, 25.0f);
    EXPECT_EQ(game->GetLevelData(4, 0)->star, 0);
    EXPECT_EQ(game->GetCash(), 0);
}

TEST_F(SaveGameProgressTest, LevelsUpToTheCurrentOneAreOpen) {
    StartWithFinished({{true, true, true}, {false}});  // current: pack 1, level 0
    struct Case {
        int pack, id;
        bool locked;
    };
    // Levels of an earlier pack are open, even index 9, which the campaign lacks. Pack −1 is
    // locked in this form; challenges go by the star count below.
    const Case cases[] = {{0, 0, false}, {0, 9, false}, {1, 0, false}, {1, 1, true}, {2, 0, true}, {-1, 0, true}};
    for (const Case& c : cases) EXPECT_EQ(game->IsLocked(c.pack, c.id), c.locked) << c.pack << "," << c.id;

    const ChallengeValues& tenStars = *levels.GetChallenge(1);
    EXPECT_TRUE(game->IsLocked(tenStars, 9));
    EXPECT_FALSE(game->IsLocked(tenStars, 10));
}

TEST_F(SaveGameProgressTest, CurrencyChangesWaitForTheNextWrite) {
    Start();
    // IncCash and IncGem change the balances in memory and their texts; the stored text must stay
    // identical until something else, such as a purchase or a finished level, writes the record.
    const std::string stored = prefs.GetString("gamesave");
    game->IncCash(120, SaveGame::DOUBLE_SOURCE);
    game->IncGem(3, SaveGame::OBJECTIVE_SOURCE);
    EXPECT_EQ(game->GetCashText(), "120");
    EXPECT_EQ(game->GetGemText(), "3");
    EXPECT_EQ(prefs.GetString("gamesave"), stored);
}

TEST_F(SaveGameProgressTest, PurchasesAndEquipsAreSavedOnlyWhenTheyChangeSomething) {
    Start();
    // Bike 4 costs 500 and the balance is 0, so the purchase fails; like the refused equip, it
    // must leave the text untouched.
    const std::string before = prefs.GetString("gamesave");
    EXPECT_EQ(game->PurchaseItem(*bikes.FindByUid(4)).type, ShopItemUnlockResultType::NoEnoughCash);
    game->TryEquip(*bikes.FindByUid(14));  // not owned
    EXPECT_EQ(prefs.GetString("gamesave"), before);

    game->IncCash(700, SaveGame::OBJECTIVE_SOURCE);
    EXPECT_EQ(game->PurchaseItem(*bikes.FindByUid(4)).type, ShopItemUnlockResultType::Success);
    EXPECT_EQ(Stored(), game->data());
    EXPECT_EQ(Stored().inventory->slots->at(ShopPartType::Bikes), 4);

    game->TryEquip(*bikes.FindByUid(0));
    EXPECT_EQ(Stored().inventory->slots->at(ShopPartType::Bikes), 0);
}

TEST_F(SaveGameProgressTest, ItemPositionsFollowTheEquippedItems) {
    Start();
    game->IncCash(1000, SaveGame::OBJECTIVE_SOURCE);
    game->IncGem(3, SaveGame::OBJECTIVE_SOURCE);
    // Bike 4 must be bought before wheels 6, which belong to it. The three purchases cost 500 +
    // 200 cash and 3 gems, within the amounts above, and each one also equips its item.
    game->PurchaseItem(*bikes.FindByUid(4));
    game->PurchaseItem(*bikes.FindByUid(6));
    game->PurchaseItem(*bikes.FindByUid(14));
    struct Case {
        ShopPartType type;
        int parentId, position;
    };
    // For wheels, parentId is the bike's place in the catalogue, not its uid: 1 means bike 4 and 2
    // means bike 8. Place 9 does not exist and gives 0.
    const Case cases[] = {
        {ShopPartType::Bikes, -1, 1},  {ShopPartType::Wheels, 1, 1},  // bike 4 wears its second set
        {ShopPartType::Wheels, 0, 0},  {ShopPartType::Wheels, 2, 0},  // bike 8 has none recorded
        {ShopPartType::Wheels, 9, 0},  {ShopPartType::Helmets, -1, 1}, {ShopPartType::Pants, -1, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(game->GetItemPosition(c.type, c.parentId), c.position)
            << static_cast<int>(c.type) << " of " << c.parentId;
    }
}

}  // namespace
}  // namespace Vantoro::Save
