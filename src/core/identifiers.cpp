/*
 * Gives an object the next uid: after 3 and 7 comes 8, and an empty list starts at 0.
 */
#include "core/identifiers.h"

#include <algorithm>

namespace Vantoro::Core {

void Identifiers::GenerateUid(Objects::LevelObjectSettings& levelObject) {
    if (maxUid_ < 0) {
        std::int32_t largest = -1;
        for (const auto& settings : list_)
            if (settings) largest = std::max(largest, settings->uid);
        maxUid_ = largest;
    }
    levelObject.uid = ++maxUid_;
}

}  // namespace Vantoro::Core
