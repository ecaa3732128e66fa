#pragma once
// The core of the procedural shapes: a closed outline swept along a path. Each path point carries
// its own frame, so a section can turn (a platform following a trail) or stretch (a mitred corner).
// A section point (s, u) lands at position + s * side + u * up; side and up need be neither unit
// length nor square to each other.
#include <memory>
#include <vector>

#include "engine/math/math_types.h"
#include "engine/procedural/flat_mesh_builder.h"

namespace Vantoro::Engine::Procedural {

struct SweepFrame {
    Vec3 position{0.0f};
    Vec3 side{1.0f, 0.0f, 0.0f};
    Vec3 up{0.0f, 1.0f, 0.0f};
};

struct SweepDef {
    std::vector<Vec2> section;       // a simple closed outline, either winding
    std::vector<SweepFrame> path;    // at least two frames
    bool closedLoop = false;         // the last frame joins the first; no caps
    bool capEnds = true;
    // Chamfered ends: the end rings move inwards along the path by this much and a cap of
    // `endSection` closes each end at the path's true ends.
    float endBevel = 0.0f;
    // Same point count as `section` (points may repeat); empty: the section inset by `endBevel`.
    std::vector<Vec2> endSection;
    // Colour of the band from section point j to j + 1 (the chamfers at the ends too); empty
    // leaves the mesh uncoloured. Caps take `capColor`.
    std::vector<Vec4> edgeColors;
    Vec4 capColor{1.0f};
};

// The surface, facing outwards whatever the handedness of the frames. Fewer than two frames or
// fewer than three section points build nothing.
FlatMeshBuilder SweepSurface(const SweepDef& def);
std::shared_ptr<Mesh> Sweep(const SweepDef& def);

// Frames along a polyline with mitred corners, so a tube keeps its radius through each bend. The
// first frame's up is `upHint` made square to the path; later frames turn as little as they can.
std::vector<SweepFrame> MiteredFrames(const std::vector<Vec3>& points, bool closedLoop, Vec3 upHint = VEC3_UP);

}  // namespace Vantoro::Engine::Procedural
