#pragma once
// A campaign level by pack and index. A pack below 0 addresses the challenge list.

namespace Vantoro::Progression {

struct LevelAddress {
    int packId = 0;
    int levelId = 0;

    bool operator==(const LevelAddress&) const = default;
};

}  // namespace Vantoro::Progression
