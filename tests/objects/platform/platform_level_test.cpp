// A level holding every resizable part, built by the real level host from the shipped templates,
// saved to a level file and built again from it.
#include <cmath>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include "core/level.h"
#include "engine/math/rotation.h"
#include "engine/physics/box_collider.h"
#include "engine/render/mesh.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "level/level_file_operations.h"
#include "core/level_host_scene.h"
#include "support/mesh_checks.h"
#include "objects/level_object_settings_scaled_part.h"
#include "objects/platform/falsework.h"
#include "objects/platform/platform_builder.h"
#include "objects/platform/platform_custom.h"
#include "objects/platform/platform_custom_arc.h"
#include "objects/platform/platform_mesh.h"

namespace Vantoro::Objects {
namespace {

namespace Record = ::Vantoro::Level;
using Core::Testing::LevelHostScene;
using Engine::Vec3;

// Builds one stored record. The caller gives the handle in the part's own space, but the file
// keeps it in world space, so a part at (0, 1, 30) with top (0, 0.7, 2) stores (0, 1.7, 32).
// Without a top, data stays empty and the part is expected to come up at its template's size.
Record::LevelObject Part(const std::string& key, Vec3 pos, std::optional<Vec3> top, Record::LevelObjectLayer layer = Record::LevelObjectLayer::Mid,
                         float pitch = 0.0f) {
    const Engine::Quat q = Engine::QuatFromEuler({pitch, 0.0f, 0.0f});
    Record::LevelObject o(key, {pos.x, pos.y, pos.z}, {q.x, q.y, q.z, q.w}, false, 0.0f, Record::ObjectType::Standard, -1, layer);
    if (top) {
        o.data.emplace();
        // The offset is turned by the part's rotation before the position is added. A pitched
        // part's handle would otherwise decode to another angle once the part is loaded.
        const Vec3 world = pos + q * *top;
        o.data->Set("top", Record::MyVector(world.x, world.y, world.z));
    }
    return o;
}

// Degrees count from +z towards +y in the x = 0 plane, matching the arc trail: OnArc(60, 5) is
// about (0, 4.33, 2.5).
Vec3 OnArc(float degrees, float radius) {
    const float a = degrees * 3.14159265f / 180.0f;
    return {0.0f, std::sin(a) * radius, std::cos(a) * radius};
}

std::string Write(Record::LevelClass level, const std::string& name) {
    // The process id keeps test processes running side by side from writing to the same file.
    // Within one process only the name tells files apart, so each call needs its own.
    const auto path = std::filesystem::temp_directory_path() /
                      ("vantoro-" + name + "-" + std::to_string(::getpid()) + ".lvl");
    // EXPECT rather than ASSERT, because an ASSERT can't be used in a function that returns a
    // value.
    EXPECT_TRUE(Record::LevelFileOperations("").SaveLevel(level, "", path.string(), true));
    return path.string();
}

// The tests address these parts by position, 0 to 8, and count seven platforms and two falseworks.
// Adding, removing or reordering an entry means updating those indices and counts.
Record::LevelClass EveryPart() {
    Record::LevelClass level;
    level.name = "parts";
    level.levelObjects = {
        Part("CustomDesert", {0, 0, 0}, Vec3(0, 0, 4.5f)),
        Part("CustomArctic", {0, 2, 20}, std::nullopt, Record::LevelObjectLayer::Mid, 10.0f),
        Part("CustomForest", {0, 1, 30}, Vec3(0, 0.7f, 2.0f)),  // the handle's height is locked away
        Part("ArcForest", {0, 0, 40}, OnArc(60.0f, 5.0f)),
        Part("ArcDesert", {0, 0, 60}, OnArc(12.0f, 3.0f)),  // just past the start: a closed ring
        Part("ArcArctic", {0, 0, 70}, std::nullopt),
        Part("Falsework", {0, -3, 80}, Vec3(0, 2, 0), Record::LevelObjectLayer::Front),
        Part("Falsework", {0, -3, 85}, Vec3(0, 0.4f, 0.3f), Record::LevelObjectLayer::Back),
        Part("ArcArctic", {0, 10, 100}, OnArc(80.0f, 9.0f), Record::LevelObjectLayer::Mid, 130.0f),  // hung as a half-pipe
    };
    return level;
}

// What the built parts show: every mesh vertex and every collider box.
struct Built {
    // One entry per object that has a PlatformBuilder. The falseworks add none, so mesh 6 here
    // belongs to object 8, not object 6.
    std::vector<std::vector<Vec3>> meshes;
    std::vector<Vec3> boxes;  // size then centre, per box collider under each part
};

// Copies the vertices and box values out, so the result can still be compared after the scene it
// came from has been destroyed.
Built Inspect(Core::Level& level) {
    Built built;
    for (const auto& settings : level.levelObjects) {
        if (auto* builder = settings->GetComponent<PlatformBuilder>()) built.meshes.push_back(builder->mesh()->positions());
        std::vector<Engine::BoxCollider*> boxes;
        settings->sceneObject().GetComponentsInChildren(boxes);
        // Boxes on inactive objects are left out, and the rest keep the order in which they were
        // found, so comparing two results also compares that order.
        for (auto* box : boxes)
            if (box->sceneObject().activeInHierarchy()) built.boxes.insert(built.boxes.end(), {box->size(), box->center()});
    }
    return built;
}

// An index past the end throws, while an object without a T gives null. Tests that dereference the
// result directly therefore depend on the order set up in EveryPart.
template <class T>
T* PartOf(Core::Level& level, std::size_t index) {
    return level.levelObjects.at(index)->GetComponent<T>();
}

TEST(PlatformLevel, EveryPartIsBuiltToItsStoredSize) {
    LevelHostScene scene;
    Core::Level& level = scene.Open(Write(EveryPart(), "parts-size"));
    ASSERT_TRUE(level.creationComplete);
    // Fatal on a mismatch, since everything below reaches parts by fixed index.
    ASSERT_EQ(level.levelObjects.size(), 9u);
    // The message after << is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(scene.errors.empty()) << scene.errors.front();

    // The handle marks half the length: 4.5 along z gives a width of 9.
    EXPECT_FLOAT_EQ(PartOf<PlatformCustom>(level, 0)->width(), 9.0f);
    EXPECT_FLOAT_EQ(PartOf<PlatformCustom>(level, 1)->width(), 12.0f);  // the template's
    // Were the 0.7 of height not dropped, the handle would be about 2.12 long and the width about
    // 4.24 instead of 4.
    EXPECT_FLOAT_EQ(PartOf<PlatformCustom>(level, 2)->width(), 4.0f);
    EXPECT_NEAR(PartOf<PlatformCustomArc>(level, 3)->radius(), 5.0f, 1e-5f);
    EXPECT_FLOAT_EQ(PartOf<PlatformCustomArc>(level, 3)->angle(), 60.0f);
    EXPECT_FLOAT_EQ(PartOf<PlatformCustomArc>(level, 4)->angle(), 360.0f);
    EXPECT_FLOAT_EQ(PartOf<PlatformCustomArc>(level, 5)->angle(), 90.0f);
    auto* front = PartOf<Falsework>(level, 6);
    EXPECT_FLOAT_EQ(front->height(), 2.0f);
    EXPECT_EQ(front->layer(), Record::LevelObjectLayer::Front);
    EXPECT_FLOAT_EQ(front->items().at(0)->transform().localPosition().x, 0.9f);
    auto* back = PartOf<Falsework>(level, 7);
    EXPECT_FLOAT_EQ(back->height(), 0.5f) << "the height handle is kept above the shortest distance";
    EXPECT_FLOAT_EQ(back->items().at(0)->transform().localPosition().x, -0.9f);

    // The handle was stored in world space on a part pitched by 130, so getting 9 and 80 back
    // shows that the pitch is undone before radius and angle are read.
    EXPECT_NEAR(PartOf<PlatformCustomArc>(level, 8)->radius(), 9.0f, 1e-4f);
    EXPECT_FLOAT_EQ(PartOf<PlatformCustomArc>(level, 8)->angle(), 80.0f);

    // Snap points end up at the platforms' ends: the straight one's on its box (start and end swapped along z,
    // as placed levels expect), the arc's on the riding surface and the underside of its first and last segment.
    const auto snapLocal = [&](std::size_t part, std::size_t index) {
        return PartOf<PlatformBuilder>(level, part)->snapPoints().at(index)->transform().localPosition();
    };
    EXPECT_NEAR(snapLocal(0, 0).z, 4.5f, 1e-5f);
    EXPECT_NEAR(snapLocal(0, 1).z, 4.5f, 1e-5f);
    EXPECT_NEAR(snapLocal(0, 2).z, 0.0f, 1e-5f);
    EXPECT_NEAR(snapLocal(0, 3).z, 0.0f, 1e-5f);
    for (std::size_t index : {0u, 1u, 2u, 3u}) {
        // Even points lie on the outer, ridden face and odd ones on the underside, half the 0.312
        // thickness either side of the radius: 5.156 and 4.844.
        const float expected = index % 2 == 0 ? 5.0f + 0.156f : 5.0f - 0.156f;
        EXPECT_NEAR(glm::length(snapLocal(3, index)), expected, 0.01f) << "arc snap point " << index;
    }
    // cos 60 is 0.5, so z is 2.578. A point left on the trail's own radius would sit at 2.5, well
    // outside the tolerance.
    EXPECT_NEAR(snapLocal(3, 0).z, 5.156f * 0.5f, 0.01f) << "the arc's far end is at 60 degrees";
    EXPECT_NEAR(snapLocal(3, 2).y, 0.0f, 0.01f) << "the arc's near end is at 0 degrees";

    // The falseworks have no PlatformBuilder, so the null check passes over them.
    for (std::size_t i = 0; i < level.levelObjects.size(); ++i)
        if (auto* builder = PartOf<PlatformBuilder>(level, i)) {
            EXPECT_EQ(Engine::Testing::UnmatchedEdges(*builder->mesh()), 0) << "platform " << i;
        }
}

// A level wakes each platform at its template's size, then gives it its layer and its stored size;
// only the size it is seen at may be built: its mesh has had exactly the edits of one build.
TEST(PlatformLevel, EachPlatformBuildsItsMeshOnceOnLoad) {
    LevelHostScene scene;
    Core::Level& level = scene.Open(Write(EveryPart(), "parts-once"));
    ASSERT_TRUE(level.creationComplete);
    int platforms = 0;
    for (std::size_t i = 0; i < level.levelObjects.size(); ++i) {
        const auto* builder = PartOf<PlatformBuilder>(level, i);
        if (!builder) continue;
        ++platforms;
        // Null for the straight platforms, which is why the angle is read only behind the null
        // check in the Build call below.
        const auto* arc = PartOf<PlatformCustomArc>(level, i);
        Engine::Mesh once;
        // The reference uses the builder's own section and trail, with caps skipped only for a
        // full ring. Its palette is the default one, so colours are not compared, just positions
        // and revision.
        PlatformMesh::Build(builder->section(), builder->trail(), arc && arc->angle() >= 360.0f, {}, once);
        const Engine::Mesh& mesh = *builder->mesh();
        EXPECT_EQ(mesh.positions(), once.positions()) << "platform " << i << " shows its stored size";
        // Equal positions alone could not show a second build, because the same trail gives the
        // same vertices again. The revision also counts the edits made on the way there.
        EXPECT_EQ(mesh.revision(), once.revision()) << "platform " << i << " was built more than once";
    }
    // Nine parts less two falseworks. Without this count the test would pass even if no builder
    // were found.
    EXPECT_EQ(platforms, 7);
}

TEST(PlatformLevel, SaveLoadAndBuildKeepsEverySettingAndTheSameMeshes) {
    Record::LevelClass saved;
    Built first;
    {
        // The inner scope destroys the first scene before the second one opens. Only the copied
        // record and the copied geometry carry over.
        LevelHostScene scene;
        Core::Level& level = scene.Open(Write(EveryPart(), "parts-first"));
        ASSERT_TRUE(level.creationComplete);
        first = Inspect(level);
        // Writes the state of the built parts back into levelClass, so it has to run before that
        // record is copied.
        level.ParseLevelToLevelClass();
        saved = level.levelClass;
    }
    LevelHostScene scene;
    Core::Level& level = scene.Open(Write(saved, "parts-second"));
    ASSERT_TRUE(level.creationComplete);
    EXPECT_TRUE(scene.errors.empty()) << scene.errors.front();
    // Parsed again so that both sides of the comparison come from built parts, not from the
    // handwritten records.
    level.ParseLevelToLevelClass();
    ASSERT_EQ(level.levelClass.levelObjects.size(), saved.levelObjects.size());
    for (std::size_t i = 0; i < saved.levelObjects.size(); ++i) {
        const Record::LevelObject &now = level.levelClass.levelObjects[i], &then = saved.levelObjects[i];
        EXPECT_EQ(now, then) << "object " << i << " " << then.name << ": pos " << now.pos->z << " / " << then.pos->z
                             << ", layer " << static_cast<int>(now.layer) << " / " << static_cast<int>(then.layer);
        // The record comparison above already covers the handle. This repeats it to print the
        // coordinates on a failure, and the guard keeps Find from being dereferenced for parts
        // without a stored top.
        if (now.data && then.data && now.data->Has("top")) {
            const auto a = std::get<Record::MyVector>(*now.data->Find("top")), b = std::get<Record::MyVector>(*then.data->Find("top"));
            EXPECT_EQ(a, b) << "top " << a.x << " " << a.y << " " << a.z << " / " << b.x << " " << b.y << " " << b.z;
        }
    }
    // Checks the live component as well, since the parsed record could agree while the part itself
    // sits on another layer.
    for (std::size_t i = 0; i < saved.levelObjects.size(); ++i)
        EXPECT_EQ(level.levelObjects[i]->GetLayer(), saved.levelObjects[i].layer) << "object " << i;

    const Built second = Inspect(level);
    ASSERT_EQ(second.meshes.size(), first.meshes.size());
    for (std::size_t m = 0; m < first.meshes.size(); ++m) {
        ASSERT_EQ(second.meshes[m].size(), first.meshes[m].size()) << "platform " << m;
        // Vertices must match exactly, with no tolerance, so a handle that drifts on its way
        // through the file is caught. ASSERT stops at the first difference instead of reporting
        // every vertex after it.
        for (std::size_t v = 0; v < first.meshes[m].size(); ++v)
            ASSERT_EQ(second.meshes[m][v], first.meshes[m][v]) << "platform " << m << ", vertex " << v;
    }
    EXPECT_EQ(second.boxes, first.boxes);
}

}  // namespace
}  // namespace Vantoro::Objects
