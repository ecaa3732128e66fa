/*
 * Pins down the text form of a save record and how far reading may depart from it. One sample
 * record is written and compared character by character, and then several records must come back
 * equal after a write and a read. Hand-written texts cover the rest: unknown keys, missing keys
 * and null numbers are tolerated, while a wrong type, an out-of-range number or an unknown name
 * rejects the whole text. Read signals rejection by an empty optional together with a message in
 * error.
 */
#include "save/save_game_json.h"

#include <gtest/gtest.h>

namespace Vantoro::Save {
namespace {

using Progression::RewardType;
using Progression::ShopPartType;

// Covers the shapes the writer has to tell apart: a filled level and a default one, an empty pack,
// an empty challenge list, and bikeWheels left unset so that it is written as null and not as an
// empty object.
SaveGameDataVO SampleRecord() {
    SaveGameDataVO data;
    // 12.3 has no exact float form. The expected text shows 12.3, so the writer must not widen the
    // value to double and print something like 12.300000190734863.
    SaveLevelDataVO finished{3, 12.3f, std::vector<SaveObjectiveDataVO>{{true, RewardType::Cash, 0.0f}}};
    data.packs = std::vector<SaveGameDataVO::Pack>{{finished, SaveLevelDataVO{}}, {}};
    data.challenges = std::vector<SaveLevelDataVO>{};
    SaveInventoryVO inventory;
    inventory.cash = 250;
    inventory.gem = 3;
    inventory.legacyStars = 12;
    inventory.slots = Progression::ShopSlots{{ShopPartType::Bikes, 4}, {ShopPartType::Pants, 26}};
    inventory.items = Progression::UidMap{{4, 1}, {26, 1}};
    data.inventory = inventory;
    return data;
}

TEST(SaveGameJsonTest, WritesTheDocumentedForm) {
    // Key order, indentation and line breaks all count in this comparison. Reward types are
    // written as numbers but slots under their part names. Items are ordered by number, so "4"
    // precedes "26", although as text it would follow.
    const char* expected = R"({
  "packs": [
    [
      {
        "star": 3,
        "bestTime": 12.3,
        "objectives": [
          {
            "complete": true,
            "rewardType": 0,
            "reward": 0.0
          }
        ]
      },
      {
        "star": -1,
        "bestTime": 0.0,
        "objectives": null
      }
    ],
    []
  ],
  "challenges": [],
  "inventory": {
    "cash": 250,
    "gem": 3,
    "legacyStars": 12,
    "slots": {
      "Bikes": 4,
      "Pants": 26
    },
    "items": {
      "4": 1,
      "26": 1
    },
    "bikeWheels": null
  }
})";
    EXPECT_EQ(SaveGameJson::Write(SampleRecord()), expected);
}

TEST(SaveGameJsonTest, AbsentListsAndRecordsAreNull) {
    EXPECT_EQ(SaveGameJson::Write(SaveGameDataVO{}), "{\n  \"packs\": null,\n  \"challenges\": null,\n  \"inventory\": null\n}");
}

TEST(SaveGameJsonTest, ReadsBackWhatItWrites) {
    std::string error;
    // The record with nothing set checks that null reads back as absent, and not as an empty list
    // or a default inventory.
    for (const SaveGameDataVO& record : {SampleRecord(), SaveGameDataVO{}, SaveGameDataVO::NewRecord()}) {
        const std::optional<SaveGameDataVO> read = SaveGameJson::Read(SaveGameJson::Write(record), error);
        ASSERT_TRUE(read.has_value()) << error;
        EXPECT_EQ(*read, record);
    }
}

