/*
 * In each fixed step, packs a body's velocity and speed into one vector and writes it to a
 * renderer's material.
 */
#include "bike/wind_velocity_to_shader.h"

#include "engine/physics/rigidbody.h"
#include "engine/render/material.h"
#include "engine/render/render_component.h"
#include "engine/scene/scene_object.h"

namespace Vantoro::Gameplay::Bike {

using namespace Engine;

void WindVelocityToShader::DeclareFields(FieldList<WindVelocityToShader>& f) {
    f.Field("renderer", &WindVelocityToShader::material, "The renderer whose material bends (its own when absent)");
    f.Field("rigid", &WindVelocityToShader::rigid, "The body whose motion is the wind (its own when absent)");
}

void WindVelocityToShader::Start() {
    // Despite its name, `material` holds a renderer; references set beforehand are kept.
    if (!material) material = GetComponent<RenderComponent>();
    if (!rigid) rigid = GetComponent<Rigidbody>();
}

void WindVelocityToShader::FixedUpdate() {
    Rigidbody* body = rigid.get();
    RenderComponent* renderer = material.get();
    if (!body || !renderer) return;
    const Vec3 v = body->velocity();
    // The speed goes in w: a velocity of (0, 3, 4) is sent as (0, 3, 4, 5).
    windDir = Vec4(v, glm::length(v));
    renderer->material().SetVector(Material::WIND_DIRECTION, windDir);
}

}  // namespace Vantoro::Gameplay::Bike
