// Platforms built in a scene: the straight platform's box, the arc's segment chain lying on the
// drawn surface, snapping of a dragged arc handle, and reuse of segment objects between rebuilds.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>

#include "engine/physics/box_collider.h"
#include "engine/physics/mesh_collider.h"
#include "engine/physics/physics_queries.h"
#include "engine/physics/raycast_hit.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/transform.h"
#include "support/mesh_checks.h"
#include "objects/platform/platform_builder.h"
#include "objects/platform/platform_custom.h"
#include "objects/platform/platform_custom_arc.h"
#include "objects/platform/platform_custom_elements.h"
#include "platform_scene.h"

namespace Vantoro::Objects::Testing {
namespace {

using Engine::Vec3;

// The box's z size of 1 is only a starting value that the build replaces. The snap points sit at
// half the 0.312 thickness above and below the middle, two for each end.
const char* const STRAIGHT = R"({"name": "Platform", "components": [
    {"type": "BoxCollider", "fields": {"size": [1.2, 0.312, 1]}},
    {"type": "MeshRenderer", "fields": {}},
    {"type": "PlatformBuilder", "fields": {"snapPoints": [{"ref": "S0"}, {"ref": "S1"}, {"ref": "S2"}, {"ref": "S3"}]}},
    {"type": "PlatformCustom", "fields": {"width": 12}}],
  "children": [{"name": "S0", "position": [0, 0.156, 0]}, {"name": "S1", "position": [0, -0.156, 0]},
               {"name": "S2", "position": [0, 0.156, 0]}, {"name": "S3", "position": [0, -0.156, 0]}]})";

const char* const ARC = R"({"name": "Arc", "components": [
    {"type": "MeshRenderer", "fields": {}},
    {"type": "PlatformBuilder", "fields": {}},
    {"type": "PlatformCustomArc", "fields": {"radius": 4, "angle": 90, "colliderITem": "Test/ArcSegment"}}]})";

// As placed, the length is half the width field, 12 / 2 = 6, while a dragged handle gives the
// length directly through its z. The near end stays at z = 0, so only the far end moves.
TEST(PlatformBuilderTest, StraightPlatformSpansHalfItsWidthWithItsBox) {
    PlatformScene scene;
    scene.Add("Test/Straight", STRAIGHT);
    Engine::SceneObject* platform = scene.Place("Test/Straight");
    ASSERT_NE(platform, nullptr);
    struct Case {
        const char* name;
        float handleZ;  // 0: as placed
        float length;
    } cases[] = {{"as placed, width 12", 0, 6}, {"handle dragged to 4", 4, 4}, {"handle dragged to 1.5", 1.5f, 1.5f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.handleZ > 0) platform->GetComponent<PlatformCustom>()->Scale({0, 0, c.handleZ});
        const auto* box = platform->GetComponent<Engine::BoxCollider>();
        EXPECT_FLOAT_EQ(box->size().z, c.length);
        EXPECT_FLOAT_EQ(box->center().z, c.length * 0.5f);
        // Fetched again for each case, so the test does not rely on a rebuild keeping the same
        // mesh object.
        const Engine::Mesh& mesh = *platform->GetComponent<Engine::MeshRenderer>()->mesh();
        EXPECT_NEAR(mesh.bounds().min.z, 0.0f, 1e-5f);
        EXPECT_NEAR(mesh.bounds().max.z, c.length, 1e-5f);
        EXPECT_EQ(Engine::Testing::UnmatchedEdges(mesh), 0);
        const auto& snaps = platform->GetComponent<PlatformBuilder>()->snapPoints();
        ASSERT_EQ(snaps.size(), 4u);
        // The first two snap points move to the far end and the last two stay at the near end, so
        // their order in the template matters.
        EXPECT_FLOAT_EQ(snaps[0]->transform().localPosition().z, c.length);
        EXPECT_FLOAT_EQ(snaps[1]->transform().localPosition().z, c.length);
        EXPECT_FLOAT_EQ(snaps[2]->transform().localPosition().z, 0.0f);
        EXPECT_FLOAT_EQ(snaps[3]->transform().localPosition().y, -0.156f) << "only z moves";
    }
    EXPECT_EQ(platform->GetComponent<PlatformCustom>()->HandlePosition(), Vec3(0, 0, 1.5f));
}

