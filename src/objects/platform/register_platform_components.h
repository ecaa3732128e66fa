#pragma once
// Makes "PlatformBuilder", "PlatformCustom", "PlatformCustomArc", "PlatformCustomElements" and
// "Falsework" available to templates by type name.
namespace Vantoro::Engine {
class ComponentRegistry;
}

namespace Vantoro::Objects {

void RegisterPlatformComponents(Engine::ComponentRegistry& registry);

}  // namespace Vantoro::Objects
