#pragma once
#include "engine/math/math_types.h"

namespace Vantoro::Engine {

// One segment of the physics debug view, in world space; colour is linear RGB.
struct DebugLine {
    Vec3 from{0.0f};
    Vec3 to{0.0f};
    Vec3 color{1.0f};
};

}  // namespace Vantoro::Engine