// Where a ray from outside first meets the drawn mesh.
float RayToMesh(const Engine::Mesh& mesh, Vec3 origin, Vec3 direction) {
    // Also the return value when nothing is hit, so callers can recognise a miss by a very large
    // distance.
    float best = 1e9f;
    for (std::size_t i = 0; i < mesh.indices().size(); i += 3) {
        const Vec3 a = Engine::Testing::Corner(mesh, i), b = Engine::Testing::Corner(mesh, i + 1), c = Engine::Testing::Corner(mesh, i + 2);
        // Möller–Trumbore intersection: u and v locate the hit within the triangle and t is the
        // distance along the ray, in units of the direction's length.
        const Vec3 e1 = b - a, e2 = c - a, p = glm::cross(direction, e2);
        const float det = glm::dot(e1, p);
        // A determinant near zero means the ray runs parallel to the triangle or the triangle has
        // no area, and dividing by it would be meaningless. Both signs are kept, so triangles
        // count from either side.
        if (std::fabs(det) < 1e-12f) continue;
        const Vec3 s = origin - a;
        const float u = glm::dot(s, p) / det, q = 0.0f;
        const Vec3 qv = glm::cross(s, e1);
        const float v = glm::dot(direction, qv) / det, t = glm::dot(e2, qv) / det;
        // q is simply the zero that u is compared with. Hits exactly on an edge are accepted, so a
        // ray through a seam between triangles is not lost; hits at or behind the origin are
        // dropped.
        if (u < q || v < 0.0f || u + v > 1.0f || t <= 0.0f) continue;
        best = std::min(best, t);
    }
    return best;
}

// Pieces are laid from z = 0, wider ones first, and the listed z values are their centres. Length
// 7 takes 4 + 2 + 1, with centres 2, 5 and 6.5. Length 6 expects two narrow pieces after the wide
// one, although a mid one would fit exactly. For 7.5 the pieces add up to 8, and the parent's
// scale of 0.9375 brings them back to size.
TEST(PlatformBuilderTest, DecorativePiecesFillTheStraightPlatform) {
    PlatformScene scene;
    scene.Add("Test/Wide", R"({"name": "Wide"})");
    scene.Add("Test/Mid", R"({"name": "Mid"})");
    scene.Add("Test/Narrow", R"({"name": "Narrow"})");
    scene.Add("Test/Decorated", R"({"name": "Decorated", "components": [
        {"type": "BoxCollider", "fields": {"size": [1.2, 0.312, 1]}},
        {"type": "PlatformBuilder", "fields": {}},
        {"type": "PlatformCustomElements", "fields": {"elementsParent": {"ref": "Pieces"}, "samples": [
            {"pieceTemplate": "Test/Wide", "width": 4}, {"pieceTemplate": "Test/Mid", "width": 2},
            {"pieceTemplate": "Test/Narrow", "width": 1}]}},
        {"type": "PlatformCustom", "fields": {"width": 14}}],
      "children": [{"name": "Pieces"}]})");
    Engine::SceneObject* platform = scene.Place("Test/Decorated");
    auto* custom = platform->GetComponent<PlatformCustom>();
    const auto* elements = platform->GetComponent<PlatformCustomElements>();
    Engine::SceneObject* firstWide = nullptr;
    struct Piece {
        const char* name;
        float z;
    };
    struct Case {
        const char* name;
        float length;
        std::vector<Piece> pieces;
        float parentScale;
    } cases[] = {
        {"seven: one of each", 7, {{"Wide", 2}, {"Mid", 5}, {"Narrow", 6.5f}}, 1},
        {"six: the narrow one twice", 6, {{"Wide", 2}, {"Narrow", 4.5f}, {"Narrow", 5.5f}}, 1},
        {"seven and a half: stretched to fit", 7.5f, {{"Wide", 2}, {"Mid", 5}, {"Narrow", 6.5f}, {"Narrow", 7.5f}}, 7.5f / 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        custom->Scale({0, 0, c.length});
        // Every sample has its own pool, which may hold spares switched off by an earlier case, so
        // only active pieces are collected.
        std::vector<Engine::SceneObject*> shown;
        for (const auto& sample : elements->samples())
            for (const auto& piece : sample.pool)
                if (piece->activeSelf()) shown.push_back(piece.get());
        // The pools group pieces by sample, so sorting by z is needed to get the order along the
        // platform.
        std::sort(shown.begin(), shown.end(), [](auto* a, auto* b) { return a->transform().localPosition().z < b->transform().localPosition().z; });
        ASSERT_EQ(shown.size(), c.pieces.size());
        for (std::size_t i = 0; i < shown.size(); ++i) {
            EXPECT_EQ(shown[i]->name(), c.pieces[i].name);
            // Local positions are measured before the parent's scale, so they stay at the unscaled
            // centres even when the row is squeezed.
            EXPECT_NEAR(shown[i]->transform().localPosition().z, c.pieces[i].z, 1e-5f);
        }
        EXPECT_NEAR(elements->elementsParent()->transform().localScale().z, c.parentScale, 1e-6f);
        // Remembers the object from the first case. Each later case also starts with a wide piece,
        // which has to be that same object.
        if (!firstWide) firstWide = shown[0];
        EXPECT_EQ(shown[0], firstWide) << "pooled pieces are reused";
    }
}

