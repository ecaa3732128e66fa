#pragma once
// Picks one of several animations whenever a layer's state machine is entered: sets the integer
// parameter `paremeter` of the rider's animator to a random value from 0 to `animationsCount` − 1.
#include <string>

#include "engine/animation/animator.h"
#include "engine/assets/component_fields.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace Vantoro::Gameplay::Rider {

class RandomAnimation : public Engine::Component {
public:
    std::string_view TypeName() const override { return "RandomAnimation"; }
    static void DeclareFields(Engine::FieldList<RandomAnimation>& f);

    Engine::Ref<Engine::Animator> animator;
    int layer = 0;
    std::string paremeter;
    int animationsCount = 1;

protected:
    void Awake() override;
};

}  // namespace Vantoro::Gameplay::Rider
