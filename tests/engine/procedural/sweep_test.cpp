// The sweep under the shapes and the platforms: odd sections, mirrored frames, chamfered ends,
// and tubes that keep their radius through bends.
#include <gtest/gtest.h>

#include "engine/procedural/polygon_2d.h"
#include "engine/procedural/sweep.h"
#include "engine/procedural/tube.h"
#include "support/mesh_checks.h"

namespace Vantoro::Engine::Testing {
namespace {

using namespace Procedural;

// An L: not convex, so its caps need real triangulation. Area 3.
const std::vector<Vec2> L_SECTION = {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}};

// Two frames along +z, at z = 0 and z = length, sharing one side and one up vector. Passing
// -VEC3_RIGHT flips the handedness of both frames, which is how the mirrored case is made.
std::vector<SweepFrame> Straight(float length, Vec3 side = VEC3_RIGHT) {
    return {{{0, 0, 0}, side, VEC3_UP}, {{0, 0, length}, side, VEC3_UP}};
}

SweepDef Swept(std::vector<Vec2> section, std::vector<SweepFrame> path, float endBevel = 0.0f, std::vector<Vec2> endSection = {}) {
    SweepDef def;
    def.section = std::move(section);
    def.path = std::move(path);
    def.endBevel = endBevel;
    def.endSection = std::move(endSection);
    return def;
}

// The two checks need each other: a closed mesh turned inside out still has its edges matched, and
// only the sign of its volume gives it away.
TEST(SweepTest, SweptSolidsAreClosedAndOutwardWhateverTheirWindingOrFrames) {
    // Reading the outline from back to front keeps the shape and reverses its winding, so the
    // expected volume stays area 3 times length 2, which is 6.
    std::vector<Vec2> clockwise(L_SECTION.rbegin(), L_SECTION.rend());
    // An octagon whose ends close on a rectangle: repeated points in the end outline.
    const std::vector<Vec2> octagon = {{0.5f, 0.1f}, {0.6f, 0}, {0.6f, -0.1f}, {0.5f, -0.2f},
                                       {-0.5f, -0.2f}, {-0.6f, -0.1f}, {-0.6f, 0}, {-0.5f, 0.1f}};
    // Eight points to match the octagon's eight. Giving each corner twice makes some of the
    // octagon's edges shrink to zero length at the end.
    const std::vector<Vec2> rectangle = {{0.5f, 0}, {0.5f, 0}, {0.5f, -0.1f}, {0.5f, -0.1f},
                                         {-0.5f, -0.1f}, {-0.5f, -0.1f}, {-0.5f, 0}, {-0.5f, 0}};
    struct Case {
        const char* name;
        SweepDef def;
        // A negative value means no exact volume is known for the case, which then has to pass the
        // positive-volume check alone.
        double volume;
    } cases[] = {
        {"concave section", Swept(L_SECTION, Straight(2)), 6.0},
        {"clockwise section", Swept(clockwise, Straight(2)), 6.0},
        {"mirrored frames", Swept(L_SECTION, Straight(2, -VEC3_RIGHT)), 6.0},
        {"path running backwards", Swept(L_SECTION, {Straight(2)[1], Straight(2)[0]}), 6.0},
        {"chamfered ends", Swept(octagon, Straight(3), 0.1f), -1.0},
        {"chamfered ends onto a given outline", Swept(octagon, Straight(3), 0.1f, rectangle), -1.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto mesh = Sweep(c.def);
        ExpectFlatFacesWithoutSlivers(*mesh);
        EXPECT_EQ(UnmatchedEdges(*mesh), 0);
        const double volume = SignedVolume(*mesh);
        EXPECT_GT(volume, 0.0);
        if (c.volume > 0.0) {
            EXPECT_NEAR(volume, c.volume, 1e-4);
        }
        // The paths run along z, so the mesh's z extent can be compared with the path's length.
        // With a bevel of 0.1 on a length of 3 the extent has to stay 3 and not grow to 3.2.
        const float length = glm::distance(c.def.path.front().position, c.def.path.back().position);
        EXPECT_NEAR(mesh->bounds().max.z - mesh->bounds().min.z, length, 1e-5f) << "chamfers stay inside the length";
    }
}

TEST(SweepTest, OpenEndsLeaveExactlyTheEndOutlinesOpen) {
    SweepDef def = Swept(L_SECTION, Straight(2));
    def.capEnds = false;
    const auto mesh = Sweep(def);
    // The L has six edges, so two open ends leave 12 unmatched edges. A higher count would mean a
    // crack between the side bands.
    EXPECT_EQ(UnmatchedEdges(*mesh), 2 * static_cast<int>(L_SECTION.size()));
    // This relies on the first vertex belonging to the band swept from the section's first edge,
    // (0, 0) to (2, 0), whose outward side is -y.
    EXPECT_GT(glm::dot(mesh->normals()[0], Vec3(0, -1, 0)), 0.99f) << "the band under the L faces down";
}

// Whether p lies `radius` from the line through one of the polyline's segments, near that segment:
// a mitred ring touches both neighbouring segments' cylinders.
bool OnTubeSurface(Vec3 p, const std::vector<Vec3>& line, float radius) {
    for (std::size_t i = 0; i + 1 < line.size(); ++i) {
        const Vec3 a = line[i], ab = line[i + 1] - a;
        const float t = glm::dot(p - a, ab) / glm::dot(ab, ab);
        // At a bend the mitred ring reaches past the end of its segment, so t may run half a
        // segment beyond either end. The distance is taken to the unclamped line, because clamping
        // would measure such points from the corner and give more than the radius.
        if (t > -0.5f && t < 1.5f && std::abs(glm::distance(p, a + ab * t) - radius) < 1e-4f) return true;
    }
    return false;
}

// Projects p onto each segment, clamps to the segment's ends and keeps the closest result. For a
// segment from z = 0 to z = 1 and p = (0, 1, 3), t is 3, clamps to 1 and gives (0, 0, 1).
Vec3 NearestOnPolyline(Vec3 p, const std::vector<Vec3>& line) {
    Vec3 best = line.front();
    for (std::size_t i = 0; i + 1 < line.size(); ++i) {
        const Vec3 a = line[i], ab = line[i + 1] - a;
        const Vec3 q = a + ab * glm::clamp(glm::dot(p - a, ab) / glm::dot(ab, ab), 0.0f, 1.0f);
        if (glm::distance(p, q) < glm::distance(p, best)) best = q;
    }
    return best;
}

TEST(SweepTest, TubeKeepsItsRadiusThroughBends) {
    struct Case {
        const char* name;
        std::vector<Vec3> points;
        // The looped case repeats its first point as its last, so the two helpers above also walk
        // the closing segment without knowing about loops.
        bool loop = false;
    } cases[] = {
        {"closed frame with uneven corners", {{0, 0.3f, -1}, {0, 1.6f, -0.6f}, {0, 1.5f, 0.9f}, {0, 0.3f, 0.6f}, {0, 0.3f, -1}}, true},
        {"right angle", {{0, 0, 0}, {0, 0, 1}, {0, 1, 1}}},
        {"sharp turn", {{0, 0, 0}, {0, 0, 1}, {0, 0.3f, 0.2f}}},
        {"bike frame zigzag out of plane", {{0, 0, 0}, {0.1f, 0.4f, 0.5f}, {-0.1f, 0.5f, 1.2f}, {0, 0, 1.6f}}},
        {"hairpins turning the frame past a right angle", {{0, 0.3f, -1}, {0, 1.6f, -0.6f}, {0, 1.5f, 0.9f}, {0, 0.3f, 0.6f}, {0, 0.2f, -0.9f}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto mesh = Tube({c.points, 0.05f, 12, false, c.loop});
        // Counting the bad points and faces gives one failure with a total per case instead of one
        // for each vertex.
        int off = 0, facingIn = 0;
        for (Vec3 p : mesh->positions())
            if (!OnTubeSurface(p, c.points, 0.05f)) ++off;
        // A frame that flips over between rings twists the bands into a pinch whose faces look
        // back at the axis.
        for (std::size_t i = 0; i < mesh->indices().size(); i += 3) {
            const Vec3 centre = (Corner(*mesh, i) + Corner(*mesh, i + 1) + Corner(*mesh, i + 2)) / 3.0f;
            // The vector from the nearest axis point to the triangle's centre points outward. A
            // normal at a right angle to it or against it counts as facing in.
            if (glm::dot(mesh->normals()[mesh->indices()[i]], centre - NearestOnPolyline(centre, c.points)) <= 0.0f) ++facingIn;
        }
        EXPECT_EQ(off, 0) << "ring points off the tube's radius";
        EXPECT_EQ(facingIn, 0);
    }
}

TEST(SweepTest, TriangulationCoversConcaveOutlines) {
    // A base of 4 by 1 with two teeth of 1 by 1, so the area is 6. The inner corners at (3, 1),
    // (2, 1) and (1, 1) defeat a plain triangle fan.
    const std::vector<Vec2> comb = {{0, 0}, {4, 0}, {4, 2}, {3, 2}, {3, 1}, {2, 1}, {2, 2}, {1, 2}, {1, 1}, {0, 1}};
    float area = 0.0f;
    for (const auto& t : TriangulatePolygon(comb)) {
        // The cross product of two edges is twice the triangle's signed area, positive when the
        // corners run counter-clockwise.
        const float twice = (comb[t[1]].x - comb[t[0]].x) * (comb[t[2]].y - comb[t[0]].y) -
                            (comb[t[2]].x - comb[t[0]].x) * (comb[t[1]].y - comb[t[0]].y);
        EXPECT_GT(twice, 0.0f) << "each triangle counter-clockwise";
        area += twice * 0.5f;
    }
    // Because the triangles have to count positive, a flipped one cannot cancel an overlap and
    // still bring the sum out right.
    EXPECT_NEAR(area, SignedArea(comb), 1e-5f) << "no overlap and no gap";
}

}  // namespace
}  // namespace Vantoro::Engine::Testing