TEST(PlatformBuilderTest, MassFollowsTheResizedCollider) {
    PlatformScene scene;
    scene.Add("Test/Moving", R"({"name": "Moving", "components": [
        {"type": "BoxCollider", "fields": {"size": [1.2, 0.312, 1]}},
        {"type": "Rigidbody", "fields": {"isKinematic": true}},
        {"type": "PlatformBuilder", "fields": {"density": 2}},
        {"type": "PlatformCustom", "fields": {"width": 12}}]})");
    Engine::SceneObject* platform = scene.Place("Test/Moving");
    const auto* body = platform->GetComponent<Engine::Rigidbody>();
    EXPECT_NEAR(body->mass(), 2.0f * 1.2f * 0.312f * 6.0f, 1e-4f);
    platform->GetComponent<PlatformCustom>()->Scale({0, 0, 2});
    EXPECT_NEAR(body->mass(), 2.0f * 1.2f * 0.312f * 2.0f, 1e-4f);
}

// Where a ray first enters one of the segment boxes, as configured on their objects (the ray is
// traced here rather than through Bullet, whose convex ray cast is itself only good to about a
// centimetre).
float RayToBoxes(const std::vector<Engine::Ref<Engine::SceneObject>>& items, Vec3 origin, Vec3 direction) {
    float best = 1e9f;
    for (const auto& item : items) {
        // Spare segments that are switched off do not collide, so they must not count as hits.
        if (!item || !item->activeSelf()) continue;
        const auto* box = item->GetComponent<Engine::BoxCollider>();
        // In the item's local space its box is aligned with the axes, so a rotated segment needs
        // no special handling. The direction is transformed with w = 0 to leave out the
        // translation and is not normalised, which keeps the distances in world units.
        const Engine::Mat4 toLocal = glm::inverse(item->transform().localToWorld());
        const Vec3 o = Vec3(toLocal * Engine::Vec4(origin, 1.0f)) - box->center();
        const Vec3 d = Vec3(toLocal * Engine::Vec4(direction, 0.0f));
        // The ray is inside the box between the latest entry and the earliest exit over the three
        // axes.
        float enter = -1e9f, leave = 1e9f;
        for (int axis = 0; axis < 3; ++axis) {
            const float half = box->size()[axis] * 0.5f;
            // A ray parallel to a pair of faces has no crossing to divide for. If it lies outside
            // them, enter is set so high that the final test rejects the box.
            if (std::fabs(d[axis]) < 1e-9f) {
                if (std::fabs(o[axis]) > half) enter = 1e9f;
                continue;
            }
            const float t0 = (-half - o[axis]) / d[axis], t1 = (half - o[axis]) / d[axis];
            // Which face is crossed first depends on the sign of the direction, hence min for the
            // entry and max for the exit.
            enter = std::max(enter, std::min(t0, t1));
            leave = std::min(leave, std::max(t0, t1));
        }
        // An entry later than the exit means the ray passes by the box. A ray that starts inside a
        // box is not counted as entering it.
        if (enter <= leave && enter > 0.0f) best = std::min(best, enter);
    }
    return best;
}

