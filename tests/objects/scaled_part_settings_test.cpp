#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/math/rotation.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "level/settings_table.h"
#include "objects/level_object_settings_scaled_part.h"
#include "objects/scaled_part_edit_script.h"
#include "objects_scene.h"

namespace Vantoro::Objects {
namespace {

using Lock = LevelObjectSettingsScaledPart::LockType;
using Layer = Level::LevelObjectLayer;
using Engine::Vec3;

// Stands in for a platform or falsework: remembers what the settings asked of it.
class RecordingEditScript : public Engine::Component, public ScaledPartEditScript {
public:
    void Scale(Vec3 handle) override { scaled.push_back(handle); }
    void Rotate() override { ++rotations; }
    void Rebuild() override { ++rebuilds; }
    // Whatever the test puts in handleHome is reported as the handle's place, in local space. Left
    // empty, the script names no place.
    std::optional<Vec3> Parse() const override { return handleHome; }
    void SetLayer(Layer layer) override { layers.push_back(layer); }

    std::vector<Vec3> scaled;
    int rotations = 0;
    int rebuilds = 0;
    std::vector<Layer> layers;
    std::optional<Vec3> handleHome;
};

// Deliberately not zero, so a mix-up of world and local coordinates changes the result.
const Vec3 ORIGIN{0.0f, 1.0f, 2.0f};

// Plain pointers into the scene passed to MakePart, so a Part must not be used after that scene is
// gone.
struct Part {
    LevelObjectSettingsScaledPart* settings;
    RecordingEditScript* script;
    Engine::Transform* top;
};

// A hand-drawn part leaves scaling and turning to its script, so both auto flags are off. The
// script is attached either way, which lets a test show that a plain part never calls it.
Part MakePart(Testing::ObjectsScene& scene, bool handDrawn = true) {
    Engine::SceneObject& object = scene.Object("Part", ORIGIN, {"Top"});
    Part part{object.AddComponent<LevelObjectSettingsScaledPart>(), object.AddComponent<RecordingEditScript>(),
              object.transform().Find("Top")};
    part.settings->autoScale = !handDrawn;
    part.settings->autoRotate = !handDrawn;
    return part;
}

void ExpectVec(Vec3 actual, Vec3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-5f);
    EXPECT_NEAR(actual.y, expected.y, 1e-5f);
    EXPECT_NEAR(actual.z, expected.z, 1e-5f);
}

TEST(ScaledPartSettings, TheHandleIsLockedAndKeptOutOfTheOrigin) {
    struct Case {
        const char* what;
        Lock lockY, lockZ;
        // Measured from the part; ORIGIN is added before it goes to Rebuild.
        Vec3 dragged;  // local
        Vec3 expected;
    };
    // The 0.18 cases show the order: locks come first, then the push outwards. (0.03, 0.04) is
    // 0.05 long, so it grows 3.6 times to (0.108, 0.144). A handle exactly on the origin has no
    // direction, so the push takes an axis and a sign that the locks still allow.
    const Case cases[] = {
        {"free, off the track plane: x goes to 0", Lock::None, Lock::None, {1, 2, 3}, {0, 2, 3}},
        {"z locked: only vertical", Lock::None, Lock::Both, {0, 2, 3}, {0, 2, 0}},
        {"y locked: only along the track", Lock::Both, Lock::None, {0, 2, 3}, {0, 0, 3}},
        {"y kept above the origin", Lock::Positive, Lock::None, {0, -2, 3}, {0, 0.01f, 3}},
        {"z kept behind the origin", Lock::None, Lock::Negative, {0, 2, 3}, {0, 2, -0.01f}},
        {"closer than 0.18: pushed out along its direction", Lock::None, Lock::None, {0, 0.03f, 0.04f}, {0, 0.108f, 0.144f}},
        {"on the origin with z locked: pushed up", Lock::None, Lock::Both, {0, 0, 0}, {0, 0.18f, 0}},
        {"on the origin with y locked: pushed along the track", Lock::Both, Lock::None, {0, 0, 0}, {0, 0, 0.18f}},
        {"on the origin, z locked, y only below: pushed down", Lock::Negative, Lock::Both, {0, 0, 0}, {0, -0.18f, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Testing::ObjectsScene scene;
        Part part = MakePart(scene);
        part.settings->lockY = c.lockY;
        part.settings->lockZ = c.lockZ;
        part.settings->Rebuild(ORIGIN + c.dragged);
        ExpectVec(part.top->localPosition(), c.expected);
        // One drag must lead to exactly one Scale call; ASSERT also guards the index on the next
        // line.
        ASSERT_EQ(part.script->scaled.size(), 1u);
        ExpectVec(part.script->scaled[0], c.expected);
        EXPECT_EQ(part.script->rotations, 1);
    }
}

TEST(ScaledPartSettings, APlainPartStretchesAndTurnsItsRendererToTheHandle) {
    Testing::ObjectsScene scene;
    Part part = MakePart(scene, false);
    Engine::SceneObject& drawing = scene.engine.CreateChild("Drawing", part.settings->transform());
    part.settings->rend = drawing.AddComponent<Engine::MeshRenderer>();
    // The renderer's y scale is the handle's distance divided by this: 3 / 0.5 gives 6, and 2 /
    // 0.5 gives 4 further down.
    part.settings->baseDist = 0.5f;
    part.settings->Rebuild(ORIGIN + Vec3(0, 3, 0));  // straight up, 3 long
    EXPECT_NEAR(drawing.transform().localScale().y, 6.0f, 1e-5f);
    // Straight up: 180 - (90 + 90) = 0 degrees about x.
    EXPECT_NEAR(std::fabs(drawing.transform().rotation().w), 1.0f, 1e-5f);
    part.settings->Rebuild(ORIGIN + Vec3(0, 0, 2));  // along the track: a quarter turn
    EXPECT_NEAR(drawing.transform().localScale().y, 4.0f, 1e-5f);
    // The drawing's own y axis must now point along the track, towards the handle.
    ExpectVec(drawing.transform().rotation() * Vec3(0, 1, 0), {0, 0, 1});
    EXPECT_TRUE(part.script->scaled.empty());
    EXPECT_EQ(part.script->rotations, 0);
}

TEST(ScaledPartSettings, StoredHandleRebuildsThePartAndAMissingOneKeepsTheTemplateSize) {
    Testing::ObjectsScene scene;
    Part part = MakePart(scene);
    Level::SettingsTable stored;
    // Stored in world space: less ORIGIN (0, 1, 2) this is (0, 0, 7).
    stored.Set("top", Level::MyVector(0.0f, 1.0f, 9.0f));
    part.settings->SetData(stored);
    ASSERT_EQ(part.script->scaled.size(), 1u);
    ExpectVec(part.script->scaled[0], {0, 0, 7});

    // Missing data still triggers a build. The handle has already been moved by the call before,
    // so that position is used again.
    part.settings->SetData(std::nullopt);
    ASSERT_EQ(part.script->scaled.size(), 2u);
    ExpectVec(part.script->scaled[1], {0, 0, 7});  // from where the handle now is

    Level::SettingsTable wrong;
    // A number where a vector is expected. Just the extra Scale call is checked here, not the size
    // it was given.
    wrong.Set("top", 4.0f);
    part.settings->SetData(wrong);
    ASSERT_EQ(part.script->scaled.size(), 3u) << "a stored handle of the wrong kind left the part unbuilt";
}

TEST(ScaledPartSettings, ParseStoresTheHandleWhereThePartSaysItBelongs) {
    Testing::ObjectsScene scene;
    Part part = MakePart(scene);
    part.script->handleHome = Vec3(0, 0, 4.5f);
    // Would be stored as (0, 4, 5) if Parse took the handle's current position. The script's
    // answer wins, giving ORIGIN + (0, 0, 4.5) = (0, 1, 6.5).
    part.top->SetLocalPosition({0, 3, 3});  // dragged somewhere, then snapped by the part
    const Level::LevelObject record = part.settings->Parse();
    ASSERT_TRUE(record.data.has_value());
    const auto* top = record.data->Find("top");
    ASSERT_NE(top, nullptr);
    const auto& v = std::get<Level::MyVector>(*top);
    EXPECT_FLOAT_EQ(v.x, 0.0f);
    EXPECT_FLOAT_EQ(v.y, 1.0f);
    EXPECT_FLOAT_EQ(v.z, 6.5f);
    EXPECT_TRUE(part.settings->GetFields().empty());
}

TEST(ScaledPartSettings, LayersCycleOnlyWhereTheTemplateAllowsThem) {
    struct Case {
        const char* what;
        bool useLayer;
        Layer current;
        Layer next;
    };
    const Case cases[] = {
        {"back to mid", true, Layer::Back, Layer::Mid},
        {"mid to front", true, Layer::Mid, Layer::Front},
        {"front wraps to back", true, Layer::Front, Layer::Back},
        {"a value outside the three is kept", true, static_cast<Layer>(7), static_cast<Layer>(7)},
        {"no layers: always mid", false, Layer::Front, Layer::Mid},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Testing::ObjectsScene scene;
        Part part = MakePart(scene);
        part.settings->useLayer = c.useLayer;
        EXPECT_EQ(part.settings->NextLayer(c.current), c.next);
        // A part without layers reports Mid whatever it was asked for.
        EXPECT_EQ(part.settings->GetLayer(), c.useLayer ? c.next : Layer::Mid);
        // NextLayer rebuilds once in every case, even when the layer is kept or the part has none.
        EXPECT_EQ(part.script->rebuilds, 1);
        ASSERT_EQ(part.script->layers.size(), 1u);
        EXPECT_EQ(part.script->layers[0], c.next);

        part.settings->SetLayer(Layer::Back);
        // SetLayer, unlike NextLayer, leaves a part without layers alone, so its count stays at
        // the one rebuild from before.
        EXPECT_EQ(part.script->rebuilds, c.useLayer ? 2 : 1) << "SetLayer on a part without layers rebuilt it";
        EXPECT_EQ(part.settings->GetLayer(), c.useLayer ? Layer::Back : Layer::Mid);
    }
}

}  // namespace
}  // namespace Vantoro::Objects
