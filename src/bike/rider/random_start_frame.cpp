/*
 * Awake registers a listener for one state on one layer, and the listener writes a new random
 * fraction to the animator's float parameter when that state is entered.
 */
#include "bike/rider/random_start_frame.h"

#include <random>

#include "engine/scene/engine.h"

namespace Vantoro::Gameplay::Rider {

void RandomStartFrame::DeclareFields(Engine::FieldList<RandomStartFrame>& f) {
    f.Field("animator", &RandomStartFrame::animator, "The animator whose parameter is set");
    f.Field("layer", &RandomStartFrame::layer, "The state's layer", Engine::FieldRange{0.0f, 31.0f});
    f.Field("state", &RandomStartFrame::state, "The state whose entry sets the start point");
    f.Field("paremeter", &RandomStartFrame::paremeter, "Float parameter (the state's start point) to set");
}

void RandomStartFrame::Awake() {
    if (!animator) return;
    // The lambda holds a Ref and tests it before use, because the animator keeps the listener and
    // may call it when this component is gone.
    animator->AddStateEnterListener(layer, state, [self = Engine::Ref<RandomStartFrame>(this)](Engine::Animator& a) {
        if (self) a.SetFloat(self->paremeter, std::uniform_real_distribution<float>(0.0f, 1.0f)(self->engine().random()));
    });
}

}  // namespace Vantoro::Gameplay::Rider
