#include "bike/rider/random_start_frame.h"

#include <random>

#include "engine/assets/template_fields.h"
#include "engine/scene/engine.h"

namespace Vantoro::Gameplay::Rider {

void RandomStartFrame::ApplyFields(const Engine::TemplateFields& fields) {
    animator = fields.Get<Engine::Animator>("animator");
    layer = fields.Int("layer", layer);
    state = fields.String("state", state);
    paremeter = fields.String("paremeter", paremeter);
}

void RandomStartFrame::Awake() {
    if (!animator) return;
    animator->AddStateEnterListener(layer, state, [self = Engine::Ref<RandomStartFrame>(this)](Engine::Animator& a) {
        if (self) a.SetFloat(self->paremeter, std::uniform_real_distribution<float>(0.0f, 1.0f)(self->engine().random()));
    });
}

}  // namespace Vantoro::Gameplay::Rider
