/*
 * Builds a small shop catalogue as JSON, reads it through BikesSettings::FromJson and checks
 * lookups by uid and by position, the starting inventory and the numbering of new items. Most
 * tests share the fixture's parsed catalogue. Those about repeated uids or malformed input spoil a
 * copy of the JSON before parsing, so the expected uids and counts depend on the contents of
 * SmallCatalogue.
 */
#include "progression/bikes_settings.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace Vantoro::Progression {
namespace {

using nlohmann::json;

json Item(int uid, const std::string& name, int cash = 0, int gem = 0) {
    return {{"uid", uid}, {"name", name}, {"cash", cash}, {"gem", gem}};
}

// Two bikes (uids 10, 20) with wheels (11, 12 / 21), two helmets, one body, one pants.
json SmallCatalogue() {
    json first = Item(10, "first", 0);
    // Wheels are nested in their bike and carry no reference to it. The parent uid has to be
    // worked out from this nesting while reading.
    first["wheels"] = {Item(11, "first wheels"), Item(12, "first fancy", 300)};
    json second = Item(20, "second", 1000);
    second["wheels"] = {Item(21, "second wheels")};
    return {{"bikes", {first, second}},
            {"helmets", {Item(30, "helmet"), Item(31, "helmet plus", 0, 5)}},
            {"bodies", {Item(40, "body")}},
            {"pants", {Item(50, "pants")}}};
}

class BikesSettingsTest : public ::testing::Test {
protected:
    // Parsed anew for each test, so items numbered in one test do not change the count in another.
    // value() throws if the catalogue is refused.
    BikesSettings settings = BikesSettings::FromJson(SmallCatalogue()).value();
};

TEST_F(BikesSettingsTest, CheckingUidsCountsItemsAndSetsTypesAndParents) {
    // Wheels count as items of their own: 2 bikes, 3 wheels, 2 helmets, 1 body and 1 pants.
    EXPECT_EQ(settings.totalCount(), 9);
    EXPECT_TRUE(settings.duplicateUids().empty());
    struct Case {
        int uid;
        ShopPartType type;
        int parentUid;
    };
    // The parent is given as the bike's uid, so wheels 12 belong to 10 and wheels 21 to 20.
    // Anything that is not a wheel has -1.
    const Case cases[] = {{10, ShopPartType::Bikes, -1},   {12, ShopPartType::Wheels, 10},
                          {21, ShopPartType::Wheels, 20},  {31, ShopPartType::Helmets, -1},
                          {40, ShopPartType::Bodies, -1},  {50, ShopPartType::Pants, -1}};
    for (const Case& c : cases) {
        const ShopItemDataVO* item = settings.FindByUid(c.uid);
        ASSERT_NE(item, nullptr) << c.uid;
        EXPECT_EQ(item->uid, c.uid);
        EXPECT_EQ(item->type, c.type) << c.uid;
        EXPECT_EQ(item->parentUid, c.parentUid) << c.uid;
    }
    EXPECT_EQ(settings.FindByUid(99), nullptr);
}

TEST_F(BikesSettingsTest, ItemsAreAddressedByTypePositionAndBikePosition) {
    struct Case {
        ShopPartType type;
        int position, parentId, uid;
    };
    // Here the parent is the bike's position, not its uid: wheels at position 1 of bike 0 are uid
    // 12, and position 0 of bike 1 is uid 21.
    const Case cases[] = {{ShopPartType::Bikes, 1, -1, 20},  {ShopPartType::Wheels, 1, 0, 12},
                          {ShopPartType::Wheels, 0, 1, 21},  {ShopPartType::Helmets, 1, -1, 31},
                          {ShopPartType::Pants, 0, -1, 50}};
    for (const Case& c : cases) {
        const ShopItemDataVO* item = settings.GetItemData(c.type, c.position, c.parentId);
        ASSERT_NE(item, nullptr) << c.uid;
        EXPECT_EQ(item->uid, c.uid);
        // The reverse lookup has to lead back to the same position.
        EXPECT_EQ(settings.GetPosition(c.type, c.uid, c.parentId), c.position) << c.uid;
    }
}

TEST_F(BikesSettingsTest, UnknownPlacesGiveNoItemAndPositionZero) {
    EXPECT_EQ(settings.GetItemData(ShopPartType::Bikes, 2), nullptr);
    EXPECT_EQ(settings.GetItemData(ShopPartType::Wheels, 0, 5), nullptr);
    EXPECT_EQ(settings.GetItemData(ShopPartType::Wheels, 0, -1), nullptr);
    EXPECT_EQ(settings.GetItemData(ShopPartType::Helmets, -1), nullptr);
    // Zero is also the position of the first item, so callers cannot tell an unknown uid from the
    // first one by this result.
    EXPECT_EQ(settings.GetPosition(ShopPartType::Helmets, 99), 0);
    EXPECT_EQ(settings.GetPosition(ShopPartType::Wheels, 21, 0), 0);  // another bike's wheels
}

TEST_F(BikesSettingsTest, StartingInventoryOwnsAndEquipsTheFirstOfEverything) {
    // The three maps start out filled to show that old contents are replaced, not merged. Helmet
    // 31 gives way to 30, and the wheels entry of bike 20 disappears.
    ShopSlots slots{{ShopPartType::Helmets, 31}};
    UidMap items{{31, 1}};
    UidMap bikeWheels{{20, 21}};
    settings.InitInvenory(slots, items, bikeWheels);
    EXPECT_EQ(slots, (ShopSlots{{ShopPartType::Bikes, 10}, {ShopPartType::Wheels, 11}, {ShopPartType::Helmets, 30},
                                {ShopPartType::Bodies, 40}, {ShopPartType::Pants, 50}}));
    EXPECT_EQ(items, (UidMap{{10, 1}, {11, 1}, {30, 1}, {40, 1}, {50, 1}}));
    // Maps a bike's uid to the uid of its wheels, and only the bike that is handed out gets an
    // entry.
    EXPECT_EQ(bikeWheels, (UidMap{{10, 11}}));
}

TEST_F(BikesSettingsTest, ValidateItemHandsOutTheNextUidOnlyToItemsWithoutOne) {
    ShopItemDataVO fresh, another, assigned;
    assigned.uid = 7;
    settings.ValidateItem(fresh);
    settings.ValidateItem(another);
    settings.ValidateItem(assigned);
    // The new uid is the item count before the call: 9, then 10 once the first item is counted.
    // The item that already has uid 7 is left alone and not counted, so the total ends at 11.
    EXPECT_EQ(fresh.uid, 9);
    EXPECT_EQ(another.uid, 10);
    EXPECT_EQ(assigned.uid, 7);
    EXPECT_EQ(settings.totalCount(), 11);
}

TEST(BikesSettingsUids, RepeatedUidsAreCollectedAndTheFirstKeepsTheUid) {
    json catalogue = SmallCatalogue();
    // Helmets are read before pants, so the helmet keeps uid 31 and the pants are the repeat. Both
    // still count, which gives ten items.
    catalogue["pants"].push_back(Item(31, "pants reusing a helmet uid"));
    const BikesSettings settings = BikesSettings::FromJson(catalogue).value();
    EXPECT_EQ(settings.duplicateUids(), std::vector<int>{31});
    EXPECT_EQ(settings.FindByUid(31)->type, ShopPartType::Helmets);
    EXPECT_EQ(settings.totalCount(), 10);
}

TEST(BikesSettingsUids, AnEmptyCatalogueGivesAnEmptyStartingInventory) {
    // Default construction gives a catalogue without items; filling the inventory from it must
    // cope with having no first item of any type.
    const BikesSettings settings;
    ShopSlots slots;
    UidMap items, bikeWheels;
    settings.InitInvenory(slots, items, bikeWheels);
    EXPECT_TRUE(slots.empty());
    EXPECT_TRUE(items.empty());
}

TEST(BikesSettingsFromJson, RejectsDocumentsThatAreNotACatalogue) {
    // Each entry breaks one thing: a missing section, a bike without wheels, an item without a
    // name, a price given as text. One bad item is enough to refuse the whole document.
    const std::function<void(json&)> spoilers[] = {
        [](json& d) { d.erase("helmets"); },
        [](json& d) { d["bikes"][0].erase("wheels"); },
        [](json& d) { d["bodies"][0].erase("name"); },
        [](json& d) { d["pants"][0]["cash"] = "free"; },
    };
    for (std::size_t i = 0; i < std::size(spoilers); ++i) {
        json document = SmallCatalogue();
        spoilers[i](document);
        EXPECT_FALSE(BikesSettings::FromJson(document).has_value()) << "case " << i;
    }
}

}  // namespace
}  // namespace Vantoro::Progression