// Compares two independent traces along the same rays, one against the segment boxes and one
// against the drawn triangles, so it finds both holes in the collider and places where it strays
// from the mesh.
TEST(PlatformBuilderTest, ArcColliderLiesOnTheDrawnSurface) {
    struct Case {
        const char* name;
        float radius, angle;
    } cases[] = {{"tight quarter", 1, 90}, {"quarter of radius 4", 4, 90}, {"wide half turn", 12, 180}, {"ring", 3, 360}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlatformScene scene;
        scene.Add("Test/Arc", ARC);
        Engine::SceneObject* arc = scene.Place("Test/Arc");
        auto* custom = arc->GetComponent<PlatformCustomArc>();
        // SetArc takes the angle before the radius, the reverse of the order in Case. Both are
        // floats, so the compiler would not notice a swap.
        custom->SetArc(c.angle, c.radius);
        custom->Rebuild();
        scene.Step();
        const Engine::Mesh& mesh = *arc->GetComponent<Engine::MeshRenderer>()->mesh();
        const auto& items = arc->GetComponent<PlatformBuilder>()->colliderItems();
        EXPECT_EQ(Engine::Testing::UnmatchedEdges(mesh), 0);
        // Rays from outside towards the centre across the riding surface, along the whole sweep
        // but for the end chamfers (roundR long), which the square box ends do not follow.
        const float chamfer = c.angle >= 360.0f ? 0.0f : glm::degrees(0.06f / c.radius);
        // Failures are counted over the 1203 rays and checked once per case, so a bad arc gives
        // one message for each kind of fault.
        int far = 0, missed = 0;
        for (int k = 0; k <= 400; ++k) {
            const float a = glm::radians(chamfer + (c.angle - 2.0f * chamfer) * static_cast<float>(k) / 400.0f);
            for (float x : {-0.5f, 0.0f, 0.5f}) {
                // The arc lies in the yz plane, with its angle measured from +z towards +y, and x
                // runs across the platform's width.
                const Vec3 outward(0, std::sin(a), std::cos(a));
                const Vec3 origin = outward * (c.radius + 1.0f) + Vec3(x, 0, 0);
                const float collider = RayToBoxes(items, origin, -outward), drawn = RayToMesh(mesh, origin, -outward);
                // RayToBoxes returns 1e9 when nothing is hit. Real hits lie about 1 m away because
                // the rays start 1 m outside the radius, so 100 separates the two clearly.
                if (collider > 100.0f) ++missed;
                else if (std::fabs(collider - drawn) > 0.01f) ++far;
            }
        }
        EXPECT_EQ(missed, 0) << "a wheel would fall through";
        EXPECT_EQ(far, 0) << "the collider is more than a centimetre off the drawn surface";
        // Bullet sees the same boxes: a ray at the middle of the sweep stops on the surface.
        const float mid = glm::radians(c.angle * 0.5f + 0.3f);
        const Vec3 outward(0, std::sin(mid), std::cos(mid));
        Engine::RaycastHit hit;
        // The ray starts 1 m outside the surface, so a reach of 2 is ample. The tolerance below is
        // wider than the centimetre used above because of the limited accuracy of Bullet's own
        // cast.
        ASSERT_TRUE(scene.world().queries().Raycast(outward * (c.radius + 1.0f), -outward, hit, 2.0f));
        EXPECT_NEAR(hit.distance, RayToMesh(mesh, outward * (c.radius + 1.0f), -outward), 0.02f);
    }
}

// The sweep is rounded to steps of 10 degrees, ties to even: 45 is 4.5 steps and becomes 40, while
// 55 is 5.5 and becomes 60. A handle at -30 counts as 330. At 12 the rounded sweep would be only
// 10, and a full ring is expected instead.
TEST(PlatformBuilderTest, DraggedArcHandleSnapsItsSweep) {
    PlatformScene scene;
    scene.Add("Test/Arc", ARC);
    Engine::SceneObject* arc = scene.Place("Test/Arc");
    auto* custom = arc->GetComponent<PlatformCustomArc>();
    struct Case {
        float handleDegrees, angle;
    } cases[] = {{12, 360}, {17, 20}, {44, 40}, {45, 40}, {55, 60}, {95, 100}, {200, 200}, {-30, 330}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.handleDegrees);
        const float a = glm::radians(c.handleDegrees);
        // The handle's direction gives the sweep and its distance from the centre gives the
        // radius, so every case here should end with a radius of 3.
        custom->Scale(Vec3(0, std::sin(a), std::cos(a)) * 3.0f);
        EXPECT_FLOAT_EQ(custom->angle(), c.angle);
        EXPECT_NEAR(custom->radius(), 3.0f, 1e-5f);
        const Engine::Mesh& mesh = *arc->GetComponent<Engine::MeshRenderer>()->mesh();
        EXPECT_EQ(Engine::Testing::UnmatchedEdges(mesh), 0) << "a ring closes, an arc has caps";
    }
    // A handle 0.2 from the centre asks for a radius below the limit, which is held at 1.
    custom->Scale({0, 0, 0.2f});
    EXPECT_FLOAT_EQ(custom->radius(), 1.0f) << "never below the smallest radius";
}