TEST(SaveGameJsonTest, ReadingIgnoresUnknownKeysAndKeepsDefaultsForMissingOnes) {
    std::string error;
    // The level object omits star and objectives, and the second level is null as a whole, so both
    // must fall back to defaults. The whole number 7 is accepted for a float, and the slot key "1"
    // is a part type given by number instead of by name.
    const auto read = SaveGameJson::Read(R"({"packs": [[{"bestTime": 7, "extra": {"deep": [1]}}, null]],
        "inventory": {"cash": 5, "slots": {"Helmets": 13, "1": 2}, "items": {"13": 1}},
        "future": "field"})", error);
    ASSERT_TRUE(read.has_value()) << error;
    const SaveLevelDataVO& first = (*read->packs)[0][0];
    EXPECT_EQ(first.star, -1);
    EXPECT_EQ(first.bestTime, 7.0f);
    EXPECT_FALSE(first.objectives.has_value());
    EXPECT_EQ((*read->packs)[0][1], SaveLevelDataVO{});
    EXPECT_FALSE(read->challenges.has_value());
    EXPECT_EQ(read->inventory->cash, 5);
    // Key "1" has become Wheels, next to Helmets, which was given by name.
    EXPECT_EQ(read->inventory->slots, (Progression::ShopSlots{{ShopPartType::Wheels, 2}, {ShopPartType::Helmets, 13}}));
    EXPECT_FALSE(read->inventory->bikeWheels.has_value());
}

TEST(SaveGameJsonTest, RejectsTextThatIsNotASaveRecord) {
    // One bad value deep inside is enough to lose the whole record: nothing is rounded, clamped or
    // converted to fit. So 1.5 is no star count, 1 is no boolean, 7 is no reward type, and "x1" is
    // no uid.
    const char* cases[] = {
        "",
        "{\"packs\": [[{\"star\": 1}]",            // cut short
        "not json at all",
        "[]",                                      // not an object
        "null",
        R"({"packs": {"0": []}})",                 // packs is not a list
        R"({"packs": [[{"star": "three"}]]})",
        R"({"packs": [[{"star": 1.5}]]})",
        R"({"packs": [[{"star": 3000000000}]]})",  // beyond Int32
        R"({"packs": [[{"bestTime": 1e40}]]})",    // beyond Single
        R"({"packs": [[{"objectives": [{"complete": 1}]}]]})",
        R"({"packs": [[{"objectives": [{"rewardType": 7}]}]]})",
        R"({"inventory": {"slots": {"Hats": 1}}})",
        R"({"inventory": {"items": {"x1": 1}}})",
        R"({"inventory": {"items": {"1": "owned"}}})",
        R"({"inventory": 5})",
    };
    for (const char* text : cases) {
        // A new string for each text, so a message left by an earlier case cannot satisfy the
        // check for a non-empty error.
        std::string error;
        EXPECT_FALSE(SaveGameJson::Read(text, error).has_value()) << text;
        EXPECT_FALSE(error.empty()) << text;
    }
}

// Saves written before non-finite numbers were caught hold null where the number was: the rest of
// the record must survive it.
TEST(SaveGameJsonTest, ANullNumberKeepsItsDefaultAndTheRestOfTheRecord) {
    struct Case {
        const char* text;
        SaveLevelDataVO level;
        int cash;
    };
    // Each case puts null in a different number and expects the default in its place: -1 for star
    // and 0 for bestTime, reward and cash. In the first case star 2 and cash 1234 must come
    // through although bestTime is null.
    const Case cases[] = {
        {R"({"packs": [[{"star": 2, "bestTime": null}]], "inventory": {"cash": 1234}})", {2, 0.0f, std::nullopt}, 1234},
        {R"({"packs": [[{"star": null, "bestTime": 9.5}]], "inventory": {"cash": 1234}})", {-1, 9.5f, std::nullopt}, 1234},
        {R"({"packs": [[{"star": 1, "bestTime": 3.0, "objectives": [{"complete": true, "reward": null}]}]],
            "inventory": {"cash": 7}})",
         {1, 3.0f, std::vector<SaveObjectiveDataVO>{{true, RewardType::Cash, 0.0f}}}, 7},
        {R"({"packs": [[{"star": 1, "bestTime": 3.0}]], "inventory": {"cash": null}})", {1, 3.0f, std::nullopt}, 0},
    };
    for (const Case& c : cases) {
        std::string error;
        const std::optional<SaveGameDataVO> read = SaveGameJson::Read(c.text, error);
        ASSERT_TRUE(read.has_value()) << c.text << ": " << error;
        EXPECT_EQ((*read->packs)[0][0], c.level) << c.text;
        EXPECT_EQ(read->inventory->cash, c.cash) << c.text;
    }
}

}  // namespace
}  // namespace Vantoro::Save
