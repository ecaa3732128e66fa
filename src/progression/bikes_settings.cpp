/*
 * Loads the shop catalogue from JSON and answers lookups by position or by uid. The constructor
 * takes the four lists, and CheckUids() then stamps types and parents on the items and fills
 * places_, the index from uid to type, position and bike position. FindByUid() resolves through
 * that index and GetItemData(), while InitInvenory() relies on the stamped types to fill the
 * starting slots.
 */
#include "progression/bikes_settings.h"

#include <nlohmann/json.hpp>

#include "engine/assets/asset_store.h"
#include "engine/platform/log.h"

namespace Vantoro::Progression {
namespace {

using nlohmann::json;

// Only the name is required here: at() throws when it is absent, whereas value() falls back to its
// default, which makes a missing uid -1. A present value of the wrong type still throws, and
// FromJson() catches it.
void ReadItem(const json& record, ShopItemDataVO& item) {
    item.uid = record.value("uid", -1);
    item.name = record.at("name").get<std::string>();
    item.desc = record.value("desc", std::string{});
    item.cash = record.value("cash", 0);
    item.gem = record.value("gem", 0);
    item.icon = record.value("icon", std::string{});
}

std::vector<ShopItemDataVO> ReadItems(const json& list) {
    std::vector<ShopItemDataVO> items;
    for (const json& record : list) ReadItem(record, items.emplace_back());
    return items;
}

std::vector<BikeShopItemVO> ReadBikes(const json& list) {
    std::vector<BikeShopItemVO> bikes;
    for (const json& record : list) {
        BikeShopItemVO& bike = bikes.emplace_back();
        ReadItem(record, bike);
        bike.wheels = ReadItems(record.at("wheels"));
    }
    return bikes;
}

// A result of 0 is also the position of the first item, so it does not prove that the uid is in
// the list.
template <typename Item>
int PositionOf(const std::vector<Item>& list, int uid) {
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (list[i].uid == uid) return static_cast<int>(i);
    }
    return 0;
}

// Bikes go through the same check as other items, their pointer converting to the base type. The
// result points into the list and is valid only as long as that element stays in place.
template <typename Item>
const ShopItemDataVO* ItemAt(const std::vector<Item>& list, int position) {
    if (position < 0 || position >= static_cast<int>(list.size())) return nullptr;
    return &list[position];
}

void SetTypes(std::vector<ShopItemDataVO>& list, ShopPartType type, int parentUid = -1) {
    for (ShopItemDataVO& item : list) {
        item.type = type;
        item.parentUid = parentUid;
    }
}

// Relies on item->type having been set by CheckUids(), since the type picks the slot. A null item
// is logged and leaves both maps as they were.
void OwnAndEquip(const ShopItemDataVO* item, ShopSlots& slots, UidMap& items) {
    if (!item) {
        Engine::Log::Error("BikesSettings::InitInvenory", "the catalogue has no item to start with");
        return;
    }
    items[item->uid] = 1;
    slots[item->type] = item->uid;
}

BikesSettings LoadInstance() {
    std::optional<json> document = Engine::AssetStore::LoadJson(BikesSettings::ASSET_PATH);
    if (!document) {
        Engine::Log::Error("BikesSettings::Instance", "asset '{}' could not be loaded", BikesSettings::ASSET_PATH);
        return {};
    }
    return BikesSettings::FromJson(*document).value_or(BikesSettings{});
}

}  // namespace

BikesSettings::BikesSettings(std::vector<BikeShopItemVO> bikes, std::vector<ShopItemDataVO> helmets,
                             std::vector<ShopItemDataVO> bodies, std::vector<ShopItemDataVO> pants)
    : bikes_(std::move(bikes)), helmets_(std::move(helmets)), bodies_(std::move(bodies)), pants_(std::move(pants)) {
    CheckUids();
}

const BikesSettings& BikesSettings::Instance() {
    // Initialised once, even when several threads make the first call together. An empty catalogue
    // from a failed load is kept too and not retried.
    static const BikesSettings instance = LoadInstance();
    return instance;
}

std::optional<BikesSettings> BikesSettings::FromJson(const json& document) {
    try {
        return BikesSettings(ReadBikes(document.at("bikes")), ReadItems(document.at("helmets")),
                             ReadItems(document.at("bodies")), ReadItems(document.at("pants")));
    } catch (const std::exception& e) {
        Engine::Log::Error("BikesSettings::FromJson", "{}", e.what());
        return std::nullopt;
    }
}

