#pragma once
// One mesh to draw with one material at one pose, as renderers hand them to the backend.
#include "engine/math/math_types.h"

namespace Vantoro::Engine {

class Mesh;
class Material;

struct DrawItem {
    const Mesh* mesh = nullptr;
    const Material* material = nullptr;
    Mat4 model{1.0f};
    float depth = 0.0f;  // along the camera's view axis; transparent items draw farthest first
};

}  // namespace Vantoro::Engine
