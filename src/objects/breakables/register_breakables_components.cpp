/*
 * Enters the concrete breakables components in the caller's registry, each under a string equal to
 * its class name. ExplosiveCharge has no entry because its Explosion() is pure virtual, so it
 * cannot be created itself.
 */
#include "objects/breakables/register_breakables_components.h"

#include "engine/assets/component_registry.h"
#include "objects/breakables/breakable.h"
#include "objects/breakables/effect_burst.h"
#include "objects/breakables/explosive.h"
#include "objects/breakables/explotion_activated.h"
#include "objects/breakables/tnt_object.h"

namespace Vantoro::Objects {

void RegisterBreakablesComponents(Engine::ComponentRegistry& registry) {
    registry.Register<Breakable>("Breakable");
    registry.Register<Explosive>("Explosive");
    registry.Register<TntObject>("TntObject");
    registry.Register<ExplotionActivated>("ExplotionActivated");
    registry.Register<EffectBurst>("EffectBurst");
}

}  // namespace Vantoro::Objects
