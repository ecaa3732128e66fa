#pragma once
// A small campaign and catalogue whose numbers the save tests can reason about.
#include "progression/bikes_settings.h"
#include "progression/levels_settings.h"

namespace Vantoro::Save::Testing {

using namespace Progression;

inline constexpr float FAST_LIMIT = 30.0f;  // BeatTime of every campaign level's objective 1
inline constexpr float BEST_LIMIT = 20.0f;  // BeatTime of every campaign level's objective 2
inline constexpr int FINISH_CASH = 100;
inline constexpr int FAST_CASH = 50;
inline constexpr int BEST_GEMS = 2;

inline LevelValues CampaignLevel(float fastReward = FAST_CASH) {
    LevelValues level;
    level.objectives = {{ObjectiveType::Finish, 0.0f, RewardType::Cash, FINISH_CASH},
                        {ObjectiveType::BeatTime, FAST_LIMIT, RewardType::Cash, fastReward},
                        {ObjectiveType::BeatTime, BEST_LIMIT, RewardType::Gem, BEST_GEMS}};
    return level;
}

inline ChallengeValues StarsChallenge(int stars) {
    ChallengeValues challenge;
    challenge.objectives = {{ObjectiveType::Finish, 0.0f, RewardType::Cash, 200},
                            {ObjectiveType::BeatTime, 40.0f, RewardType::Gem, 1}};
    challenge.condition = {ChallengeConditionType::Stars, stars};
    return challenge;
}

// Pack 0: three levels (level 2 leaves its fast reward to the default); pack 1: two levels.
// Challenges open at 5, 10 and 20 stars.
inline LevelsSettings TestCampaign() {
    return LevelsSettings({{"first", {CampaignLevel(), CampaignLevel(), CampaignLevel(0.0f)}},
                           {"second", {CampaignLevel(), CampaignLevel()}}},
                          {StarsChallenge(5), StarsChallenge(10), StarsChallenge(20)});
}

inline ShopItemDataVO Item(int uid, int cash = 0, int gem = 0) {
    ShopItemDataVO item;
    item.uid = uid;
    item.name = "item" + std::to_string(uid);
    item.cash = cash;
    item.gem = gem;
    return item;
}

inline BikeShopItemVO Bike(int uid, int cash, int gem, std::vector<ShopItemDataVO> wheels) {
    BikeShopItemVO bike;
    static_cast<ShopItemDataVO&>(bike) = Item(uid, cash, gem);
    bike.wheels = std::move(wheels);
    return bike;
}

// Bikes 0 (wheels 1, 2), 4 (wheels 5, 6), 8 (wheels 9); helmets 13, 14; body 22; pants 26.
inline BikesSettings TestCatalogue() {
    return BikesSettings({Bike(0, 0, 0, {Item(1), Item(2, 300)}), Bike(4, 500, 0, {Item(5), Item(6, 0, 3)}),
                          Bike(8, 500, 5, {Item(9)})},
                         {Item(13), Item(14, 200)}, {Item(22)}, {Item(26)});
}

}  // namespace Vantoro::Save::Testing
