#pragma once
// The rider outfits every bike can wear, by shop item position: helmets, upper bodies, trousers.
// Sits on the level's bike root so that all four bikes share one set.
#include <memory>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace Vantoro::Engine {
class Mesh;
}

namespace Vantoro::Gameplay::Bike {

class CharacterMeshes : public Engine::Component {
public:
    std::string_view TypeName() const override { return "CharacterMeshes"; }
    // Each list names objects whose mesh renderer holds the model ("helmetMeshes": [{"ref": ...}]).
    void ApplyFields(const Engine::TemplateFields& fields) override;

    std::vector<std::shared_ptr<Engine::Mesh>> helmetMeshes;
    std::vector<std::shared_ptr<Engine::Mesh>> bodyMeshes;
    std::vector<std::shared_ptr<Engine::Mesh>> pantsMeshes;

    // The objects a list field names; their meshes are read once the whole template has its fields.
    static std::vector<Engine::Ref<Engine::SceneObject>> SourcesOf(const Engine::TemplateFields& fields,
                                                                   const std::string& name);
    // The meshes held by the mesh renderers of those objects, in order (missing ones logged).
    static std::vector<std::shared_ptr<Engine::Mesh>> MeshesOf(const std::vector<Engine::Ref<Engine::SceneObject>>& sources,
                                                               const std::string& name);

protected:
    void Awake() override;

private:
    std::vector<Engine::Ref<Engine::SceneObject>> helmetSources_, bodySources_, pantsSources_;
};

}  // namespace Vantoro::Gameplay::Bike
