#include "bike/rider/random_animation.h"

#include <algorithm>
#include <random>

#include "engine/assets/template_fields.h"
#include "engine/scene/engine.h"

namespace Vantoro::Gameplay::Rider {

void RandomAnimation::ApplyFields(const Engine::TemplateFields& fields) {
    animator = fields.Get<Engine::Animator>("animator");
    layer = fields.Int("layer", layer);
    paremeter = fields.String("paremeter", paremeter);
    animationsCount = fields.Int("animationsCount", animationsCount);
}

void RandomAnimation::Awake() {
    if (!animator) return;
    animator->AddStateMachineEnterListener(layer, [self = Engine::Ref<RandomAnimation>(this)](Engine::Animator& a) {
        if (!self) return;
        std::uniform_int_distribution<int> pick(0, std::max(self->animationsCount, 1) - 1);
        a.SetInteger(self->paremeter, pick(self->engine().random()));
    });
}

}  // namespace Vantoro::Gameplay::Rider