TEST(PlatformBuilderTest, SegmentCollidersAreReusedAndSparesSwitchedOff) {
    PlatformScene scene;
    scene.Add("Test/Arc", ARC);
    Engine::SceneObject* arc = scene.Place("Test/Arc");
    auto* custom = arc->GetComponent<PlatformCustomArc>();
    // A reference to the builder's own list, so the checks after each rebuild see its current
    // contents.
    const auto& items = arc->GetComponent<PlatformBuilder>()->colliderItems();
    const std::size_t full = items.size();  // radius 4, 90 degrees: floor(6.283 / 0.6) = 10 segments
    ASSERT_EQ(full, 10u);
    // Plain pointers kept only to compare identity after the rebuild.
    std::vector<Engine::SceneObject*> first;
    for (const auto& item : items) first.push_back(item.get());
    custom->SetArc(40, 4);  // floor(2.79 / 0.6) = 4
    custom->Rebuild();
    ASSERT_EQ(items.size(), full);
    // Shrinking keeps all ten objects in their places: the first four stay on and the other six
    // are switched off, not removed.
    for (std::size_t k = 0; k < full; ++k) {
        EXPECT_EQ(items[k].get(), first[k]) << "reused, not rebuilt";
        EXPECT_EQ(items[k]->activeSelf(), k < 4) << k;
    }
    EXPECT_EQ(items[3]->name(), "Item3");
    // Returning to the first sweep must wake the spares and not add to the list, so the size is
    // still 10 and the last segment is active again.
    custom->SetArc(90, 4);
    custom->Rebuild();
    EXPECT_EQ(items.size(), full);
    EXPECT_TRUE(items[9]->activeSelf());
}

TEST(PlatformBuilderTest, ShortArcIsNotRebuiltAndBareBuilderMakesAMeshCollider) {
    PlatformScene scene;
    scene.Add("Test/Arc", ARC);
    Engine::SceneObject* arc = scene.Place("Test/Arc");
    auto* custom = arc->GetComponent<PlatformCustomArc>();
    // The revision of the mesh as placed, used to tell whether a later Rebuild wrote to it.
    const auto revision = arc->GetComponent<Engine::MeshRenderer>()->mesh()->revision();
    // The arc is only about 0.35 long, and 0.35 / 0.6 rounds down to no segments at all, so
    // Rebuild has to leave the existing mesh alone.
    custom->SetArc(20, 1);
    custom->Rebuild();
    EXPECT_EQ(arc->GetComponent<Engine::MeshRenderer>()->mesh()->revision(), revision);

    scene.Add("Test/Bare", R"({"name": "Bare", "components": [
        {"type": "PlatformBuilder", "fields": {"angle": 60, "radius": 5, "partWidth": 1}}]})");
    Engine::SceneObject* bare = scene.Place("Test/Bare");
    // The template lists neither a renderer nor a collider, so both components read below have to
    // come from this call.
    bare->GetComponent<PlatformBuilder>()->RebuildAsArc();
    const auto* collider = bare->GetComponent<Engine::MeshCollider>();
    ASSERT_NE(collider, nullptr);
    const Engine::Mesh& mesh = *bare->GetComponent<Engine::MeshRenderer>()->mesh();
    // Equal index counts are required before the loop reads both lists in step. Comparing corner
    // by corner checks the same triangles in the same order without requiring the same vertex
    // numbering.
    ASSERT_EQ(collider->mesh()->indices.size(), mesh.indices().size());
    for (std::size_t i = 0; i < mesh.indices().size(); ++i)
        ASSERT_EQ(collider->mesh()->vertices[collider->mesh()->indices[i]], Engine::Testing::Corner(mesh, i));
}

}  // namespace
}  // namespace Vantoro::Objects::Testing
