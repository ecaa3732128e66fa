// The two settings assets the game ships: their shape, and that the campaign they describe can
// actually be played through and pays for the shop.
#include <set>

#include <gtest/gtest.h>

#include "engine/assets/asset_store.h"
#include "progression/bikes_settings.h"
#include "progression/levels_settings.h"

namespace Vantoro::Progression {
namespace {

class ShippedSettingsTest : public ::testing::Test {
protected:
    // GoogleTest calls this once, before it constructs the first fixture object, so the asset root
    // is already set when the member initializers below call Instance().
    static void SetUpTestSuite() { Engine::AssetStore::SetRoots({VANTORO_TEST_ASSETS_DIR}); }

    const LevelsSettings& levels = LevelsSettings::Instance();
    const BikesSettings& bikes = BikesSettings::Instance();

    // Campaign levels come first, pack by pack, then the challenges. The pointers lead into the
    // settings' own lists, so they hold as long as those lists are unchanged. A challenge is seen
    // here through its LevelValues part, without its opening condition.
    std::vector<const LevelValues*> AllLevels() const {
        std::vector<const LevelValues*> all;
        for (const LevelPack& pack : levels.packs())
            for (const LevelValues& level : pack.levels) all.push_back(&level);
        for (const ChallengeValues& challenge : levels.challenges()) all.push_back(&challenge);
        return all;
    }

