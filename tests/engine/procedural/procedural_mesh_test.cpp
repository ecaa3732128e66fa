// The template-facing component: meshes reach the renderer and the collider, and definitions are
// built once however many objects use them.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/assets/template_library.h"
#include "engine/physics/mesh_collider.h"
#include "engine/physics/physics_components.h"
#include "engine/physics/physics_world.h"
#include "engine/platform/log.h"
#include "engine/procedural/procedural_mesh.h"
#include "engine/procedural/register_procedural_components.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/register_render_components.h"
#include "engine/assets/component_registry.h"
#include "engine/scene/engine.h"
#include "support/mesh_checks.h"

namespace Vantoro::Engine::Testing {
namespace {

// Gives each test an engine with physics and the component types its templates name. Tests
// describe an object as JSON, let Place build it through the library, and then compare the meshes
// held by ProceduralMesh, MeshRenderer and MeshCollider.
class ProceduralMeshTest : public ::testing::Test {
protected:
    ProceduralMeshTest() {
        engine.AddSubsystem(std::make_unique<PhysicsWorld>(engine));
        // GoogleTest builds a new fixture for each test while the registry is global, so
        // registering the same types again has to be harmless.
        RegisterPhysicsComponents(ComponentRegistry::Global());
        RegisterRenderComponents(ComponentRegistry::Global());
        RegisterProceduralComponents(ComponentRegistry::Global());
    }

    // One object whose components are `components`, as a template.
    SceneObject* Place(const std::string& path, const char* components) {
        // The text is joined as it stands, so components must be a complete JSON array. Malformed
        // JSON makes parse throw, which fails the test.
        library.Add(path, nlohmann::json::parse(std::string(R"({"name": "Piece", "components": )") + components + "}"));
        return library.Instantiate(engine, path);
    }

    Engine engine{EngineConfig{true}};
    TemplateLibrary library;
};

// Order matters because both components can set the renderer's mesh. The procedural shape has to
// win over the named primitive from either side, and a renderer has to be added when the template
// has none.
TEST_F(ProceduralMeshTest, TheRendererShowsTheShapeWhicheverComponentComesFirst) {
    struct Case {
        const char* name;
        const char* components;
    } cases[] = {
        {"renderer after", R"([{"type": "ProceduralMesh", "fields": {"shape": "wedge", "length": 3, "height": 1.5}},
                               {"type": "MeshRenderer", "fields": {"mesh": "Box", "color": [1, 0, 0, 1]}}])"},
        {"renderer before", R"([{"type": "MeshRenderer", "fields": {"mesh": "Sphere"}},
                                {"type": "ProceduralMesh", "fields": {"shape": "wedge", "length": 3, "height": 1.5}}])"},
        {"no renderer in the template", R"([{"type": "ProceduralMesh", "fields": {"shape": "wedge", "length": 3, "height": 1.5}}])"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SceneObject* object = Place(std::string("Test/") + c.name, c.components);
        ASSERT_NE(object, nullptr);
        const auto* renderer = object->GetComponent<MeshRenderer>();
        ASSERT_NE(renderer, nullptr);
        // Compares the pointers, so the renderer must hold the very same mesh and not an equal
        // copy.
        ASSERT_EQ(renderer->mesh(), object->GetComponent<ProceduralMesh>()->mesh());
        // The length of 3 is centred along z, giving -1.5 to 1.5, while the height of 1.5 starts
        // at y = 0. The width is not given in the template and comes out as 1.
        ExpectBounds(*renderer->mesh(), {-0.5f, 0, -1.5f}, {0.5f, 1.5f, 1.5f});
    }
}

TEST_F(ProceduralMeshTest, EqualDefinitionsShareOneMeshAndOthersDoNot) {
    const char* bevelBox = R"([{"type": "ProceduralMesh", "fields": {"shape": "bevelBox", "size": [1, 0.5, 4], "bevel": 0.05}}])";
    std::vector<SceneObject*> copies;
    // In the first round Place adds the template and also makes one object, then the comma
    // operator yields the path for Instantiate. So 151 planks exist, of which 150 are compared;
    // later rounds only instantiate.
    for (int i = 0; i < 150; ++i) copies.push_back(library.Instantiate(engine, i == 0 ? (Place("Test/Plank", bevelBox), "Test/Plank") : "Test/Plank"));
    for (SceneObject* copy : copies) ASSERT_EQ(copy->GetComponent<ProceduralMesh>()->mesh(), copies[0]->GetComponent<ProceduralMesh>()->mesh());
    // Each case changes one thing that sharing has to take into account: the bevel by 0.01, the
    // shape itself, or only the colours while the geometry stays equal.
    struct Case {
        const char* name;
        const char* components;
    } different[] = {
        {"another bevel", R"([{"type": "ProceduralMesh", "fields": {"shape": "bevelBox", "size": [1, 0.5, 4], "bevel": 0.06}}])"},
        {"another shape", R"([{"type": "ProceduralMesh", "fields": {"shape": "wedge", "length": 1, "height": 0.5, "depth": 4}}])"},
        {"colour bands", R"([{"type": "ProceduralMesh", "fields": {"shape": "bevelBox", "size": [1, 0.5, 4], "bevel": 0.05,
                              "bands": [{"upTo": 0, "color": [0.4, 0.3, 0.2, 1]}, {"color": [0.3, 0.7, 0.3, 1]}]}}])"},
    };
    for (const Case& c : different) {
        SCOPED_TRACE(c.name);
        SceneObject* object = Place(std::string("Test/") + c.name, c.components);
        EXPECT_NE(object->GetComponent<ProceduralMesh>()->mesh(), copies[0]->GetComponent<ProceduralMesh>()->mesh());
    }
}

