#pragma once
// Makes "HingeObject", "PinObject", "MetalRopeObject", "HingePlatform" and "WheelSpin" available to
// templates by type name.
namespace Vantoro::Engine {
class ComponentRegistry;
}

namespace Vantoro::Objects {

void RegisterJointComponents(Engine::ComponentRegistry& registry);

}  // namespace Vantoro::Objects
