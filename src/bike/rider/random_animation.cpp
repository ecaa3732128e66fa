/*
 * Awake hooks a listener onto the animator, and that listener then does the work: on entry it
 * draws an integer from the engine's random source and writes it back through the animator it is
 * given.
 */
#include "bike/rider/random_animation.h"

#include <algorithm>
#include <random>

#include "engine/scene/engine.h"

namespace Vantoro::Gameplay::Rider {

void RandomAnimation::DeclareFields(Engine::FieldList<RandomAnimation>& f) {
    f.Field("animator", &RandomAnimation::animator, "The animator whose parameter is picked");
    f.Field("layer", &RandomAnimation::layer, "The layer whose state machine entry picks", Engine::FieldRange{0.0f, 31.0f});
    f.Field("paremeter", &RandomAnimation::paremeter, "Integer parameter to set");
    f.Field("animationsCount", &RandomAnimation::animationsCount, "How many animations to pick from",
            Engine::FieldRange{1.0f, 1000.0f});
}

void RandomAnimation::Awake() {
    if (!animator) return;
    animator->AddStateMachineEnterListener(layer, [self = Engine::Ref<RandomAnimation>(this)](Engine::Animator& a) {
        if (!self) return;
        // Both bounds are inclusive, so a count of 4 draws 0 to 3. A count of 0 or less is treated
        // as 1, which keeps the range valid and yields 0.
        std::uniform_int_distribution<int> pick(0, std::max(self->animationsCount, 1) - 1);
        a.SetInteger(self->paremeter, pick(self->engine().random()));
    });
}

}  // namespace Vantoro::Gameplay::Rider
