/*
 * Registers the three toggle component types, each under the same string that its TypeName()
 * returns.
 */
#include "objects/toggles/register_toggle_components.h"

#include "engine/assets/component_registry.h"
#include "objects/toggles/rigidbody_activated.h"
#include "objects/toggles/toggle_link_lines.h"
#include "objects/toggles/toggle_script.h"

namespace Vantoro::Objects {

void RegisterToggleComponents(Engine::ComponentRegistry& registry) {
    registry.Register<ToggleScript>("ToggleScript");
    registry.Register<ToggleLinkLines>("ToggleLinkLines");
    registry.Register<RigidbodyActivated>("RigidbodyActivated");
}

}  // namespace Vantoro::Objects
