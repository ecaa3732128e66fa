#include "bike/track/test_track.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/math/math_functions.h"
#include "engine/math/rotation.h"
#include "engine/physics/box_collider.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/engine.h"

namespace Vantoro::Gameplay::Bike {

using namespace Engine;

namespace {
const Vec4 GROUND_COLOR{0.78f, 0.62f, 0.42f, 1.0f};
}

SceneObject& TestTrack::Slab(const char* name, Vec3 centre, Vec3 size, float pitchDegrees) {
    SceneObject& object = engine_.CreateObject(std::string(name) + std::to_string(count_++));
    object.transform().SetPosition(centre);
    object.transform().SetRotation(AngleAxis(pitchDegrees, VEC3_RIGHT));
    auto* box = object.AddComponent<BoxCollider>();
    box->SetSize(size);
    box->material().dynamicFriction = GRIP;
    box->material().staticFriction = GRIP;
    auto* look = object.AddComponent<MeshRenderer>();
    look->SetMesh(Mesh::Box(size));
    look->material().SetColor(GROUND_COLOR);
    return object;
}

SceneObject& TestTrack::Flat(float fromZ, float toZ, float top) {
    // Bullet's sphere-box contacts go wrong on boxes much longer than wide (a rolling wheel is
    // thrown back now and then), so long ground is laid as a row of shorter slabs.
    constexpr float MAX_SLAB = 8.0f;
    const float depth = 2.0f;
    const int count = std::max(1, static_cast<int>(std::ceil((toZ - fromZ) / MAX_SLAB)));
    const float length = (toZ - fromZ) / static_cast<float>(count);
    SceneObject* first = nullptr;
    for (int i = 0; i < count; ++i) {
        const float centre = fromZ + length * (static_cast<float>(i) + 0.5f);
        SceneObject& slab = Slab("Flat", Vec3(0.0f, top - depth / 2.0f, centre), Vec3(WIDTH, depth, length), 0.0f);
        if (!first) first = &slab;
    }
    return *first;
}

SceneObject& TestTrack::Ramp(float startZ, float startY, float degrees, float length) {
    const float thickness = 0.5f;
    const float a = degrees * DEG_TO_RAD;
    // Positive pitch about x turns +y towards +z, so a rising slab is pitched by minus its slope.
    const Vec3 along(0.0f, std::sin(a), std::cos(a));
    const Vec3 down(0.0f, -std::cos(a), std::sin(a));
    const Vec3 centre = Vec3(0.0f, startY, startZ) + along * (length / 2.0f) + down * (thickness / 2.0f);
    return Slab("Ramp", centre, Vec3(WIDTH, thickness, length), -degrees);
}

SceneObject& TestTrack::Platform(float fromZ, float toZ, float top, float thickness) {
    return Slab("Platform", Vec3(0.0f, top - thickness / 2.0f, (fromZ + toZ) / 2.0f), Vec3(WIDTH, thickness, toZ - fromZ), 0.0f);
}

}  // namespace Vantoro::Gameplay::Bike
