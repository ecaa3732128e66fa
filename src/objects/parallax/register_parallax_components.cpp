/*
 * Adds ParallaxLevel to the component registry the caller passes in, under the key
 * "ParallaxLevel".
 */
#include "objects/parallax/register_parallax_components.h"

#include "engine/assets/component_registry.h"
#include "objects/parallax/parallax_level.h"

namespace Vantoro::Objects {

void RegisterParallaxComponents(Engine::ComponentRegistry& registry) { registry.Register<ParallaxLevel>("ParallaxLevel"); }

}  // namespace Vantoro::Objects
