#pragma once
// The root of a location's scenery: puts the location's sky, sun and ambient light into the scene
// when it is placed, and keeps its background layers at their depths for the parallax. There is
// no fog pass in the renderer, so the haze is in the layers' own colours, which fade toward the
// horizon colour with distance.
#include <string_view>

#include "engine/assets/component_fields.h"
#include "engine/math/math_types.h"
#include "engine/scene/component.h"
#include "engine/scene/transform.h"

namespace Vantoro::Objects {

class LocationScenery : public Engine::Component {
public:
    std::string_view TypeName() const override { return "LocationScenery"; }
    static void DeclareFields(Engine::FieldList<LocationScenery>& f);

    // The camera the parallax follows (given by the level factory).
    void SetCameraTransform(Engine::Transform* camera) { cameraTransform_ = camera ? &camera->sceneObject() : nullptr; }
    Engine::SceneObject* cameraObject() const { return cameraTransform_.get(); }
    // Applies the palette to the scene's main camera and its light.
    void ApplyPalette();

    Engine::Vec4 skyTopColor{0.27f, 0.52f, 0.86f, 1.0f};
    Engine::Vec4 skyHorizonColor{0.80f, 0.90f, 0.97f, 1.0f};
    Engine::Vec4 sunColor{1.0f, 0.96f, 0.88f, 1.0f};
    float sunIntensity = 0.8f;
    Engine::Vec4 ambientColor{0.42f, 0.45f, 0.52f, 1.0f};
    Engine::Vec4 hazeColor{0.85f, 0.9f, 0.95f, 1.0f};

protected:
    void Awake() override { ApplyPalette(); }

private:
    Engine::Ref<Engine::SceneObject> cameraTransform_;
};

}  // namespace Vantoro::Objects
