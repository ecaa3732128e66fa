#pragma once
// Colours of a generated platform, by face: the riding surface, the cut corners along it, the
// sides, the underside, and the ends. Vertex colours multiply the material colour, so a location's
// palette tints the platform without textures.
#include "engine/math/math_types.h"

namespace Vantoro::Objects {

struct PlatformPalette {
    Engine::Vec4 top{1.0f};
    Engine::Vec4 trim{1.0f};
    Engine::Vec4 side{1.0f};
    Engine::Vec4 bottom{1.0f};
    Engine::Vec4 ends{1.0f};
};

}  // namespace Vantoro::Objects
