#pragma once
// The parts table of one bike, read by the level host, the camera and the session: where the
// frame, the camera target and the pelvis are, the rider's crash and balance components, and the
// visuals that the save game's wheel and outfit choice swap.
#include <memory>
#include <vector>

#include "engine/assets/component_fields.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace Vantoro::Engine {
class Mesh;
class MeshRenderer;
class RenderComponent;
class Rigidbody;
class SkinnedMeshRenderer;
}  // namespace Vantoro::Engine

namespace Vantoro::Gameplay::Rider {
class CharacterPhysicController;
class Ragdoll;
}  // namespace Vantoro::Gameplay::Rider

namespace Vantoro::Gameplay::Bike {

class CharacterMeshes;

class BikeParts : public Engine::Component {
public:
    std::string_view TypeName() const override { return "BikeParts"; }
    static void DeclareFields(Engine::FieldList<BikeParts>& f);

    int bikeIndex = 0;
    Engine::Ref<Engine::SceneObject> frame;
    Engine::Ref<Engine::SceneObject> camTarget;
    Engine::Ref<Engine::SceneObject> pelvis;
    // The rider's crash and balance components.
    Engine::Ref<Rider::Ragdoll> ragdoll;
    Engine::Ref<Rider::CharacterPhysicController> characterPhysicController;
    Engine::Ref<Engine::RenderComponent> rend;
    Engine::Ref<Engine::MeshRenderer> backMeshFilter;
    Engine::Ref<Engine::MeshRenderer> frontMeshFilter;
    std::vector<std::shared_ptr<Engine::Mesh>> frontMeshes;
    std::vector<std::shared_ptr<Engine::Mesh>> backMeshes;
    Engine::Ref<Engine::MeshRenderer> helmet;
    Engine::Ref<Engine::SkinnedMeshRenderer> body;
    Engine::Ref<Engine::SkinnedMeshRenderer> pants;
    Engine::Ref<Engine::Rigidbody> rigidBody;

    // The wheels fitted to this bike in the save game (the first set without one).
    void UpdateWheelsMeshes();
    void UpdateWheelsMeshes(int wheelIndex);
    // The outfit chosen in the save game, one choice for every bike.
    void UpdateCharacterMeshes(const CharacterMeshes& meshes);
    void UpdateCharacterMeshes(const CharacterMeshes& meshes, int helmetIndex, int bodyIndex, int pantsIndex);

protected:
    // The wheel models are read once the whole template has its fields.
    void Awake() override;

private:
    std::vector<Engine::Ref<Engine::SceneObject>> frontMeshSources_;
    std::vector<Engine::Ref<Engine::SceneObject>> backMeshSources_;
};

}  // namespace Vantoro::Gameplay::Bike
