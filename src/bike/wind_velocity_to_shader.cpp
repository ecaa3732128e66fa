#include "bike/wind_velocity_to_shader.h"

#include "engine/assets/template_fields.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/material.h"
#include "engine/render/render_component.h"
#include "engine/scene/scene_object.h"

namespace Vantoro::Gameplay::Bike {

using namespace Engine;

void WindVelocityToShader::ApplyFields(const TemplateFields& fields) {
    if (fields.Has("renderer")) material = fields.Get<RenderComponent>("renderer");
    if (fields.Has("rigid")) rigid = fields.Get<Rigidbody>("rigid");
}

void WindVelocityToShader::Start() {
    if (!material) material = GetComponent<RenderComponent>();
    if (!rigid) rigid = GetComponent<Rigidbody>();
}

void WindVelocityToShader::FixedUpdate() {
    Rigidbody* body = rigid.get();
    RenderComponent* renderer = material.get();
    if (!body || !renderer) return;
    const Vec3 v = body->velocity();
    windDir = Vec4(v, glm::length(v));
    renderer->material().SetVector(Material::WIND_DIRECTION, windDir);
}

}  // namespace Vantoro::Gameplay::Bike
