#pragma once
// The shop's catalogue, authored with the game in the asset "BikesSettings".
#include <map>
#include <optional>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "progression/bike_shop_item_vo.h"
#include "progression/shop_item_data_vo.h"
#include "progression/shop_part_type.h"

namespace Vantoro::Progression {

class BikesSettings {
public:
    static constexpr const char* ASSET_PATH = "BikesSettings";

    BikesSettings() = default;
    BikesSettings(std::vector<BikeShopItemVO> bikes, std::vector<ShopItemDataVO> helmets,
                  std::vector<ShopItemDataVO> bodies, std::vector<ShopItemDataVO> pants);

    // Loaded on first use and kept; an unreadable asset is logged and leaves the catalogue empty.
    static const BikesSettings& Instance();
    // Logs what is wrong and returns none when the document does not describe a catalogue.
    static std::optional<BikesSettings> FromJson(const nlohmann::json& document);

    const std::vector<BikeShopItemVO>& bikes() const { return bikes_; }
    const std::vector<ShopItemDataVO>& helmets() const { return helmets_; }
    const std::vector<ShopItemDataVO>& bodies() const { return bodies_; }
    const std::vector<ShopItemDataVO>& pants() const { return pants_; }
    int totalCount() const { return totalCount_; }
    const std::vector<int>& duplicateUids() const { return duplicateUids_; }

    // For Wheels, `parentId` is the position of the bike whose wheels are meant. None when out of range.
    const ShopItemDataVO* GetItemData(ShopPartType type, int position, int parentId = -1) const;
    // 0 when no item of the list has the uid.
    int GetPosition(ShopPartType type, int uid, int parentId = -1) const;
    const ShopItemDataVO* FindByUid(int uid) const;
    // Owns and equips the first bike with its first wheels, and the first helmet, body and pants.
    void InitInvenory(ShopSlots& slots, UidMap& items, UidMap& bikeWheels) const;
    // Authoring aid: an item without a uid gets the next free one.
    void ValidateItem(ShopItemDataVO& item);

private:
    struct ItemPlace {
        ShopPartType type;
        int position;
        int parentId;
    };

    void CheckUids();
    void IndexList(const std::vector<ShopItemDataVO>& list, ShopPartType type, int parentId);
    void Index(const ShopItemDataVO& item, ItemPlace place);
    const std::vector<ShopItemDataVO>* ListOf(ShopPartType type, int parentId) const;

    std::vector<BikeShopItemVO> bikes_;
    std::vector<ShopItemDataVO> helmets_;
    std::vector<ShopItemDataVO> bodies_;
    std::vector<ShopItemDataVO> pants_;
    int totalCount_ = 0;
    std::map<int, ItemPlace> places_;
    std::vector<int> duplicateUids_;
};

}  // namespace Vantoro::Progression
