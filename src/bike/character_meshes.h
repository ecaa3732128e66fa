#pragma once
// The rider outfits every bike can wear, by shop item position: helmets, upper bodies, trousers.
// Sits on the level's bike root so that all four bikes share one set.
#include <memory>
#include <vector>

#include "engine/assets/component_fields.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace Vantoro::Engine {
class Mesh;
}

namespace Vantoro::Gameplay::Rider {
class RiderOutfit;
}

namespace Vantoro::Gameplay::Bike {

class CharacterMeshes : public Engine::Component {
public:
    std::string_view TypeName() const override { return "CharacterMeshes"; }
    static void DeclareFields(Engine::FieldList<CharacterMeshes>& f);

    std::vector<std::shared_ptr<Engine::Mesh>> helmetMeshes;
    std::vector<std::shared_ptr<Engine::Mesh>> bodyMeshes;
    std::vector<std::shared_ptr<Engine::Mesh>> pantsMeshes;

    // Mesh lists are given as the objects holding the models; the meshes are read once the whole
    // template has its fields (a model's own renderer may be read after the list).
    using MeshSources = std::vector<Engine::Ref<Engine::SceneObject>>;
    static std::vector<Engine::SceneObject*> NoSources(const Engine::Component&) { return {}; }
    template <class Owner>
    static auto SourcesInto(MeshSources Owner::*member) {
        return [member](Owner& owner, std::vector<Engine::SceneObject*> objects) {
            (owner.*member).assign(objects.begin(), objects.end());
        };
    }
    // Fills the lists left empty from a rider's own outfits (built on that rider's skeleton).
    void TakeMissingFrom(const Rider::RiderOutfit& outfit);
    // The meshes held by the mesh renderers of those objects, in order (missing ones logged).
    static std::vector<std::shared_ptr<Engine::Mesh>> MeshesOf(const MeshSources& sources, const std::string& name);

protected:
    void Awake() override;

private:
    MeshSources helmetSources_, bodySources_, pantsSources_;
};

}  // namespace Vantoro::Gameplay::Bike
