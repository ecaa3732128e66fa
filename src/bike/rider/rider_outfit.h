#pragma once
// Dresses the rider: builds every helmet, jersey and trousers mesh of the outfits asset on this
// rider's skeleton, skins the jersey and trousers renderers to it, and shows item 0 of each until
// the bike applies the player's choice. The bike's outfit lists can be taken from here.
#include <memory>
#include <string>
#include <vector>

#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/skinned_mesh_renderer.h"
#include "engine/assets/component_fields.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace Vantoro::Gameplay::Rider {

class RiderOutfit : public Engine::Component {
public:
    using Meshes = std::vector<std::shared_ptr<Engine::Mesh>>;

    std::string_view TypeName() const override { return "RiderOutfit"; }
    static void DeclareFields(Engine::FieldList<RiderOutfit>& f);

    std::string outfits = "Bikes/Common/RiderOutfits";
    Engine::Ref<Engine::MeshRenderer> helmet;
    Engine::Ref<Engine::SkinnedMeshRenderer> body;
    Engine::Ref<Engine::SkinnedMeshRenderer> pants;

    const Meshes& helmetMeshes() const { return helmetMeshes_; }
    const Meshes& bodyMeshes() const { return bodyMeshes_; }
    const Meshes& pantsMeshes() const { return pantsMeshes_; }
    // Item indices outside the lists are logged and leave that piece as it is.
    void Show(int helmetIndex, int bodyIndex, int pantsIndex);

protected:
    void Awake() override;

private:
    Meshes helmetMeshes_, bodyMeshes_, pantsMeshes_;
};

}  // namespace Vantoro::Gameplay::Rider
