/*
 * Swings a renderer's colour from the material's own to newCol and back once a second. Start has
 * to clone the material and store its colour before the routine begins, because ColorAt blends
 * from that stored colour.
 */
#include "objects/hazards/material_color_blink.h"

#include <cmath>

#include "engine/scene/engine.h"

namespace Vantoro::Objects {

void MaterialColorBlink::DeclareFields(Engine::FieldList<MaterialColorBlink>& f) {
    f.Field("rend", &MaterialColorBlink::rend, "The renderer that blinks; this object's own when not set");
    f.Field("newCol", &MaterialColorBlink::newCol, "The signal colour");
}

Engine::Vec4 MaterialColorBlink::ColorAt(float elapsed) const {
    // A triangle wave: 0.25 s gives x = 0.5 and k = 0.5, 0.5 s gives the full signal colour, and
    // 0.75 s gives x = 1.5 and k = 0.5 again.
    const float x = std::fmod(2.0f * elapsed, 2.0f);
    const float k = x <= 1.0f ? x : 2.0f - x;
    return col + (newCol - col) * k;
}

void MaterialColorBlink::Start() {
    if (!rend) rend = GetComponent<Engine::RenderComponent>();
    auto* renderer = rend.get();
    // Leaving here means the routine never starts, which is why Blink can use selectedMat without
    // a check.
    if (!renderer || !renderer->sharedMaterial()) return;
    // A copy of its own, so the blink does not spread to every part sharing the material.
    selectedMat = renderer->sharedMaterial()->Clone();
    col = selectedMat->color();
    StartRoutine(Blink());
}

Engine::Routine MaterialColorBlink::Blink() {
    if (auto* renderer = rend.get()) renderer->SetSharedMaterial(selectedMat);
    float elapsed = 0.0f;
    while (true) {
        selectedMat->SetColor(ColorAt(elapsed));
        co_await Engine::NextFrame{};
        elapsed += engine().time().deltaTime();
    }
}

}  // namespace Vantoro::Objects
