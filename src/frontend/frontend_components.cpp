/*
 * Binds the front end's component classes to the names they are looked up by in the given
 * registry.
 */
#include "frontend/frontend_components.h"

#include "engine/assets/component_registry.h"
#include "frontend/button_fadeable_ui.h"
#include "frontend/sound/on_impact_sound.h"
#include "frontend/sound/sound_manager.h"
#include "frontend/sound/sound_manager_call.h"

namespace Vantoro::Frontend {

void RegisterFrontendComponents(Engine::ComponentRegistry& registry) {
    registry.Register<SoundManager>("SoundManager");
    registry.Register<SoundManagerCall>("SoundManagerCall");
    registry.Register<OnImpactSound>("OnImpactSound");
    // Matches the string ButtonFadeableUI::TypeName() returns; keep the two equal.
    registry.Register<ButtonFadeableUI>("ButtonFadeableUI");
}

}  // namespace Vantoro::Frontend
