#pragma once
// Background silhouettes standing on y = 0 and turned about y: a stepped pine and a hill or mesa.
#include <memory>

#include "engine/render/mesh.h"

namespace Vantoro::Engine::Procedural {

struct PineDef {
    float height = 3.0f;
    float radius = 1.0f;        // of the lowest tier
    int tiers = 3;
    float trunkRadius = 0.12f;
    float trunkHeight = 0.5f;
    int sides = 7;
};

// A rounded hill; a `plateauRadius` near `radius` makes a flat-topped mesa.
struct HillDef {
    float radius = 6.0f;
    float height = 2.0f;
    float plateauRadius = 0.0f;
    int steps = 5;
    int sides = 12;
};

std::shared_ptr<Mesh> Pine(const PineDef& def);
std::shared_ptr<Mesh> Hill(const HillDef& def);

}  // namespace Vantoro::Engine::Procedural
