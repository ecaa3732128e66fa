/*
 * Checks particles, skid marks, ribbon lines and skinned meshes by their counts, positions and
 * opacities, without reading pixels. Particle systems are stepped directly with Simulate, while
 * skid marks age through the engine's own ticks. The line and skin tests call CollectDrawItems
 * with a hand-made view and inspect the mesh that comes back. Order matters in two places: an
 * emitter is stopped before a test configures it, and a skeleton is placed before its bones are
 * bound.
 */
#include <gtest/gtest.h>

#include "engine/math/rotation.h"
#include "engine/render/camera_view.h"
#include "engine/render/line_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/skid_marks.h"
#include "engine/render/skinned_mesh_renderer.h"
#include "engine/scene/engine.h"

namespace Vantoro::Engine {
namespace {

// With this step 30 frames make one second, which is how the frame counts below turn into times.
constexpr float FRAME = 1.0f / 30.0f;

class EffectsTest : public ::testing::Test {
protected:
    Engine engine{EngineConfig{true, 7}};

    ParticleSystem& Emitter(std::uint32_t seed) {
        auto& object = engine.CreateObject("Smoke");
        auto* system = object.AddComponent<ParticleSystem>();
        system->SetSeed(seed);
        system->Stop();  // it started playing when it woke; each case starts it itself
        return *system;
    }
};

TEST_F(EffectsTest, EmissionRateAndBurstsGiveExactCounts) {
    struct Case {
        const char* name;
        float rate;
        std::vector<ParticleBurst> bursts;
        int frames;
        // The count is rate times time, rounded down, plus the bursts: 15 per second for 15 frames
        // is 7.5 and gives 7, while 10 per second for 30 frames plus a burst of 5 gives 15.
        std::size_t expected;
    } cases[] = {
        {"30 per second for one second", 30.0f, {}, 30, 30},
        {"rate 15 for half a second", 15.0f, {}, 15, 7},
        {"a burst only", 0.0f, {{0.1f, 12}}, 10, 12},
        {"burst plus rate", 10.0f, {{0.0f, 5}}, 30, 15},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ParticleSystem& system = Emitter(3);
        system.emissionRate = c.rate;
        system.bursts = c.bursts;
        // The longest case runs one second, so a lifetime of 10 lets no particle die and a
        // duration of 5 is never reached. The count is then exactly what was emitted.
        system.startLifetime = 10.0f;
        system.duration = 5.0f;
        system.Play();
        for (int i = 0; i < c.frames; ++i) system.Simulate(FRAME);
        EXPECT_EQ(system.particleCount(), c.expected);
    }
}

TEST_F(EffectsTest, LifetimeCapAndPlaybackControls) {
    ParticleSystem& system = Emitter(3);
    system.emissionRate = 100.0f;
    system.startLifetime = 0.5f;
    system.maxParticles = 20;
    system.Play();
    // Two seconds is well past the lifetime of 0.5. Without the cap about 100 * 0.5 = 50 particles
    // would be alive, so a count of 20 comes from maxParticles.
    for (int i = 0; i < 60; ++i) system.Simulate(FRAME);
    EXPECT_EQ(system.particleCount(), 20u) << "capped";
    system.Pause();
    const auto before = system.particles().front().position;
    system.Simulate(1.0f);
    EXPECT_EQ(system.particles().front().position, before) << "paused particles hold still";
    system.Stop();
    // A single step of one second is longer than the 0.5 lifetime, so the particles still alive at
    // Stop expire in it.
    system.Simulate(1.0f);
    EXPECT_EQ(system.particleCount(), 0u) << "stopped: no new ones, the old ones die out";
    // A direct Emit has to work on a stopped system too.
    system.Emit(4);
    EXPECT_EQ(system.particleCount(), 4u);
    system.Clear();
    EXPECT_EQ(system.particleCount(), 0u);
}

TEST_F(EffectsTest, SameSeedSameParticlesAndGravityPullsDown) {
    // Each run makes a new emitter in the same engine and returns a copy of its particles. If
    // emitters drew from one random sequence shared through the engine, two runs with seed 11
    // would differ.
    auto run = [&](std::uint32_t seed) {
        ParticleSystem& system = Emitter(seed);
        system.spread = 1.0f;
        system.shapeRadius = 0.5f;
        system.gravity = 1.0f;
        // With no starting speed, gravity is what gives the particles their downward velocity.
        system.startSpeed = 0.0f;
        system.Emit(5);
        for (int i = 0; i < 10; ++i) system.Simulate(FRAME);
        return system.particles();
    };
    const auto a = run(11), b = run(11), c = run(12);
    ASSERT_EQ(a.size(), 5u);
    for (std::size_t i = 0; i < a.size(); ++i) {
        EXPECT_EQ(a[i].position, b[i].position);
        EXPECT_LT(a[i].velocity.y, 0.0f);
    }
    // The seeds can show in the position because the shape radius scatters the starting points.
    EXPECT_NE(a[0].position, c[0].position);
}

class SkidMarksTest : public ::testing::Test {
protected:
    Engine engine{EngineConfig{true, 1}};
    SkidMarks* marks = nullptr;
    void SetUp() override { marks = engine.CreateObject("Skids").AddComponent<SkidMarks>(); }
    // Marks differ in ground, z and intensity alone, so the distance between two of them on the
    // same ground is the difference of their z values.
    void Lay(Transform* ground, float z, float intensity) {
        marks->AddSkidMark(ground, {0.0f, 0.0f, z}, VEC3_UP, VEC3_FORWARD, intensity);
    }
};

TEST_F(SkidMarksTest, NearbyMarksJoinAStripAndGapsStartANewOne) {
    Lay(nullptr, 0.0f, 1.0f);
    Lay(nullptr, 0.2f, 1.0f);
    Lay(nullptr, 5.0f, 1.0f);   // too far: a new strip
    Lay(nullptr, 5.2f, 0.0f);   // lifted: ends the strip, lays nothing
    Lay(nullptr, 5.3f, 1.0f);
    const auto& s = marks->sections();
    // Five calls leave four sections, because the call with zero intensity stores none.
    ASSERT_EQ(s.size(), 4u);
    EXPECT_FALSE(s[0].continuesPrevious);
    EXPECT_TRUE(s[1].continuesPrevious);
    EXPECT_FALSE(s[2].continuesPrevious);
    // This is the mark at 5.3. It starts a new strip because the zero-intensity call before it
    // ended the one at 5.0.
    EXPECT_FALSE(s[3].continuesPrevious);
}

TEST_F(SkidMarksTest, MarksFadeOverTimeAndOldestGiveWay) {
    marks->fadeTime = 1.0f;
    Lay(nullptr, 0.0f, 0.8f);
    EXPECT_NEAR(marks->OpacityOf(marks->sections()[0]), 0.8f, 1e-5f);
    for (int i = 0; i < 15; ++i) engine.Tick(FRAME);  // half a second
    // Half of a one-second fade takes 0.8 down to 0.4. The tolerance covers about one frame of
    // fading, 0.8 / 30 or roughly 0.027.
    EXPECT_NEAR(marks->OpacityOf(marks->sections()[0]), 0.4f, 0.03f);
    for (int i = 0; i < 20; ++i) engine.Tick(FRAME);
    EXPECT_EQ(marks->visibleSectionCount(), 0u);
    marks->maxSections = 3;
    // Marks go down at z = 0, 0.1, 0.2, 0.3 and 0.4. With room for three, the oldest give way and
    // 0.2 becomes the front.
    for (int i = 0; i < 5; ++i) Lay(nullptr, 0.1f * static_cast<float>(i), 1.0f);
    EXPECT_EQ(marks->sections().size(), 3u);
    EXPECT_NEAR(marks->sections().front().localPoint.z, 0.2f, 1e-5f);
}

TEST_F(SkidMarksTest, MarksRideAlongWithTheirGround) {
    auto& platform = engine.CreateObject("Platform");
    Lay(&platform.transform(), 1.0f, 1.0f);
    Lay(&platform.transform(), 1.2f, 1.0f);
    // The platform moves after the marks are laid, so they follow only if they are kept relative
    // to it. The marks then lie near y = 3, and the check at 2.5 leaves some room.
    platform.transform().SetPosition({0.0f, 3.0f, 0.0f});
    const Bounds b = marks->WorldBounds();
    EXPECT_GT(b.min.y, 2.5f);
}

TEST(LineRendererTest, PolylineLoopAndSegmentsMakeTheRightNumberOfRibbons) {
    Engine engine{EngineConfig{true, 1}};
    auto* line = engine.CreateObject("Links").AddComponent<LineRenderer>();
    line->points = {{0, 0, 0}, {0, 1, 0}, {0, 1, 1}, {0, 0, 1}};
    CameraView view;
    // The points lie in the plane x = 0, so a view along -x sees the ribbons broadside.
    view.forward = {-1.0f, 0.0f, 0.0f};
    struct Case {
        bool loop, segments;
        std::size_t quads;
    } cases[] = {{false, false, 3}, {true, false, 4}, {false, true, 2}};
    for (const auto& c : cases) {
        line->loop = c.loop;
        line->segments = c.segments;
        std::vector<DrawItem> items;
        line->CollectDrawItems(view, items);
        ASSERT_EQ(items.size(), 1u);
        // A quad is two triangles, hence six indices.
        EXPECT_EQ(items[0].mesh->indices().size(), c.quads * 6);
    }
}

}  // namespace
}  // namespace Vantoro::Engine

