/*
 * Binds the platform component classes to their names in the registry passed in.
 */
#include "objects/platform/register_platform_components.h"

#include "engine/assets/component_registry.h"
#include "objects/platform/falsework.h"
#include "objects/platform/platform_builder.h"
#include "objects/platform/platform_custom.h"
#include "objects/platform/platform_custom_arc.h"
#include "objects/platform/platform_custom_elements.h"

namespace Vantoro::Objects {

// For PlatformCustomArc and PlatformCustomElements the name here is the same text their TypeName
// returns, so a rename has to touch both places.
void RegisterPlatformComponents(Engine::ComponentRegistry& registry) {
    registry.Register<PlatformBuilder>("PlatformBuilder");
    registry.Register<PlatformCustom>("PlatformCustom");
    registry.Register<PlatformCustomArc>("PlatformCustomArc");
    registry.Register<PlatformCustomElements>("PlatformCustomElements");
    registry.Register<Falsework>("Falsework");
}

}  // namespace Vantoro::Objects
