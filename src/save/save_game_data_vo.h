#pragma once
#include <optional>
#include <vector>

#include "save/save_inventory_vo.h"
#include "save/save_level_data_vo.h"

namespace Vantoro::Save {

struct SaveGameDataVO {
    using Pack = std::vector<SaveLevelDataVO>;

    std::optional<std::vector<Pack>> packs;  // outer index: pack id; inner: level id
    std::optional<std::vector<SaveLevelDataVO>> challenges;
    std::optional<SaveInventoryVO> inventory;

    bool operator==(const SaveGameDataVO&) const = default;

    // Level 0 of pack 0 exists, unfinished; the inventory comes with validation.
    static SaveGameDataVO NewRecord() { return SaveGameDataVO{std::vector<Pack>{Pack(1)}, Pack{}, std::nullopt}; }
};

}  // namespace Vantoro::Save
