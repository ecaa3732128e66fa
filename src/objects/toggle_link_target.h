#pragma once
// What a toggle's handle points at when it is dragged in the editor: the settings of the object
// under the ray that a toggle can start, or null.
#include "engine/render/camera.h"

namespace Vantoro::Engine {
class PhysicsWorld;
}

namespace Vantoro::Objects {

class LevelObjectSettings;

// The ray is cast against every collider with no distance limit. An Activatable on the object hit
// names that object's settings; otherwise the nearest ancestor (or the object) with an Activatable
// gives the nearest settings on it or above it.
LevelObjectSettings* FindLinkTarget(Engine::PhysicsWorld& world, const Engine::Ray& ray);

}  // namespace Vantoro::Objects
