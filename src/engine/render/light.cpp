/*
 * Exposes the light's tunable values to the field reader and keeps the light in the renderer's
 * registry from OnEnable to OnDisable; both hooks do nothing when Renderer::Of gives null for the
 * engine.
 */
#include "engine/render/light.h"

#include "engine/assets/component_fields.h"
#include "engine/render/renderer.h"

namespace Vantoro::Engine {

void Light::DeclareFields(FieldList<Light>& f) {
    f.Field("color", &Light::color, "Colour of the sunlight");
    f.Field("intensity", &Light::intensity, "Strength of the sunlight", FieldRange{0.0f, FIELD_MAX});
    f.Field("ambientColor", &Light::ambientColor, "Light that reaches every surface");
}

void Light::OnEnable() {
    if (Renderer* renderer = Renderer::Of(engine())) renderer->registry().Add(*this);
}

void Light::OnDisable() {
    if (Renderer* renderer = Renderer::Of(engine())) renderer->registry().Remove(*this);
}

}  // namespace Vantoro::Engine
