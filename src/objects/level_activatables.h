#pragma once
// The level's activatable objects, as the level host collected them when it built the level (or
// when the editor started a test). The host stands above the object families, so it hands its list
// down here and a toggle reads it when it fires; with no level host there is no list.
#include <vector>

#include "engine/scene/ref.h"
#include "objects/activatable.h"

namespace Vantoro::Objects {

class LevelActivatables {
public:
    using List = std::vector<Engine::Ref<Activatable>>;
    // Null when no level host has handed its list over.
    static const List* Current() { return current_; }
    // The owner registers its list and clears it (nullptr) when it goes away.
    static void SetCurrent(const List* list) { current_ = list; }

private:
    static inline const List* current_ = nullptr;
};

}  // namespace Vantoro::Objects
