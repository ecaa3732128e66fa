// Renderers that name the same primitive at the same size draw one shared mesh; any other shape or
// size gets its own, and a shared mesh goes when its last renderer does.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/assets/component_registry.h"
#include "engine/assets/template_library.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/register_render_components.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene_object.h"

namespace Vantoro::Engine {
namespace {

// Googletest builds a new fixture for each test, so every test starts with an empty engine.
// PrimitiveByName is static and takes no engine, so sharing is not tied to the fixture; what
// separates tests is that the objects holding the meshes go with their engine.
class PrimitiveMeshCacheTest : public ::testing::Test {
protected:
    // Templates name their component type as a string, so the type must be registered before the
    // first Place. The registry is global and this runs once per test, so registering again in the
    // same process has to be harmless.
    PrimitiveMeshCacheTest() { RegisterRenderComponents(ComponentRegistry::Global()); }

    // An object from a template whose only component is a renderer with these fields.
    SceneObject* Place(const std::string& fields) {
        // The counter gives every call its own path, Test/Primitive0, then Test/Primitive1 and so
        // on. Two renderers therefore come from two templates, and a mesh they share cannot be
        // explained by a shared template.
        const std::string path = "Test/Primitive" + std::to_string(placed_++);
        // The fields are pasted in as raw text, so they must be one complete JSON object; "{}" is
        // valid and leaves every field at its default. Malformed text makes parse throw, which
        // fails the test.
        library.Add(path, nlohmann::json::parse(R"({"name": "Marker", "components": [{"type": "MeshRenderer", "fields": )" + fields + "}]}"));
        return library.Instantiate(engine, path);
    }
    // The caller gets an owning pointer, and the placed object stays in the engine as well. A
    // failed placement is recorded here and returned as null, because the ASSERT macros cannot be
    // used in a function that returns a value; callers must check the result.
    std::shared_ptr<Mesh> MeshOf(const std::string& fields) {
        SceneObject* object = Place(fields);
        EXPECT_NE(object, nullptr) << fields;
        return object ? object->GetComponent<MeshRenderer>()->mesh() : nullptr;
    }

    Engine engine{EngineConfig{true}};
    TemplateLibrary library;
    int placed_ = 0;
};

TEST_F(PrimitiveMeshCacheTest, OneShapeAtOneSizeIsOneMesh) {
    struct Case {
        const char* name;
        const char* first;
        const char* second;
        bool shared;
    } cases[] = {
        {"two snap markers", R"({"mesh": "Sphere", "size": [0.3, 0.3, 0.3]})", R"({"mesh": "Sphere", "size": [0.3, 0.3, 0.3], "color": [1, 0, 0, 1]})", true},
        {"a larger sphere", R"({"mesh": "Sphere", "size": [0.3, 0.3, 0.3]})", R"({"mesh": "Sphere", "size": [0.45, 0.45, 0.45]})", false},
        {"a sphere's unused height", R"({"mesh": "Sphere", "size": [0.3, 1, 1]})", R"({"mesh": "Sphere", "size": [0.3, 5, 2]})", true},
        {"equal boxes", R"({"mesh": "Box", "size": [1, 2, 3]})", R"({"mesh": "Box", "size": [1, 2, 3]})", true},
        {"a longer box", R"({"mesh": "Box", "size": [1, 2, 3]})", R"({"mesh": "Box", "size": [1, 2, 4]})", false},
        {"the default box", R"({})", R"({"mesh": "Box", "size": [1, 1, 1]})", true},
        {"box and sphere of one size", R"({"mesh": "Box", "size": [1, 1, 1]})", R"({"mesh": "Sphere", "size": [1, 1, 1]})", false},
        {"a taller capsule", R"({"mesh": "Capsule", "size": [0.5, 2, 0.5]})", R"({"mesh": "Capsule", "size": [0.5, 3, 0.5]})", false},
        {"a wider wheel", R"({"mesh": "Wheel", "size": [0.2, 1, 1]})", R"({"mesh": "Wheel", "size": [0.3, 1, 1]})", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both meshes are held at once, so two different meshes cannot have the same address and
        // comparing pointers is a sound test of sharing.
        const auto first = MeshOf(c.first), second = MeshOf(c.second);
        ASSERT_TRUE(first && second);
        EXPECT_EQ(first == second, c.shared);
    }
}

// The odd values of 7 and 9 sit on axes the shape ignores. Sphere, Capsule and Cylinder halve x
// into a radius, so 0.5 becomes 0.25, and the last two keep y as the full height. Wheel takes its
// radius from y and its half width from x: 1.4 and 0.2 give 0.7 and 0.1. Plane keeps x and z.
TEST_F(PrimitiveMeshCacheTest, ASharedMeshIsTheOneItsShapeAndSizeMake) {
    struct Case {
        const char* name;
        Vec3 size;
        std::shared_ptr<Mesh> made;
    } cases[] = {
        {"Box", {1, 2, 3}, Mesh::Box({1, 2, 3})},
        {"Sphere", {0.3f, 9, 9}, Mesh::Sphere(0.15f)},
        {"Capsule", {0.5f, 2, 7}, Mesh::Capsule(0.25f, 2.0f)},
        {"Cylinder", {0.6f, 1.5f, 7}, Mesh::Cylinder(0.3f, 1.5f)},
        {"Wheel", {0.2f, 1.4f, 7}, Mesh::Wheel(0.7f, 0.1f)},
        {"Plane", {4, 9, 2}, Mesh::Plane({4, 2})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto shared = MeshRenderer::PrimitiveByName(c.name, c.size);
        ASSERT_NE(shared, nullptr);
        // Exact equality works because halving a float loses nothing: 0.3f / 2 is the same value
        // as 0.15f. A size that reached the mesh by a rounding route would fail here.
        EXPECT_EQ(shared->positions(), c.made->positions());
        EXPECT_EQ(shared->normals(), c.made->normals());
        EXPECT_EQ(shared->indices(), c.made->indices());
        EXPECT_EQ(shared->closed(), c.made->closed());
    }
    EXPECT_EQ(MeshRenderer::PrimitiveByName("Cone", VEC3_ONE), nullptr);
}

TEST_F(PrimitiveMeshCacheTest, ASharedMeshGoesWithItsLastRendererAndIsMadeAgainAfter) {
    SceneObject* first = Place(R"({"mesh": "Cylinder", "size": [0.37, 1.1, 0.37]})");
    SceneObject* second = Place(R"({"mesh": "Cylinder", "size": [0.37, 1.1, 0.37]})");
    ASSERT_TRUE(first && second);
    // A weak pointer watches the mesh without owning it; a shared one would keep it alive and the
    // expiry check below could never pass.
    const std::weak_ptr<Mesh> shared = first->GetComponent<MeshRenderer>()->mesh();
    const std::uint64_t id = shared.lock()->id();
    engine.Destroy(*first);
    // Destroy only marks the object; the tick is what frees it and releases its hold on the mesh.
    engine.Tick(1.0f / 30.0f);
    EXPECT_FALSE(shared.expired()) << "the second renderer still draws it";
    engine.Destroy(*second);
    engine.Tick(1.0f / 30.0f);
    EXPECT_TRUE(shared.expired()) << "the cache must not keep meshes nobody draws";
    const auto again = MeshOf(R"({"mesh": "Cylinder", "size": [0.37, 1.1, 0.37]})");
    ASSERT_NE(again, nullptr);
    // Ids are compared, not addresses, since the allocator may put the new mesh where the old one
    // was.
    EXPECT_NE(again->id(), id) << "a new mesh, with a GPU copy of its own";
}

}  // namespace
}  // namespace Vantoro::Engine
