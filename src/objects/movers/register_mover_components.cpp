/*
 * Binds the type names used in templates to the component classes behind them; a string changed
 * here no longer matches templates that use the old name, so both have to change together.
 */
#include "objects/movers/register_mover_components.h"

#include "engine/assets/component_registry.h"
#include "objects/movers/handle_geometry.h"
#include "objects/movers/mover_object.h"
#include "objects/movers/mover_rotator_object.h"
#include "objects/movers/rotator_full_object.h"
#include "objects/movers/rotator_object.h"

namespace Vantoro::Objects {

void RegisterMoverComponents(Engine::ComponentRegistry& registry) {
    registry.Register<MoverObject>("MoverObject");
    registry.Register<MoverRotatorObject>("MoverRotatorObject");
    registry.Register<RotatorObject>("RotatorObject");
    registry.Register<RotatorFullObject>("RotatorFullObject");
    registry.Register<HandleGeometry>("HandleGeometry");
}

}  // namespace Vantoro::Objects
