#pragma once
// Data of a rider whose bones can break: the crack sounds (the death sound's settings) and the
// bones that broke. Carried for the data's sake; nothing in the game acts on it yet.
#include <vector>

#include "bike/rider/death_sound.h"
#include "engine/assets/component_fields.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace Vantoro::Gameplay::Rider {

class BreakableBone;

class BreakableBones : public Engine::Component {
public:
    std::string_view TypeName() const override { return "BreakableBones"; }
    static void DeclareFields(Engine::FieldList<BreakableBones>& f);

    DeathSound sound;
    std::vector<Engine::Ref<Engine::SceneObject>> brokenBones;
};

}  // namespace Vantoro::Gameplay::Rider
