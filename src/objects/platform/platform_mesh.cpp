/*
 * Hands the section and trail to the engine's sweep generator, which fills the mesh. Build chooses
 * between three endings: a joined ring, open ends, or bevelled caps. TopAt and BottomAt work
 * directly from the trail point, without the mitre or the section clamping.
 */
#include "objects/platform/platform_mesh.h"

#include "engine/procedural/sweep.h"

namespace Vantoro::Objects {

using Engine::Vec3;
using Engine::Vec4;

void PlatformMesh::Build(const PlatformSection& rawSection, const PlatformTrail& trail, bool skipCaps,
                         const PlatformPalette& palette, Engine::Mesh& mesh) {
    // Clamped first, so the outline, the bevel and the cap all use the same roundR.
    const PlatformSection section = rawSection.Sane();
    Engine::Procedural::SweepDef sweep;
    const auto points = section.SegmentPoints();
    sweep.section.assign(points.begin(), points.end());
    sweep.path = trail.Frames(true);
    // Edge j runs from section point j to j + 1: chamfer, side, chamfer, bottom, chamfer, side,
    // chamfer, top.
    sweep.edgeColors = {palette.trim, palette.side, palette.trim, palette.bottom,
                        palette.trim, palette.side, palette.trim, palette.top};
    sweep.capColor = palette.ends;
    if (trail.Closes()) {
        // The last frame repeats the first; the loop flag joins the ring instead. Closes needs
        // more than two points, so at least two frames remain.
        sweep.path.pop_back();
        sweep.closedLoop = true;
    } else if (skipCaps) {
        sweep.capEnds = false;
    } else {
        sweep.endBevel = section.roundR;
        sweep.endSection = section.CapOutline();
    }
    if (trail.points.size() < 2) {
        mesh.Clear();
        return;
    }
    Engine::Procedural::SweepSurface(sweep).BuildInto(mesh);
}

// The index must be a valid trail point; it is not checked.
Vec3 PlatformMesh::TopAt(const PlatformSection& section, const PlatformTrail& trail, std::size_t i) {
    return trail.points[i] + trail.Up(i, false) * section.halfYSize;
}

Vec3 PlatformMesh::BottomAt(const PlatformSection& section, const PlatformTrail& trail, std::size_t i) {
    return trail.points[i] - trail.Up(i, false) * section.halfYSize;
}

}  // namespace Vantoro::Objects
