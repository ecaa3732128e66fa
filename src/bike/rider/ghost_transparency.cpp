/*
 * Scales the alpha of the ghost's material by its distance to the player's frame on every update,
 * starting from the colour read once at start.
 */
#include "bike/rider/ghost_transparency.h"

#include <algorithm>

#include "bike/rider/rider_fields.h"
#include "engine/render/material.h"
#include "engine/scene/scene_object.h"

namespace Vantoro::Gameplay::Rider {

void GhostTransparency::DeclareFields(Engine::FieldList<GhostTransparency>& f) {
    f.Field("ghostMaterial", &GhostTransparency::ghostMaterial, "The renderer whose colour fades");
    f.Field("minDistance", &GhostTransparency::minDistance, "Distance at which the ghost is fully shown (m)",
            Engine::FieldRange{0.0f, Engine::FIELD_MAX});
    ObjectField(f, "frame", &GhostTransparency::frame, "The player's bike frame");
}

void GhostTransparency::Start() {
    // Kept as the base of every fade; scaling the material's current alpha instead would compound
    // from frame to frame.
    if (ghostMaterial) ghostColor = ghostMaterial->material().GetVector(Engine::Material::COLOR, Engine::Vec4(1.0f));
}

void GhostTransparency::Update() {
    if (!ghostMaterial || !frame) return;
    const float distance = glm::distance(transform().position(), frame->transform().position());
    // At 2 m with minDistance 5 the factor is 0.4. A minDistance of 0 shows the ghost fully and
    // avoids the division.
    const float fade = minDistance > 0.0f ? std::clamp(distance / minDistance, 0.0f, 1.0f) : 1.0f;
    Engine::Vec4 color = ghostColor;
    color.a = ghostColor.a * fade;
    ghostMaterial->material().SetVector(Engine::Material::COLOR, color);
}

}  // namespace Vantoro::Gameplay::Rider