const ShopItemDataVO* BikesSettings::GetItemData(ShopPartType type, int position, int parentId) const {
    if (type == ShopPartType::Bikes) return ItemAt(bikes_, position);
    const std::vector<ShopItemDataVO>* list = ListOf(type, parentId);
    return list ? ItemAt(*list, position) : nullptr;
}

int BikesSettings::GetPosition(ShopPartType type, int uid, int parentId) const {
    if (type == ShopPartType::Bikes) return PositionOf(bikes_, uid);
    const std::vector<ShopItemDataVO>* list = ListOf(type, parentId);
    return list ? PositionOf(*list, uid) : 0;
}

const ShopItemDataVO* BikesSettings::FindByUid(int uid) const {
    auto found = places_.find(uid);
    if (found == places_.end()) return nullptr;
    // The index keeps positions rather than pointers, so it stays correct when the whole catalogue
    // is copied or moved.
    const ItemPlace& place = found->second;
    return GetItemData(place.type, place.position, place.parentId);
}

void BikesSettings::InitInvenory(ShopSlots& slots, UidMap& items, UidMap& bikeWheels) const {
    slots.clear();
    items.clear();
    bikeWheels.clear();
    const ShopItemDataVO* bike = ItemAt(bikes_, 0);
    OwnAndEquip(bike, slots, items);
    // Wheels belong to a bike, so without one they are skipped; helmet, body and pants are still
    // handed out.
    if (bike) {
        const ShopItemDataVO* wheels = bike->FirstWheels();
        OwnAndEquip(wheels, slots, items);
        if (wheels) bikeWheels[bike->uid] = wheels->uid;
    }
    OwnAndEquip(ItemAt(helmets_, 0), slots, items);
    OwnAndEquip(ItemAt(bodies_, 0), slots, items);
    OwnAndEquip(ItemAt(pants_, 0), slots, items);
}

void BikesSettings::ValidateItem(ShopItemDataVO& item) {
    if (item.uid < 0) item.uid = totalCount_++;
}

void BikesSettings::CheckUids() {
    totalCount_ = 0;
    places_.clear();
    duplicateUids_.clear();
    for (std::size_t position = 0; position < bikes_.size(); ++position) {
        BikeShopItemVO& bike = bikes_[position];
        bike.type = ShopPartType::Bikes;
        bike.parentUid = -1;
        Index(bike, {ShopPartType::Bikes, static_cast<int>(position), -1});
        // parentUid is the bike's uid, but the index stores its position: for a bike with uid 40
        // at position 2, the wheels get parentUid 40 and parentId 2.
        SetTypes(bike.wheels, ShopPartType::Wheels, bike.uid);
        IndexList(bike.wheels, ShopPartType::Wheels, static_cast<int>(position));
    }
    SetTypes(helmets_, ShopPartType::Helmets);
    IndexList(helmets_, ShopPartType::Helmets, -1);
    SetTypes(bodies_, ShopPartType::Bodies);
    IndexList(bodies_, ShopPartType::Bodies, -1);
    SetTypes(pants_, ShopPartType::Pants);
    IndexList(pants_, ShopPartType::Pants, -1);
}

void BikesSettings::IndexList(const std::vector<ShopItemDataVO>& list, ShopPartType type, int parentId) {
    for (std::size_t position = 0; position < list.size(); ++position) {
        Index(list[position], {type, static_cast<int>(position), parentId});
    }
}

// The first item with a uid keeps the place; later ones are recorded as duplicates but still
// counted. Uids 5, 7, 5 give a total of 3, two places and one duplicate, 5.
void BikesSettings::Index(const ShopItemDataVO& item, ItemPlace place) {
    ++totalCount_;
    if (places_.emplace(item.uid, place).second) return;
    duplicateUids_.push_back(item.uid);
    Engine::Log::Warning("BikesSettings::CheckUids", "uid {} of '{}' is used by an earlier item", item.uid, item.name);
}

const std::vector<ShopItemDataVO>* BikesSettings::ListOf(ShopPartType type, int parentId) const {
    switch (type) {
        case ShopPartType::Wheels: {
            if (parentId < 0 || parentId >= static_cast<int>(bikes_.size())) return nullptr;
            return &bikes_[parentId].wheels;
        }
        case ShopPartType::Helmets: return &helmets_;
        case ShopPartType::Bodies: return &bodies_;
        case ShopPartType::Pants: return &pants_;
        // Bikes have no list to return here, because a vector of BikeShopItemVO is not a vector of
        // ShopItemDataVO; GetItemData() and GetPosition() handle them beforehand.
        case ShopPartType::Bikes: break;
    }
    return nullptr;
}

}  // namespace Vantoro::Progression
