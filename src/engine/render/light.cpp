#include "engine/render/light.h"

#include "engine/assets/template_fields.h"
#include "engine/render/renderer.h"

namespace Vantoro::Engine {

void Light::ApplyFields(const TemplateFields& fields) {
    color = fields.Color("color", color);
    intensity = fields.Float("intensity", intensity);
    ambientColor = fields.Color("ambientColor", ambientColor);
}

void Light::OnEnable() {
    if (Renderer* renderer = Renderer::Of(engine())) renderer->registry().Add(*this);
}

void Light::OnDisable() {
    if (Renderer* renderer = Renderer::Of(engine())) renderer->registry().Remove(*this);
}

}  // namespace Vantoro::Engine
