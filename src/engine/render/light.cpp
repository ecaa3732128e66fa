#include "engine/render/light.h"

#include "engine/assets/template_fields.h"

namespace Vantoro::Engine {

void Light::ApplyFields(const TemplateFields& fields) {
    color = fields.Color("color", color);
    intensity = fields.Float("intensity", intensity);
    ambientColor = fields.Color("ambientColor", ambientColor);
}

}  // namespace Vantoro::Engine
