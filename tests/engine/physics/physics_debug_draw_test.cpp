// The physics debug view on the null renderer: collider outlines reach the line renderer.
#include <gtest/gtest.h>

#include <array>

#include "engine/math/rotation.h"
#include "engine/render/camera.h"
#include "engine/render/line_renderer.h"
#include "engine/render/physics_debug_draw.h"
#include "engine/render/renderer.h"
#include "support/physics_scene.h"

namespace Vantoro::Engine::Testing {
namespace {

struct Segment {
    Vec3 a;
    Vec3 b;
};

// The twelve edges of a box: corner pairs that differ along one axis only.
std::vector<Segment> BoxEdges(Vec3 center, Quat rotation, Vec3 size) {
    // Bits 0, 1 and 2 of the corner number choose the positive side in x, y and z. Corner 5 is
    // binary 101, so with size (1, 2, 3) its offset before rotation is (0.5, -1, 1.5).
    auto corner = [&](int bits) {
        const Vec3 sign((bits & 1) ? 1.0f : -1.0f, (bits & 2) ? 1.0f : -1.0f, (bits & 4) ? 1.0f : -1.0f);
        return center + rotation * (sign * size * 0.5f);
    };
    std::vector<Segment> edges;
    // An edge is added only from the end whose axis bit is clear, so it appears once: 8 corners
    // times 3 axes, halved, is 12.
    for (int from = 0; from < 8; ++from)
        for (int axis : {1, 2, 4})
            if (!(from & axis)) edges.push_back({corner(from), corner(from | axis)});
    return edges;
}

// Either direction counts, since the order in which a line's ends are emitted does not matter
// here.
bool Same(const Segment& s, Vec3 a, Vec3 b) {
    constexpr float EPS = 1e-4f;
    return (glm::distance(s.a, a) < EPS && glm::distance(s.b, b) < EPS) ||
           (glm::distance(s.a, b) < EPS && glm::distance(s.b, a) < EPS);
}

class PhysicsDebugDrawTest : public ::testing::Test {
protected:
    PhysicsDebugDrawTest() {
        SceneObject& eye = scene.engine().CreateObject("Camera");
        // The camera looks along -x from (12, 1, 3), straight at the boxes placed at (0, 1, 3), so
        // their outlines are in view and count as drawn.
        eye.transform().SetPosition({12.0f, 1.0f, 3.0f});
        eye.transform().SetRotation(LookRotation({-1.0f, 0.0f, 0.0f}));
        eye.AddComponent<Camera>();
        debug = scene.engine().CreateObject("Debug").AddComponent<PhysicsDebugDraw>();
    }
    void Frame() { scene.engine().Tick(1.0f / 30.0f); }
    LineRenderer& lines() { return *debug->GetComponent<LineRenderer>(); }

    PhysicsScene scene;
    // Initialized after the scene, whose engine it needs, and before the constructor body adds the
    // camera and the debug view.
    Renderer& renderer = scene.engine().AddSubsystem(Renderer::CreateNull(scene.engine()));
    PhysicsDebugDraw* debug = nullptr;
};

TEST_F(PhysicsDebugDrawTest, TheLineRendererReceivesTheTwelveEdgesOfABoxCollider) {
    struct Case {
        const char* name;
        bool body;
        Vec3 center;
    } cases[] = {{"static box", false, VEC3_ZERO}, {"box of a body, off its centre", true, Vec3(0, 0.5f, -1)}};
    const Vec3 position(0, 1, 3);
    const Quat rotation = AngleAxis(30.0f, VEC3_RIGHT);
    const Vec3 size(1, 2, 3);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SceneObject& box = scene.Box("Box", position, size);
        box.transform().SetRotation(rotation);
        box.GetComponent<BoxCollider>()->SetCenter(c.center);
        // A frame also ticks the engine, so gravity would pull the body away from the pose the
        // expected edges are computed from.
        if (c.body) box.AddComponent<Rigidbody>()->SetUseGravity(false);
        Frame();

        const auto& points = lines().points;
        ASSERT_EQ(points.size(), 24u);
        EXPECT_TRUE(lines().segments);
        std::array<int, 12> matched{};
        // The collider's centre is an offset in the box's own space, so it is rotated before being
        // added to the position.
        const auto edges = BoxEdges(position + rotation * c.center, rotation, size);
        for (std::size_t i = 0; i < points.size(); i += 2)
            for (std::size_t e = 0; e < edges.size(); ++e)
                if (Same(edges[e], points[i], points[i + 1])) ++matched[e];
        // Exactly one match per edge means that none is missing and none is drawn twice.
        for (std::size_t e = 0; e < edges.size(); ++e) EXPECT_EQ(matched[e], 1) << "edge " << e;
        EXPECT_EQ(renderer.stats().itemsDrawn, 1u) << "the outline is drawn";
        // Removed at once, so the next case's 24 points come from its own box alone.
        scene.engine().DestroyImmediate(box);
    }
}

TEST_F(PhysicsDebugDrawTest, DisablingTheViewClearsItsLines) {
    scene.Box("Box", Vec3(0, 1, 3), VEC3_ONE);
    Frame();
    ASSERT_EQ(lines().points.size(), 24u);
    debug->SetEnabled(false);
    // The lines are checked after another frame, and the draw count confirms that the emptied
    // renderer submits nothing.
    Frame();
    EXPECT_TRUE(lines().points.empty());
    EXPECT_EQ(renderer.stats().itemsDrawn, 0u);
    debug->SetEnabled(true);
    Frame();
    EXPECT_EQ(lines().points.size(), 24u);
}

}  // namespace
}  // namespace Vantoro::Engine::Testing
