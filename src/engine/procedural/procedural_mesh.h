#pragma once
// A template-facing generated mesh. Fields name a shape and its parameters, e.g.
// {"shape": "bevelBox", "size": [1, 0.5, 4], "bevel": 0.05}; see docs/engine_render.md. On waking
// it hands the mesh to the object's MeshRenderer and, with "collider": true, the same triangles to
// its MeshCollider (both added when the template has none).
#include <memory>
#include <string>
#include <string_view>

#include "engine/physics/triangle_mesh.h"
#include "engine/render/mesh.h"
#include "engine/scene/component.h"

namespace Vantoro::Engine {

class ProceduralMesh : public Component {
public:
    std::string_view TypeName() const override { return "ProceduralMesh"; }
    void ApplyFields(const TemplateFields& fields) override;

    const std::shared_ptr<Mesh>& mesh() const { return mesh_; }
    const std::shared_ptr<const TriangleMesh>& colliderTriangles() const { return collider_; }
    // The cache key: equal for equal definitions.
    const std::string& definitionKey() const { return key_; }

protected:
    void Awake() override;

private:
    std::shared_ptr<Mesh> mesh_;
    std::shared_ptr<const TriangleMesh> collider_;
    std::string key_;
};

}  // namespace Vantoro::Engine