namespace Vantoro::Engine {
namespace {

TEST(SkinnedMeshRendererTest, VerticesAuthoredInTheRenderersSpaceFollowTheirBone) {
    // The renderer and its skeleton stand away from the origin when the bones are bound, as a
    // rider placed on a bike does.
    Engine engine{EngineConfig{true, 1}};
    SceneObject& rider = engine.CreateObject("Rider");
    rider.transform().SetPosition({5.0f, 1.0f, 0.0f});
    SceneObject& arm = engine.CreateChild("Arm", rider.transform());
    arm.transform().SetLocalPosition({0.0f, 1.0f, 0.0f});
    auto* skin = rider.AddComponent<SkinnedMeshRenderer>();
    auto mesh = std::make_shared<Mesh>();
    // One point on the arm, one that follows no bone, in the renderer's own space.
    mesh->SetGeometry({{0.0f, 1.5f, 0.0f}, {0.0f, 0.0f, 2.0f}}, {}, {}, {});
    // An index of -1 marks a vertex that follows no bone.
    mesh->SetBoneIndices({0, -1});
    skin->SetMesh(mesh);
    // Binding takes the bones' present placement as the rest pose, so the rider and the arm have
    // to be in position before this call.
    skin->SetBones({&arm});
    CameraView view;
    view.forward = {-1.0f, 0.0f, 0.0f};
    // Collects afresh on each call, so it sees the latest transforms. It returns a copy of the
    // positions, which outlives the local draw items.
    auto positions = [&] {
        std::vector<DrawItem> items;
        skin->CollectDrawItems(view, items);
        return items.at(0).mesh->positions();
    };
    // The authored (0, 1.5, 0) plus the rider's (5, 1, 0) gives (5, 2.5, 0), which is 0.5 above
    // the arm's origin at (5, 2, 0).
    EXPECT_LT(glm::distance(positions()[0], Vec3(5.0f, 2.5f, 0.0f)), 1e-5f) << "the bind pose draws as authored";
    arm.transform().SetLocalRotation(AngleAxis(90.0f, VEC3_FORWARD));  // +y turns to -x
    rider.transform().SetPosition({6.0f, 1.0f, 0.0f});
    // The arm's origin is now at (6, 2, 0), and the 0.5 that pointed up from it points along -x,
    // which gives (5.5, 2, 0).
    EXPECT_LT(glm::distance(positions()[0], Vec3(5.5f, 2.0f, 0.0f)), 1e-5f);
    EXPECT_LT(glm::distance(positions()[1], Vec3(6.0f, 1.0f, 2.0f)), 1e-5f) << "an unbound vertex rides with the renderer";
}

}  // namespace
}  // namespace Vantoro::Engine
