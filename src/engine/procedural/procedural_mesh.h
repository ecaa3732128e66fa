#pragma once
// A template-facing generated mesh. Fields name a shape and its parameters, e.g.
// {"shape": "bevelBox", "size": [1, 0.5, 4], "bevel": 0.05}; see docs/engine_render.md. On waking
// it hands the mesh to the object's MeshRenderer and, with "collider": true, the same triangles to
// its MeshCollider (both added when the template has none).
#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/assets/component_fields.h"
#include "engine/physics/triangle_mesh.h"
#include "engine/render/mesh.h"
#include "engine/scene/component.h"

namespace Vantoro::Engine {

class ProceduralMesh : public Component {
public:
    std::string_view TypeName() const override { return "ProceduralMesh"; }
    // Every shape's parameters are declared, so a misspelt key is reported; which of them a shape
    // reads, and their kinds, the shape decides when the mesh is built.
    static void DeclareFields(FieldList<ProceduralMesh>& f);

    const std::shared_ptr<Mesh>& mesh() const { return mesh_; }
    const std::shared_ptr<const TriangleMesh>& colliderTriangles() const { return collider_; }
    // The cache key: equal for equal definitions.
    const std::string& definitionKey() const { return key_; }

protected:
    void Awake() override;

private:
    void Build();

    nlohmann::json values_ = nlohmann::json::object();
    std::shared_ptr<Mesh> mesh_;
    std::shared_ptr<const TriangleMesh> collider_;
    std::string key_;
};

}  // namespace Vantoro::Engine
