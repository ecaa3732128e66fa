#include "objects/location_scenery.h"

#include "engine/assets/template_fields.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/scene/engine.h"

namespace Vantoro::Objects {

void LocationScenery::ApplyFields(const Engine::TemplateFields& fields) {
    skyTopColor = fields.Color("skyTopColor", skyTopColor);
    skyHorizonColor = fields.Color("skyHorizonColor", skyHorizonColor);
    sunColor = fields.Color("sunColor", sunColor);
    sunIntensity = fields.Float("sunIntensity", sunIntensity);
    ambientColor = fields.Color("ambientColor", ambientColor);
    hazeColor = fields.Color("hazeColor", hazeColor);
}

void LocationScenery::ApplyPalette() {
    for (auto* camera : engine().FindObjectsOfType<Engine::Camera>()) {
        if (camera->clearMode != Engine::CameraClearMode::Sky) continue;
        camera->skyTopColor = skyTopColor;
        camera->skyHorizonColor = skyHorizonColor;
    }
    if (auto* light = engine().FindObjectOfType<Engine::Light>()) {
        light->color = sunColor;
        light->intensity = sunIntensity;
        light->ambientColor = ambientColor;
    }
}

}  // namespace Vantoro::Objects
