/*
 * Feeds a two-pack campaign with two challenges through LevelsSettings::FromJson and checks the
 * parsed fields, range handling and the step from one level to the next. Packs of different sizes,
 * three levels and two, make a limit taken from the wrong pack show up. Separate tests spoil the
 * JSON to see it refused and check when an objective counts as met.
 */
#include "progression/levels_settings.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace Vantoro::Progression {
namespace {

using nlohmann::json;

// Shares its name with the Level namespace. Level::LevelLocation further down still resolves,
// because lookup of a name before :: ignores functions. The Finish objective leaves out
// "objective" on purpose: the document has to be accepted without it.
json Level(const std::string& title) {
    return {{"title", title},
            {"filePath", "Levels/Campaign/" + title},
            {"location", "Arctic"},
            {"objectives",
             {{{"objectiveType", "Finish"}, {"rewardType", "Cash"}, {"reward", 100}},
              {{"objectiveType", "BeatTime"}, {"objective", 42.5}, {"rewardType", "Gem"}, {"reward", 2}}}}};
}

// A challenge is a complete level record with a condition added, so it needs the level's fields as
// well.
json Challenge(int stars) {
    json challenge = Level("challenge" + std::to_string(stars));
    challenge["condition"] = {{"type", "Stars"}, {"value", stars}};
    return challenge;
}

// Two packs of sizes 3 and 2, two challenges.
json SmallCampaign() {
    return {{"packs",
             {{{"name", "A"}, {"levels", {Level("a0"), Level("a1"), Level("a2")}}},
              {{"name", "B"}, {"levels", {Level("b0"), Level("b1")}}}}},
            {"challenges", {Challenge(5), Challenge(10)}}};
}

class LevelsSettingsTest : public ::testing::Test {
protected:
    // Parsed anew for each test; value() throws if the campaign is refused, which fails the test
    // before its body runs.
    LevelsSettings settings = LevelsSettings::FromJson(SmallCampaign()).value();
};

TEST_F(LevelsSettingsTest, ReadsEveryFieldOfTheRecords) {
    // The second level of the second pack, so a reader that returned the first record would be
    // noticed.
    const LevelValues* level = settings.GetLevel(1, 1);
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->title, "b1");
    EXPECT_EQ(level->filePath, "Levels/Campaign/b1");
    EXPECT_EQ(level->location, Level::LevelLocation::Arctic);
    // Stops the test on a wrong size, since the objectives are indexed below.
    ASSERT_EQ(level->objectives.size(), 2u);
    EXPECT_EQ(level->objectives[0].objectiveType, ObjectiveType::Finish);
    EXPECT_EQ(level->objectives[0].reward, 100.0f);
    EXPECT_EQ(level->objectives[1].objectiveType, ObjectiveType::BeatTime);
    EXPECT_EQ(level->objectives[1].objective, 42.5f);
    EXPECT_EQ(level->objectives[1].rewardType, RewardType::Gem);
    EXPECT_EQ(settings.packs()[0].name, "A");

    const ChallengeValues* challenge = settings.GetChallenge(1);
    ASSERT_NE(challenge, nullptr);
    EXPECT_EQ(challenge->condition.type, ChallengeConditionType::Stars);
    EXPECT_EQ(challenge->condition.value, 10);
}

TEST_F(LevelsSettingsTest, LookupsOutOfRangeGiveNone) {
    // Pairs of pack and level. Index 3 is one past pack 0 and index 2 one past pack 1, though 2
    // would be valid in pack 0. The last pair is past the final pack.
    const std::pair<int, int> missing[] = {{-1, 0}, {0, -1}, {0, 3}, {1, 2}, {2, 0}};
    for (auto [pack, id] : missing) EXPECT_EQ(settings.GetLevel(pack, id), nullptr) << pack << "," << id;
    EXPECT_EQ(settings.GetChallenge(-1), nullptr);
    EXPECT_EQ(settings.GetChallenge(2), nullptr);
}