TEST_F(ProceduralMeshTest, ColliderGetsTheRenderSurface) {
    SceneObject* object = Place("Test/Ramp", R"([
        {"type": "ProceduralMesh", "fields": {"shape": "kicker", "radius": 2, "sweep": 45, "collider": true}},
        {"type": "MeshCollider", "fields": {}}])");
    // The template lists a MeshCollider without fields. It gets its triangles from ProceduralMesh,
    // because "collider" is true there.
    const auto* collider = object->GetComponent<MeshCollider>();
    ASSERT_NE(collider, nullptr);
    ASSERT_NE(collider->mesh(), nullptr);
    const Mesh& render = *object->GetComponent<MeshRenderer>()->mesh();
    ASSERT_EQ(collider->mesh()->indices.size(), render.indices().size());
    // Vertex arrays may differ in length, since the collider merges equal corners. Going through
    // both index lists compares the corners in order, which also proves that the winding is the
    // same.
    for (std::size_t i = 0; i < render.indices().size(); ++i)
        ASSERT_EQ(collider->mesh()->vertices[collider->mesh()->indices[i]], Corner(render, i));
    // Unit scale makes the collider's volume comparable with that of the mesh as it was built.
    EXPECT_NEAR(collider->Volume(VEC3_ONE), SignedVolume(render), 1e-5);

    SceneObject* added = Place("Test/RampWithoutCollider", R"([
        {"type": "ProceduralMesh", "fields": {"shape": "kicker", "radius": 2, "sweep": 45, "collider": true}}])");
    ASSERT_NE(added->GetComponent<MeshCollider>(), nullptr) << "a collider is added when the template has none";
    // Both templates describe the same kicker, so the collider mesh is shared by pointer, just
    // like the render mesh.
    EXPECT_EQ(added->GetComponent<MeshCollider>()->mesh(), collider->mesh());
}

TEST_F(ProceduralMeshTest, ColourBandsFollowHeight) {
    // A height of 2 centred on the origin spans y from -1 to 1, so the limit at 0 halves the box.
    // The last band has no "upTo" and takes everything above.
    SceneObject* object = Place("Test/Banded", R"([{"type": "ProceduralMesh", "fields": {
        "shape": "bevelBox", "size": [1, 2, 1], "bevel": 0,
        "bands": [{"upTo": 0, "color": [1, 0, 0, 1]}, {"color": [0, 0, 1, 1]}]}}])");
    const Mesh& mesh = *object->GetComponent<ProceduralMesh>()->mesh();
    ASSERT_EQ(mesh.colors().size(), mesh.vertexCount());
    int wrong = 0;
    for (std::size_t i = 0; i < mesh.indices().size(); i += 3) {
        // A triangle gets a single colour, chosen by the height of its centre. Corners at y = -1,
        // -1 and 1 put the centre at -1/3, which is red; corners at -1, 1 and 1 put it at 1/3,
        // which is blue.
        const float centre = (Corner(mesh, i).y + Corner(mesh, i + 1).y + Corner(mesh, i + 2).y) / 3.0f;
        const Vec4 expected = centre <= 0.0f ? Vec4(1, 0, 0, 1) : Vec4(0, 0, 1, 1);
        for (int k = 0; k < 3; ++k)
            if (mesh.colors()[mesh.indices()[i + k]] != expected) ++wrong;
    }
    EXPECT_EQ(wrong, 0);
}

TEST_F(ProceduralMeshTest, UnknownShapeIsReportedAndLeavesThePrimitive) {
    std::vector<std::string> errors;
    // The lambda has no captures, so the vector travels as the untyped pointer and is cast back
    // inside.
    Log::SetObserver([](LogLevel, std::string_view line, void* out) { static_cast<std::vector<std::string>*>(out)->emplace_back(line); },
                     &errors);
    SceneObject* object = Place("Test/Odd", R"([{"type": "ProceduralMesh", "fields": {"shape": "teapot"}},
                                               {"type": "MeshRenderer", "fields": {"mesh": "Sphere"}}])");
    // The observer writes into a local vector, so it has to be removed before that vector is
    // destroyed.
    Log::SetObserver(nullptr, nullptr);
    ASSERT_NE(object, nullptr);
    // The component stays on the object without a mesh and must not pass this null on to the
    // renderer.
    EXPECT_EQ(object->GetComponent<ProceduralMesh>()->mesh(), nullptr);
    ASSERT_NE(object->GetComponent<MeshRenderer>()->mesh(), nullptr);
    EXPECT_NEAR(object->GetComponent<MeshRenderer>()->mesh()->bounds().extents().x, 0.5f, 0.01f) << "still the sphere";
    EXPECT_TRUE(std::any_of(errors.begin(), errors.end(), [](const std::string& l) {
        return l.find("ProceduralMesh::ApplyFields") != std::string::npos && l.find("teapot") != std::string::npos;
    }));
}

}  // namespace
}  // namespace Vantoro::Engine::Testing
