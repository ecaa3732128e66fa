/*
 * Checks how an inventory buys and equips catalogue items, keeps its two balances and raises
 * InventoryUpdate. A purchase passes the ownership, parent and price checks before it changes the
 * balances, the owned items and the slots; for a bike, the wheels follow. The fixture counts
 * events through a listener, so a test can tell a real change from a refused call. The last test
 * makes a few of the same calls with no bus.
 */
#include "save/save_inventory_vo.h"

#include <gtest/gtest.h>

#include <climits>

#include "core/events/event_manager.h"
#include "engine/scene/engine.h"
#include "test_settings.h"

namespace Vantoro::Save {
namespace {

using namespace Testing;

// Counts InventoryUpdate on a live bus.
class InventoryTest : public ::testing::Test {
protected:
    // SetInstance comes before Listen because Listen is static and is not told which bus to use.
    void SetUp() override {
        bus = engine.CreateObject("Root").AddComponent<Core::EventManager>();
        Core::EventManager::SetInstance(bus);
        bus->Init();
        Core::EventManager::Listen(Core::EnumedEvents::InventoryUpdate, this, [this] { ++updates; });
        inventory = StartingInventory();
    }
    // Clears the shared pointer while the engine holding the bus still exists, so later tests
    // cannot reach a destroyed bus.
    void TearDown() override { Core::EventManager::SetInstance(nullptr); }

    const ShopItemDataVO& ItemOf(int uid) const { return *catalogue.FindByUid(uid); }
    SaveInventoryVO StartingInventory() const {
        SaveInventoryVO fresh;
        catalogue.InitInvenory(fresh.slots.emplace(), fresh.items.emplace(), fresh.bikeWheels.emplace());
        return fresh;
    }

