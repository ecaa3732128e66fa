#pragma once
// Starts a state's animation at a random point: sets the float parameter `paremeter` (the state's
// start point) to a random value in [0, 1] whenever the state is entered.
#include <string>

#include "engine/animation/animator.h"
#include "engine/assets/component_fields.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace Vantoro::Gameplay::Rider {

class RandomStartFrame : public Engine::Component {
public:
    std::string_view TypeName() const override { return "RandomStartFrame"; }
    static void DeclareFields(Engine::FieldList<RandomStartFrame>& f);

    Engine::Ref<Engine::Animator> animator;
    int layer = 0;
    std::string state;
    std::string paremeter;

protected:
    void Awake() override;
};

}  // namespace Vantoro::Gameplay::Rider
