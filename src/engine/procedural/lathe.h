#pragma once
// Round shapes: a side profile turned about an axis. Bike parts (rims, chain wheels, pulleys,
// tyres) turn about local x like the wheel primitive; scenery turns about y.
#include <memory>
#include <vector>

#include "engine/math/math_types.h"
#include "engine/procedural/flat_mesh_builder.h"
#include "engine/render/mesh.h"

namespace Vantoro::Engine::Procedural {

enum class Axis { X, Y, Z };

struct LatheDef {
    // (distance from the axis, position along it): a closed outline; points on the axis close
    // the solid there.
    std::vector<Vec2> profile;
    int sides = 16;
    Axis axis = Axis::Y;
};

// A disc or cylinder about x, centred on the origin, optionally with a hole (rims) and a V groove
// round its edge (pulleys).
struct DiscDef {
    float radius = 0.3f;
    float width = 0.04f;       // along x
    float holeRadius = 0.0f;
    float grooveDepth = 0.0f;
    int sides = 24;
};

// A tyre ring about x with optional spokes to a hub. `radius` is the outside of the tyre.
struct WheelDef {
    float radius = 0.35f;
    float tyreRadius = 0.06f;
    int segments = 24;
    int tyreSides = 8;
    int spokeCount = 0;
    float spokeRadius = 0.006f;
    float hubRadius = 0.03f;
    float hubWidth = 0.08f;
};

FlatMeshBuilder LatheSurface(const LatheDef& def);
std::shared_ptr<Mesh> Lathe(const LatheDef& def);
std::shared_ptr<Mesh> Disc(const DiscDef& def);
std::shared_ptr<Mesh> SpokedWheel(const WheelDef& def);

}  // namespace Vantoro::Engine::Procedural