    // A bike is followed by its own wheels, because wheels are stored inside the bike and a loop
    // over the top-level lists alone would miss them.
    std::vector<const ShopItemDataVO*> AllItems() const {
        std::vector<const ShopItemDataVO*> all;
        for (const BikeShopItemVO& bike : bikes.bikes()) {
            all.push_back(&bike);
            for (const ShopItemDataVO& wheels : bike.wheels) all.push_back(&wheels);
        }
        for (const auto* list : {&bikes.helmets(), &bikes.bodies(), &bikes.pants()})
            for (const ShopItemDataVO& item : *list) all.push_back(&item);
        return all;
    }
};

TEST_F(ShippedSettingsTest, CampaignHasThreePacksOfTenAndSixChallenges) {
    ASSERT_EQ(levels.packs().size(), 3u);
    for (const LevelPack& pack : levels.packs()) EXPECT_EQ(pack.levels.size(), 10u) << pack.name;
    EXPECT_EQ(levels.challenges().size(), 6u);
}

TEST_F(ShippedSettingsTest, EveryLevelCanBeFinishedAndHasSensibleTimeLimits) {
    std::set<std::string> paths;
    for (const LevelValues* level : AllLevels()) {
        // insert().second is false when the path is already in the set. Campaign levels and
        // challenges share one set, so a challenge that reuses a campaign level's file fails too.
        EXPECT_TRUE(paths.insert(level->filePath).second) << "repeated " << level->filePath;
        // An empty list has to end the test here, since the next line reads element 0.
        ASSERT_FALSE(level->objectives.empty()) << level->title;
        EXPECT_EQ(level->objectives[0].objectiveType, ObjectiveType::Finish) << level->title;
        for (const LevelObjective& objective : level->objectives) {
            if (objective.objectiveType == ObjectiveType::BeatTime) {
                EXPECT_GT(objective.objective, 0.0f) << level->title;
            }
        }
    }
}

// A non-positive reward is looked up at the same index of the default list, so no list may be longer.
TEST_F(ShippedSettingsTest, NoObjectiveListIsLongerThanItsDefault) {
    // The first campaign level and the first challenge supply the two default lists. If a default
    // has three objectives, a fourth one elsewhere would sit at index 3, where there is no default
    // reward to look up.
    const std::size_t campaignDefault = levels.GetLevel(0, 0)->objectives.size();
    const std::size_t challengeDefault = levels.GetChallenge(0)->objectives.size();
    for (const LevelPack& pack : levels.packs())
        for (const LevelValues& level : pack.levels) EXPECT_LE(level.objectives.size(), campaignDefault) << level.title;
    for (const ChallengeValues& challenge : levels.challenges())
        EXPECT_LE(challenge.objectives.size(), challengeDefault) << challenge.title;
}

TEST_F(ShippedSettingsTest, ChallengesOpenOneAfterAnotherWithinTheCampaignsStars) {
    int campaignStars = 0;
    // One star is counted per objective, so ten levels of three objectives would add 30. Challenge
    // stars stay out of the sum, because a challenge has to be reachable from campaign play alone.
    for (const LevelPack& pack : levels.packs())
        for (const LevelValues& level : pack.levels) campaignStars += static_cast<int>(level.objectives.size());
    int previous = 0;
    for (const ChallengeValues& challenge : levels.challenges()) {
        EXPECT_EQ(challenge.condition.type, ChallengeConditionType::Stars) << challenge.title;
        // The comparison is strict and starts from 0, so thresholds of 5, 10, 10 would fail at the
        // third challenge, and a first threshold of 0 would fail at once.
        EXPECT_GT(challenge.condition.value, previous) << challenge.title;
        EXPECT_LE(challenge.condition.value, campaignStars) << challenge.title;
        previous = challenge.condition.value;
    }
}

TEST_F(ShippedSettingsTest, CatalogueHasTheFourBikesInShopOrderWithTheirWheels) {
    const char* names[] = {"DirtBike", "ElectroBike", "TrialBike", "BmxBike"};
    // The sizes must match before the loop, which indexes the catalogue by position in names.
    ASSERT_EQ(bikes.bikes().size(), std::size(names));
    for (std::size_t i = 0; i < std::size(names); ++i) {
        EXPECT_EQ(bikes.bikes()[i].name, names[i]);
        EXPECT_GE(bikes.bikes()[i].wheels.size(), 2u) << names[i];
        EXPECT_LE(bikes.bikes()[i].wheels.size(), 3u) << names[i];
    }
    EXPECT_FALSE(bikes.helmets().empty());
    EXPECT_FALSE(bikes.bodies().empty());
    EXPECT_FALSE(bikes.pants().empty());
    EXPECT_TRUE(bikes.duplicateUids().empty());
}

TEST_F(ShippedSettingsTest, ItemsOfTheEarliestVersionExistUnderTheirUids) {
    for (int uid : {4, 8}) {
        ASSERT_NE(bikes.FindByUid(uid), nullptr) << uid;
        EXPECT_EQ(bikes.FindByUid(uid)->type, ShopPartType::Bikes) << uid;
    }
    for (int uid : {13, 14, 15, 18, 19, 20, 21, 37}) {
        ASSERT_NE(bikes.FindByUid(uid), nullptr) << uid;
        EXPECT_EQ(bikes.FindByUid(uid)->type, ShopPartType::Helmets) << uid;
    }
}

TEST_F(ShippedSettingsTest, StartingItemsAreFreeAndEveryPriceCanBeEarned) {
    int cash = 0, gems = 0;
    for (const LevelValues* level : AllLevels()) {
        // A reward that is not cash counts as gems. Each reward is cut to a whole number before it
        // is added, so 99.9 would count as 99.
        for (const LevelObjective& objective : level->objectives) {
            (objective.rewardType == RewardType::Cash ? cash : gems) += static_cast<int>(objective.reward);
        }
    }
    ShopSlots slots;
    UidMap owned, bikeWheels;
    bikes.InitInvenory(slots, owned, bikeWheels);
    EXPECT_EQ(slots.size(), 5u);
    // A price of zero or below counts as free, so a starting item may carry a negative price but
    // no positive one in either currency.
    for (const auto& [uid, flag] : owned) {
        EXPECT_LE(bikes.FindByUid(uid)->cash, 0) << uid;
        EXPECT_LE(bikes.FindByUid(uid)->gem, 0) << uid;
    }
    // Each price is held against the whole income by itself, not against what is left after other
    // purchases: with 1000 cash to earn, two items at 600 both pass.
    for (const ShopItemDataVO* item : AllItems()) {
        EXPECT_LE(item->cash, cash) << item->name;
        EXPECT_LE(item->gem, gems) << item->name;
    }
}

}  // namespace
}  // namespace Vantoro::Progression
