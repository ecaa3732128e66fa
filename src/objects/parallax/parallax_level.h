#pragma once
// Keeps a location's background layers around the camera as it travels along the level: tile
// strips are re-laid endlessly, sky-like layers follow the camera, and drifting pieces (clouds,
// birds) come back in from the far side of the view. The depth comes from the pieces' distance to
// the camera; this component only positions them, once per frame after every other update.
// Random choices (shuffled strips, offsets of drifting pieces) come from its own seeded source,
// so a headless run lays the background the same way every time.
#include <cstdint>
#include <random>
#include <string_view>
#include <vector>

#include "engine/assets/component_fields.h"
#include "engine/scene/component.h"
#include "engine/scene/transform.h"
#include "objects/parallax/ground_layer.h"

namespace Vantoro::Objects {

class ParallaxLevel : public Engine::Component {
public:
    using Dir = ParallaxDir;

    std::string_view TypeName() const override { return "ParallaxLevel"; }
    // Fields: "direction" (X, Y, Z), "seed", "groundLayers": a list of layers, each {"name", "type"
    // (Block, Static, Animated), "blockWidth", "offset", "copyPosition", "randomOrder",
    // "groundBlock" (path of the object whose children are the pieces), "visibleLimit",
    // "randomOffset", "offsetRange", "animMoveDirection", "moveSpeed"}.
    static void DeclareFields(Engine::FieldList<ParallaxLevel>& f);

    // The camera to follow (the level factory gives it); the main camera's when never given.
    void Construct(Engine::Transform* cameraTransform);
    // Uniform in [-range, range] per axis.
    Engine::Vec3 RandomVector3(Engine::Vec3 range);

    Dir direction = Dir::Z;
    std::vector<GroundLayer> groundLayers;

    Engine::Transform* cam() const { return cam_ ? &cam_->transform() : nullptr; }
    Engine::Vec3 dir() const { return dir_; }

protected:
    void Start() override;
    void LateUpdate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    std::string ReadLayers(const nlohmann::json& value);
    void Prepare(GroundLayer& layer);
    void UpdateStatic(GroundLayer& layer);
    void UpdateBlock(GroundLayer& layer, float frameTime);
    void UpdateAnimated(GroundLayer& layer, float frameTime);
    void Drift(const GroundLayer& layer, Engine::SceneObject& piece, float frameTime);
    // The camera's position with only its component along the travel axis.
    Engine::Vec3 CameraProjection() const;
    void SetCameraPiecesActive(bool active);
    float RandomUnit();

    Engine::Ref<Engine::SceneObject> cam_;
    Engine::Vec3 dir_{0.0f};
    std::uint32_t seed_ = 1;
    std::mt19937 random_;
    bool started_ = false;
};

}  // namespace Vantoro::Objects