    Engine::Engine engine{{.headless = true}};
    Core::EventManager* bus = nullptr;
    int updates = 0;
    BikesSettings catalogue = TestCatalogue();
    SaveInventoryVO inventory;
};

TEST_F(InventoryTest, BuyingChecksOwnershipParentAndBothPricesInOrder) {
    struct Case {
        const char* what;
        int cash, gem, uid;
        ShopItemUnlockResult result;
        int cashLeft, gemLeft;
    };
    // The second number of a result is the amount missing, or the uid of the bike to buy first.
    // Bike 8 costs 500 cash and 5 gems: with 100 and 0 the answer is 400 cash, with 600 and 2 it
    // is 3 gems, and a refusal takes nothing. 500 − INT_MIN does not fit in an int, so the missing
    // amount stops at INT_MAX.
    const Case cases[] = {
        {"owned already: nothing charged", 1000, 0, 13, {ShopItemUnlockResultType::Success, 0}, 1000, 0},
        {"wheels of a bike not owned", 1000, 50, 6, {ShopItemUnlockResultType::ItemReuired, 4}, 1000, 50},
        {"cash short", 300, 0, 4, {ShopItemUnlockResultType::NoEnoughCash, 200}, 300, 0},
        {"cash is checked before gems", 100, 0, 8, {ShopItemUnlockResultType::NoEnoughCash, 400}, 100, 0},
        {"gems short with cash enough", 600, 2, 8, {ShopItemUnlockResultType::NotEnoughGems, 3}, 600, 2},
        {"both prices are taken", 600, 9, 8, {ShopItemUnlockResultType::Success, 0}, 100, 4},
        {"cash only", 250, 7, 14, {ShopItemUnlockResultType::Success, 0}, 50, 7},
        {"a negative balance caps what is missing", INT_MIN, 0, 4, {ShopItemUnlockResultType::NoEnoughCash, INT_MAX}, INT_MIN, 0},
        {"negative gems cap what is missing", 600, INT_MIN, 8, {ShopItemUnlockResultType::NotEnoughGems, INT_MAX}, 600, INT_MIN},
    };
    for (const Case& c : cases) {
        // Rebuilt so that a purchase in one case does not make the item owned in the next.
        inventory = StartingInventory();
        inventory.cash = c.cash;
        inventory.gem = c.gem;
        EXPECT_EQ(inventory.UnlockItem(ItemOf(c.uid)), c.result) << c.what;
        EXPECT_EQ(inventory.cash, c.cashLeft) << c.what;
        EXPECT_EQ(inventory.gem, c.gemLeft) << c.what;
        const bool bought = c.result.type == ShopItemUnlockResultType::Success;
        EXPECT_EQ(inventory.IsItemUnlocked(c.uid), bought) << c.what;
    }
}

TEST_F(InventoryTest, BuyingABikeBringsFitsAndEquipsItsFirstWheels) {
    inventory.cash = 700;
    ASSERT_EQ(inventory.UnlockItem(ItemOf(4)).type, ShopItemUnlockResultType::Success);
    EXPECT_EQ(inventory.cash, 200);
    EXPECT_TRUE(inventory.IsItemUnlocked(4));
    // The first set, 5, comes with the bike; set 6 still has to be bought.
    EXPECT_TRUE(inventory.IsItemUnlocked(5));
    EXPECT_FALSE(inventory.IsItemUnlocked(6));
    EXPECT_EQ(inventory.bikeWheels->at(4), 5);
    EXPECT_EQ(inventory.slots->at(ShopPartType::Bikes), 4);
    EXPECT_EQ(inventory.slots->at(ShopPartType::Wheels), 5);
    EXPECT_EQ(updates, 2);  // one for the equip, one for the purchase
}

TEST_F(InventoryTest, PricesOfZeroOrLessAreNoPriceAndNeverPayThePlayer) {
    // Item 14 is not owned at the start, so the purchase really reaches the prices. Subtracting
    // −50 would raise the balance from 10 to 60.
    ShopItemDataVO odd = ItemOf(14);
    odd.cash = -50;
    odd.gem = -5;
    inventory.cash = 10;
    inventory.gem = 1;
    EXPECT_EQ(inventory.UnlockItem(odd).type, ShopItemUnlockResultType::Success);
    EXPECT_EQ(inventory.cash, 10);
    EXPECT_EQ(inventory.gem, 1);
}

TEST_F(InventoryTest, EquippingNeedsAnOwnedItemNotAlreadyInItsSlot) {
    EXPECT_FALSE(inventory.EquipItem(ItemOf(14)));  // not owned
    EXPECT_FALSE(inventory.EquipItem(ItemOf(13)));  // already equipped
    EXPECT_EQ(updates, 0);
    inventory.Own(14);
    EXPECT_TRUE(inventory.EquipItem(ItemOf(14)));
    EXPECT_EQ(inventory.slots->at(ShopPartType::Helmets), 14);
    // Own raises no event itself, so the single update comes from the equip.
    EXPECT_EQ(updates, 1);
}

TEST_F(InventoryTest, WheelsAreRememberedPerBike) {
    inventory.Own(2);
    // bikeWheels maps a bike's uid to its fitted wheels. Set 2 is kept there under bike 0 while
    // buying bike 4 puts set 5 in the shared Wheels slot.
    ASSERT_TRUE(inventory.EquipItem(ItemOf(2)));
    EXPECT_EQ(inventory.bikeWheels->at(0), 2);
    inventory.cash = 500;
    ASSERT_EQ(inventory.UnlockItem(ItemOf(4)).type, ShopItemUnlockResultType::Success);
    EXPECT_EQ(inventory.slots->at(ShopPartType::Wheels), 5);

    ASSERT_TRUE(inventory.EquipItem(ItemOf(0)));  // back to the first bike: its own wheels return
    EXPECT_EQ(inventory.slots->at(ShopPartType::Wheels), 2);
}

// Bikes of the earliest version were carried over without wheels.
TEST_F(InventoryTest, ABikeOwnedWithoutWheelsRidesOnItsFirstSet) {
    // Own adds bike 8 alone, so equipping it has to pick set 9, own it and record it.
    inventory.Own(8);
    ASSERT_TRUE(inventory.EquipItem(ItemOf(8)));
    EXPECT_EQ(inventory.slots->at(ShopPartType::Wheels), 9);
    EXPECT_EQ(inventory.bikeWheels->at(8), 9);
    EXPECT_TRUE(inventory.IsItemUnlocked(9));
}

TEST_F(InventoryTest, CurrencyChangesAreRoundedThroughSinglePrecisionAndRaiseTheEvent) {
    inventory.IncCash(150);
    // Balances are not held at 0: taking one gem from none leaves −1.
    inventory.IncGem(-1);
    EXPECT_EQ(inventory.cash, 150);
    EXPECT_EQ(inventory.gem, -1);
    EXPECT_EQ(updates, 2);

    // A float has 24 significant bits, so just above 16777216 odd numbers lie halfway between two
    // floats and go to the one with the even significand: 16777217 down to 16777216, 16777219 up
    // to 16777220. 2147483647 becomes 2147483648 as a float, one past the int range, so it must be
    // capped on the way back.
    const std::pair<int, int> rounding[] = {
        {7, 7}, {-7, -7}, {16777217, 16777216}, {16777219, 16777220}, {2147483647, 2147483647}};
    for (auto [amount, rounded] : rounding) EXPECT_EQ(SaveInventoryVO::RoundedAmount(amount), rounded) << amount;

    // 2147483000 + 1000000 exceeds the int range, so the balance stops at its largest value.
    inventory.cash = 2147483000;
    inventory.IncCash(1000000);
    EXPECT_EQ(inventory.cash, 2147483647);
}

// Uses no fixture and relies on earlier tests having cleared the instance. This inventory also
// skips InitInvenory, so Own and IsItemUnlocked must work without starting items.
TEST(InventoryWithoutBus, ChangesWorkWhenNoBusExists) {
    SaveInventoryVO inventory;
    inventory.IncCash(5);
    inventory.Own(13);
    EXPECT_EQ(inventory.cash, 5);
    EXPECT_TRUE(inventory.IsItemUnlocked(13));
    EXPECT_FALSE(inventory.IsItemUnlocked(14));
}

}  // namespace
}  // namespace Vantoro::Save
