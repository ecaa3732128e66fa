/*
 * Pushes a location's palette into the scene it is placed in: the sky colours go to cameras, the
 * sun and ambient values to a light. The values are assigned once per ApplyPalette call, so a
 * colour changed later shows only after another call.
 */
#include "objects/location_scenery.h"

#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/scene/engine.h"

namespace Vantoro::Objects {

void LocationScenery::DeclareFields(Engine::FieldList<LocationScenery>& f) {
    f.Field("skyTopColor", &LocationScenery::skyTopColor, "Sky colour overhead");
    f.Field("skyHorizonColor", &LocationScenery::skyHorizonColor, "Sky colour at the horizon");
    f.Field("sunColor", &LocationScenery::sunColor, "Colour of the sunlight");
    f.Field("sunIntensity", &LocationScenery::sunIntensity, "Strength of the sunlight", Engine::FieldRange{0.0f, Engine::FIELD_MAX});
    f.Field("ambientColor", &LocationScenery::ambientColor, "Light that reaches every surface");
    f.Field("hazeColor", &LocationScenery::hazeColor, "What distant layers fade toward");
}

void LocationScenery::ApplyPalette() {
    for (auto* camera : engine().FindObjectsOfType<Engine::Camera>()) {
        // Cameras that clear to something other than the sky keep their own colours.
        if (camera->clearMode != Engine::CameraClearMode::Sky) continue;
        camera->skyTopColor = skyTopColor;
        camera->skyHorizonColor = skyHorizonColor;
    }
    // One light takes both sun and ambient; without a light the sky still applies.
    if (auto* light = engine().FindObjectOfType<Engine::Light>()) {
        light->color = sunColor;
        light->intensity = sunIntensity;
        light->ambientColor = ambientColor;
    }
}

}  // namespace Vantoro::Objects