// The end of the campaign is reported by returning the address passed in, so a caller has to
// compare the two to notice it.
TEST_F(LevelsSettingsTest, NextLevelRunsThroughPacksAndStopsAtTheEnd) {
    struct Case {
        LevelAddress from, next;
    };
    const Case cases[] = {
        {{0, 0}, {0, 1}},
        {{0, 2}, {1, 0}},  // after a pack's last level: the next pack
        {{1, 0}, {1, 1}},
        {{1, 1}, {1, 1}},  // the campaign's last level comes back
    };
    for (const Case& c : cases) {
        EXPECT_EQ(settings.GetNextLevelAndPack(c.from.packId, c.from.levelId), c.next)
            << c.from.packId << "," << c.from.levelId;
    }
}

// Unlike the lookup above, this one marks the end clearly: both indices become -1 and the type
// Unknown.
TEST_F(LevelsSettingsTest, CalcNextLevelMovesTheHandOverAndEndsTheCampaign) {
    struct Case {
        int pack, level;
        int nextPack, nextLevel;
        LevelType type;
    };
    const Case cases[] = {
        {0, 1, 0, 2, LevelType::Campaign},
        {0, 2, 1, 0, LevelType::Campaign},
        {1, 1, -1, -1, LevelType::Unknown},
    };
    for (const Case& c : cases) {
        // Copies of the row's values, because the call changes its arguments in place.
        int pack = c.pack, level = c.level;
        // Starts as Campaign in each case, so the Unknown in the last row can only come from the
        // call.
        LevelType type = LevelType::Campaign;
        settings.CalcNextLevel(pack, level, type);
        EXPECT_EQ(pack, c.nextPack) << c.pack << "," << c.level;
        EXPECT_EQ(level, c.nextLevel) << c.pack << "," << c.level;
        EXPECT_EQ(type, c.type) << c.pack << "," << c.level;
    }
}

TEST(LevelsSettingsFromJson, RejectsDocumentsThatAreNotSettings) {
    struct Case {
        const char* what;
        std::function<void(json&)> spoil;
    };
    // Each case damages one spot, some of them deep inside a single level, and the whole document
    // must be refused. Unknown names for an objective or a location are errors too and do not fall
    // back to a default.
    const Case cases[] = {
        {"no packs", [](json& d) { d.erase("packs"); }},
        {"no challenges", [](json& d) { d.erase("challenges"); }},
        {"level without title", [](json& d) { d["packs"][0]["levels"][0].erase("title"); }},
        {"unknown objective type", [](json& d) { d["packs"][0]["levels"][0]["objectives"][0]["objectiveType"] = "Fly"; }},
        {"unknown location", [](json& d) { d["packs"][1]["levels"][0]["location"] = "Moon"; }},
        {"reward as text", [](json& d) { d["packs"][0]["levels"][1]["objectives"][0]["reward"] = "lots"; }},
        {"challenge without condition", [](json& d) { d["challenges"][0].erase("condition"); }},
        {"not an object", [](json& d) { d = json::array(); }},
    };
    for (const Case& c : cases) {
        // Built anew for each case, so that damage from one does not hide whether the next is
        // detected.
        json document = SmallCampaign();
        c.spoil(document);
        EXPECT_FALSE(LevelsSettings::FromJson(document).has_value()) << c.what;
    }
}

// Equalling the time is not enough: with a limit of 30, a run of 30.0 fails and 29.999 passes.
// Finish ignores the number, so 500 seconds still meet it.
TEST(LevelObjectiveTest, BeatTimeNeedsAStrictlyFasterRun) {
    const LevelObjective beat{ObjectiveType::BeatTime, 30.0f, RewardType::Cash, 0.0f};
    const LevelObjective finish{ObjectiveType::Finish, 30.0f, RewardType::Cash, 0.0f};
    EXPECT_FALSE(beat.IsMetBy(30.0f));
    EXPECT_TRUE(beat.IsMetBy(29.999f));
    EXPECT_FALSE(beat.IsMetBy(30.5f));
    EXPECT_TRUE(finish.IsMetBy(500.0f));
}

}  // namespace
}  // namespace Vantoro::Progression
