/*
 * Builds a tube by sweeping a circle along mitred frames made from the polyline.
 */
#include "engine/procedural/tube.h"

#include <algorithm>

#include "engine/procedural/polygon_2d.h"
#include "engine/procedural/sweep.h"

namespace Vantoro::Engine::Procedural {

FlatMeshBuilder TubeSurface(const TubeDef& def) {
    SweepDef sweep;
    // Radius 0 becomes 0.0001 and 2 sides become 3.
    sweep.section = CirclePolygon(std::max(def.radius, 1e-4f), std::clamp(def.sides, 3, 64));
    // Two points cannot loop: they stay open.
    sweep.closedLoop = def.closedLoop && def.points.size() > 2;
    sweep.path = MiteredFrames(def.points, sweep.closedLoop);
    sweep.capEnds = def.capped;
    return SweepSurface(sweep);
}

std::shared_ptr<Mesh> Tube(const TubeDef& def) { return TubeSurface(def).Build(); }

}  // namespace Vantoro::Engine::Procedural
