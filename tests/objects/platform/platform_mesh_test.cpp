// The platform's drawn surface from its trail: closed, outward, mitred and coloured by face.
#include <gtest/gtest.h>

#include <cmath>

#include <glm/gtc/constants.hpp>

#include "support/mesh_checks.h"
#include "objects/platform/platform_mesh.h"
#include "objects/platform/platform_trail.h"

namespace Vantoro::Objects {
namespace {

using Engine::Mesh;
using Engine::Vec3;
using Engine::Vec4;
using namespace Engine::Testing;

// Two points along +z and an empty tilt list, which leaves the sections without any tilt of their
// own.
PlatformTrail Straight(float length) { return {{Vec3(0.0f), Vec3(0, 0, length)}, {}}; }

// Keeps just the trail of the arc. partWidth sets how long a segment should be, and the default
// section's half height is passed along with it.
PlatformTrail Arc(float angle, float radius, float partWidth) {
    return ArcTrail::Make(angle, radius, partWidth, PlatformSection{}.halfYSize).trail;
}

TEST(PlatformMeshTest, PlatformsAreClosedAndOutwardAlongAnyTrail) {
    struct Case {
        const char* name;
        // In the bent case the trail goes from level to a rise of 1 over 2, about 26.6 degrees, so
        // a tilt of 13 sets the inner sections roughly halfway between the two directions.
        PlatformTrail trail;
        // True for the ring alone: its last section meets its first, so there are no ends to
        // close.
        bool skipCaps;
    } cases[] = {
        {"straight", Straight(6), false},
        {"quarter arc of radius 2", Arc(90, 2, 0.6f), false},
        {"builder's own arc", Arc(90, 20, 4), false},
        {"arc past half a turn", Arc(200, 5, 0.6f), false},
        {"smallest arc", Arc(40, 1, 0.6f), false},
        {"closed ring", Arc(360, 3, 0.6f), true},
        {"bent trail with tilted sections", {{Vec3(0), Vec3(0, 0, 2), Vec3(0, 1, 4), Vec3(0, 1, 6)}, {0, -13, -13, 0}}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Mesh mesh;
        PlatformMesh::Build({}, c.trail, c.skipCaps, {}, mesh);
        ExpectFlatFacesWithoutSlivers(mesh);
        EXPECT_EQ(UnmatchedEdges(mesh), 0);
        // A mesh turned inside out can still have every edge matched, but its signed volume would
        // be negative. The two checks are needed together.
        EXPECT_GT(SignedVolume(mesh), 0.0);
    }
}

TEST(PlatformMeshTest, StraightPlatformFillsItsLengthAndSection) {
    Mesh mesh;
    PlatformMesh::Build({}, Straight(6), false, {}, mesh);
    // The trail runs through the middle of the section, so half the width and half the thickness
    // lie on each side of it.
    ExpectBounds(mesh, {-0.6f, -0.156f, 0}, {0.6f, 0.156f, 6});
    // The octagon (1.2 by 0.312 less four corners of 0.06) along 6, less what the end chamfers cut.
    const double section = 1.2 * 0.312 - 2 * 0.06 * 0.06;
    EXPECT_LT(SignedVolume(mesh), section * 6.0);
    EXPECT_GT(SignedVolume(mesh), section * 6.0 - 2 * 0.06 * section);
}

TEST(PlatformMeshTest, MitredArcKeepsItsThicknessBetweenRings) {
    // With the mitre, each top chord sits halfYSize above the trail chord (measured square to it).
    const PlatformTrail trail = Arc(90, 2, 0.6f);
    const float hy = PlatformSection{}.halfYSize;
    // Written as i + 1 < size because size - 1 would wrap round for an empty trail.
    for (std::size_t i = 0; i + 1 < trail.points.size(); ++i) {
        const Vec3 a = trail.points[i], b = trail.points[i + 1];
        // The mitred up vector has to be longer than 1. Five segments of 18 degrees put each
        // section 9 degrees off its chord's normal, so it needs a length of 1 / cos 9, about
        // 1.012.
        const Vec3 topA = a + trail.Up(i, true) * hy, topB = b + trail.Up(i + 1, true) * hy;
        const Vec3 along = glm::normalize(b - a), outward = glm::normalize((a + b) * 0.5f);
        // Taking out the part of outward that runs along the chord leaves the direction square to
        // it, in which the thickness is measured.
        EXPECT_NEAR(glm::dot(topA - a, outward - along * glm::dot(outward, along)), hy, 1e-5f);
        EXPECT_NEAR(glm::dot(topB - topA, outward), 0.0f, 1e-5f) << "top chords run parallel to the trail chords";
    }
}

TEST(PlatformMeshTest, ArcSegmentsFollowRadiusAndSweep) {
    struct Case {
        const char* name;
        float angle, radius;
        // Whole parts that fit along the arc: a quarter of radius 2 is 3.14 long, which holds five
        // of 0.6, and the ring's 6.28 holds ten. At 20 degrees and radius 1 the length is 0.35, so
        // none fits and the trail stays empty.
        int segments;
    } cases[] = {
        {"shorter than one part", 20, 1, 0},
        {"quarter of radius 2", 90, 2, 5},
        {"full ring of radius 1", 360, 1, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ArcTrail arc = ArcTrail::Make(c.angle, c.radius, 0.6f, 0.156f);
        EXPECT_EQ(arc.segments, c.segments);
        if (c.segments == 0) {
            EXPECT_TRUE(arc.trail.points.empty());
            continue;
        }
        // One more point than segments, for the full ring too, where the first and last points
        // coincide.
        ASSERT_EQ(arc.trail.points.size(), static_cast<std::size_t>(c.segments + 1));
        ASSERT_EQ(arc.topPoints.size(), arc.trail.points.size());
        // From the far end back to angle 0, sections turned to face out from the centre.
        const float far = glm::radians(c.angle);
        EXPECT_NEAR(glm::distance(arc.trail.points.front(), Vec3(0, std::sin(far), std::cos(far)) * c.radius), 0.0f, 1e-4f);
        EXPECT_NEAR(glm::distance(arc.trail.points.back(), Vec3(0, 0, c.radius)), 0.0f, 1e-5f);
        for (std::size_t i = 0; i < arc.trail.points.size(); ++i)
            EXPECT_NEAR(glm::dot(arc.trail.Up(i, false), glm::normalize(arc.trail.points[i])), 1.0f, 1e-5f);
    }
}

TEST(PlatformMeshTest, SameTrailBuildsTheSameMesh) {
    Mesh first, second;
    PlatformPalette palette{{0.9f, 0.8f, 0.5f, 1}, {0.7f, 0.6f, 0.4f, 1}, {0.6f, 0.4f, 0.3f, 1}, {0.3f, 0.2f, 0.2f, 1}, {0.5f, 0.3f, 0.2f, 1}};
    PlatformMesh::Build({}, Arc(120, 4, 0.6f), false, palette, first);
    PlatformMesh::Build({}, Arc(120, 4, 0.6f), false, palette, second);
    EXPECT_EQ(first.positions(), second.positions());
    EXPECT_EQ(first.colors(), second.colors());
    EXPECT_EQ(first.indices(), second.indices());
}

TEST(PlatformMeshTest, PaletteColoursEachKindOfFace) {
    // Every kind of face gets its own colour, so a mix-up between any two shows.
    const PlatformPalette palette{{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}, {1, 1, 0, 1}, {0, 1, 1, 1}};
    Mesh mesh;
    PlatformMesh::Build({}, Straight(6), false, palette, mesh);
    ASSERT_EQ(mesh.colors().size(), mesh.vertexCount());
    struct Face {
        const char* name;
        Vec3 normal;
        Vec4 color;
    } faces[] = {
        {"riding surface", {0, 1, 0}, palette.top},
        {"underside", {0, -1, 0}, palette.bottom},
        {"side", {1, 0, 0}, palette.side},
        {"other side", {-1, 0, 0}, palette.side},
        {"end caps", {0, 0, 1}, palette.ends},
        {"cut corner", glm::normalize(Vec3(1, 1, 0)), palette.trim},
    };
    for (const Face& f : faces) {
        SCOPED_TRACE(f.name);
        int found = 0, wrong = 0;
        for (std::size_t v = 0; v < mesh.vertexCount(); ++v) {
            // A dot product of 0.9999 allows less than one degree of deviation, which leaves out
            // the chamfers and all faces turned another way.
            if (glm::dot(mesh.normals()[v], f.normal) < 0.9999f) continue;
            ++found;
            if (mesh.colors()[v] != f.color) ++wrong;
        }
        // Without this, a face that is missing from the mesh would pass with no wrong colours.
        EXPECT_GT(found, 0);
        EXPECT_EQ(wrong, 0);
    }
}

}  // namespace
}  // namespace Vantoro::Objects
