// Every shape the templates can name, checked for what breaks in practice.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include <glm/gtc/constants.hpp>

#include "engine/procedural/arc.h"
#include "engine/procedural/bevel_box.h"
#include "engine/procedural/collider_triangles.h"
#include "engine/procedural/lathe.h"
#include "engine/procedural/ramp.h"
#include "engine/procedural/rock.h"
#include "engine/procedural/scenery.h"
#include "engine/procedural/tube.h"
#include "support/mesh_checks.h"

namespace Vantoro::Engine::Testing {
namespace {

using namespace Procedural;

// Marks a case without a volume formula. NaN compares unequal even to itself, so it has to be
// detected with std::isnan and not with ==.
constexpr double ANY_VOLUME = std::numeric_limits<double>::quiet_NaN();

// Area of a regular n-gon of circumradius r.
double PolygonArea(double r, int n) { return 0.5 * n * r * r * std::sin(glm::two_pi<double>() / n); }

// One shape with what is expected of it: the exact corners of its bounding box and, where a
// formula exists, its volume.
struct ShapeCase {
    const char* name;
    std::shared_ptr<Mesh> mesh;
    Vec3 min, max;
    double volume;  // exact for the faceted solid, or ANY_VOLUME
};

// Builds the meshes anew on each call. Curved shapes consist of straight facets, so their volumes
// use polygon areas and not circles: the quarter arc is 16 slices of 5.625 degrees, each
// contributing half the difference of the squared radii times the sine of that angle, at a width
// of 1.
std::vector<ShapeCase> Shapes() {
    // The simpler numbers can be checked by hand: the plain box is 1 * 0.5 * 4 = 2, and the wedge
    // is half of 2 * 1 * 1. For the kicker with radius 2 and 60 degrees, 2 * (1 - cos 60) gives
    // the height of 1, and 2 * sin 60 plus the deck of 0.2 gives a length of 1.93205, so z reaches
    // 0.96603 on either side.
    return {
        {"plain box when the bevel is zero", BevelBox({{1, 0.5f, 4}, 0.0f, 1}), {-0.5f, -0.25f, -2}, {0.5f, 0.25f, 2}, 2.0},
        {"chamfered box", BevelBox({{1, 0.5f, 4}, 0.05f, 1}), {-0.5f, -0.25f, -2}, {0.5f, 0.25f, 2}, ANY_VOLUME},
        {"box rounded in two steps", BevelBox({{1, 0.5f, 4}, 0.1f, 2}), {-0.5f, -0.25f, -2}, {0.5f, 0.25f, 2}, ANY_VOLUME},
        {"box rounded in three steps", BevelBox({{2, 2, 2}, 0.5f, 3}), {-1, -1, -1}, {1, 1, 1}, ANY_VOLUME},
        {"bevel wider than the box is clamped", BevelBox({{0.2f, 0.2f, 0.2f}, 5.0f, 2}), {-0.1f, -0.1f, -0.1f}, {0.1f, 0.1f, 0.1f}, ANY_VOLUME},
        {"wedge", Wedge({2, 1, 1, 0}), {-0.5f, 0, -1}, {0.5f, 1, 1}, 1.0},
        {"bevelled wedge keeps its size", Wedge({2, 1, 1, 0.1f}), {-0.5f, 0, -1}, {0.5f, 1, 1}, ANY_VOLUME},
        {"kicker with a deck", Kicker({2, 60, 1, 0.2f, 8}), {-0.5f, 0, -0.96603f}, {0.5f, 1, 0.96603f}, ANY_VOLUME},
        {"quarter pipe ending in its wall", Kicker({1, 90, 2, 0, 6}), {-1, 0, -0.5f}, {1, 1, 0.5f}, ANY_VOLUME},
        {"arc quarter", Arc({4.5f, 5, 0, 90, 1, 16}), {-0.5f, 0, 0}, {0.5f, 5, 5},
         0.5 * (25.0 - 20.25) * std::sin(glm::radians(90.0 / 16)) * 16},
        {"arc closing into a ring", Arc({4.5f, 5, 0, 360, 1, 16}), {-0.5f, -5, -5}, {0.5f, 5, 5},
         PolygonArea(5, 16) - PolygonArea(4.5, 16)},
        {"tube round a corner", Tube({{{0, 0, 0}, {0, 0, 2}, {0, 1, 2}}, 0.1f, 8}), {-0.1f, -0.1f, 0}, {0.1f, 1, 2.1f}, ANY_VOLUME},
        {"tube in a closed loop", Tube({{{0, 0, 0}, {0, 0, 1}, {0, 1, 1}, {0, 1, 0}}, 0.05f, 8, true, true}),
         {-0.05f, -0.05f, -0.05f}, {0.05f, 1.05f, 1.05f}, ANY_VOLUME},
        {"solid disc", Disc({0.3f, 0.04f, 0, 0, 24}), {-0.02f, -0.3f, -0.3f}, {0.02f, 0.3f, 0.3f}, 0.04 * PolygonArea(0.3, 24)},
        {"rim with a hole", Disc({0.3f, 0.04f, 0.1f, 0, 24}), {-0.02f, -0.3f, -0.3f}, {0.02f, 0.3f, 0.3f},
         0.04 * (PolygonArea(0.3, 24) - PolygonArea(0.1, 24))},
        {"grooved pulley", Disc({0.1f, 0.03f, 0.02f, 0.01f, 16}), {-0.015f, -0.1f, -0.1f}, {0.015f, 0.1f, 0.1f}, ANY_VOLUME},
        {"tyre ring", SpokedWheel({0.35f, 0.06f, 24, 8, 0}), {-0.06f, -0.35f, -0.35f}, {0.06f, 0.35f, 0.35f}, ANY_VOLUME},
        {"spoked wheel", SpokedWheel({0.35f, 0.06f, 24, 8, 12}), {-0.06f, -0.35f, -0.35f}, {0.06f, 0.35f, 0.35f}, ANY_VOLUME},
        {"pine", Pine({3, 1, 3, 0.12f, 0.5f, 8}), {-1, 0, -1}, {1, 3, 1}, ANY_VOLUME},
        {"hill", Hill({6, 2, 0, 5, 12}), {-6, 0, -6}, {6, 2, 6}, ANY_VOLUME},
        {"mesa", Hill({6, 2, 4, 3, 12}), {-6, 0, -6}, {6, 2, 6}, ANY_VOLUME},
    };
}

TEST(ProceduralShapeTest, ShapesAreClosedOutwardSizedAndFreeOfSlivers) {
    for (const ShapeCase& c : Shapes()) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(c.mesh);
        ExpectFlatFacesWithoutSlivers(*c.mesh);
        EXPECT_EQ(UnmatchedEdges(*c.mesh), 0) << "holes, overlaps or faces wound against their neighbours";
        // The sign follows the winding. A solid with all its faces reversed still has matching
        // edges and would pass the check above, so only a negative volume gives it away.
        const double volume = SignedVolume(*c.mesh);
        EXPECT_GT(volume, 0.0) << "faces point inwards";
        if (!std::isnan(c.volume)) {
            // The tolerance is relative: a volume of 2 may be off by 0.0002, while a small disc is
            // held to a much smaller error.
            EXPECT_NEAR(volume, c.volume, c.volume * 1e-4);
        }
        ExpectBounds(*c.mesh, c.min, c.max);
    }
}

TEST(ProceduralShapeTest, ColliderTrianglesAreTheRenderSurface) {
    for (const ShapeCase& c : Shapes()) {
        SCOPED_TRACE(c.name);
        const auto triangles = ColliderTriangles(*c.mesh);
        ASSERT_EQ(triangles->indices.size(), c.mesh->indices().size());
        EXPECT_LT(triangles->vertices.size(), c.mesh->vertexCount()) << "the per-face copies of a corner weld into one";
        // Counting first gives one failure for a shape instead of one for each of its corners.
        int moved = 0;
        for (std::size_t i = 0; i < triangles->indices.size(); ++i)
            if (triangles->vertices[triangles->indices[i]] != Corner(*c.mesh, i)) ++moved;
        EXPECT_EQ(moved, 0) << "a collider corner is not where the render corner is, or the winding differs";
    }
}

TEST(ProceduralShapeTest, RockIsTheSameForItsSeedAndStaysNearItsRadius) {
    const RockDef def{42, 0.8f, 0.3f, 2};
    const auto first = Rock(def), again = Rock(def);
    // Compared without a tolerance: equal definitions must give equal positions, not merely close
    // ones.
    ASSERT_EQ(first->positions(), again->positions());
    // Copies the definition and changes the seed alone, so a difference in positions can come from
    // nothing else.
    RockDef other = def;
    other.seed = 43;
    EXPECT_NE(Rock(other)->positions(), first->positions()) << "the seed must change the rock";
    ExpectFlatFacesWithoutSlivers(*first);
    EXPECT_EQ(UnmatchedEdges(*first), 0);
    EXPECT_GT(SignedVolume(*first), 0.0);
    // The start values lie outside the expected range, so the vertices themselves set both ends.
    float nearest = 1e9f, farthest = 0.0f;
    for (Vec3 p : first->positions()) {
        nearest = std::min(nearest, glm::length(p));
        farthest = std::max(farthest, glm::length(p));
    }
    // With a radius of 0.8 and a roughness of 0.3, vertices may lie between 0.56 and 1.04 from the
    // centre. The extra 1e-4 covers float rounding.
    EXPECT_GE(nearest, 0.8f * 0.7f - 1e-4f);
    EXPECT_LE(farthest, 0.8f * 1.3f + 1e-4f);
    EXPECT_GT(farthest - nearest, 0.05f) << "a rough rock is not a sphere";
}

}  // namespace
}  // namespace Vantoro::Engine::Testing
