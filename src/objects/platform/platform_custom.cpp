/*
 * Keeps a straight platform in step with one dragged length by handing its PlatformBuilder a
 * two-point trail.
 */
#include "objects/platform/platform_custom.h"

#include "engine/platform/log.h"
#include "objects/platform/platform_builder.h"
#include "objects/platform/platform_custom_elements.h"
#include "objects/platform/settled_size.h"

namespace Vantoro::Objects {

void PlatformCustom::DeclareFields(Engine::FieldList<PlatformCustom>& f) {
    f.Field("width", &PlatformCustom::width_, "Twice the platform's length along z", Engine::FieldRange{0.0f, Engine::FIELD_MAX});
    f.Field("snapWidth", &PlatformCustom::snapWidth_, "Step the length handle snaps to", Engine::FieldRange{0.0f, Engine::FIELD_MAX});
}

void PlatformCustom::Awake() { Rebuild(); }

void PlatformCustom::Scale(Engine::Vec3 handleLocalPosition) {
    // The handle sits at half the width, so z = 6 stands for a width of 12 before settling.
    width_ = SettledSize(2.0f * handleLocalPosition.z);
    Rebuild();
}

void PlatformCustom::Rebuild() {
    auto* builder = GetComponent<PlatformBuilder>();
    if (!builder) {
        Engine::Log::Error("PlatformCustom::Rebuild", "'{}' has no PlatformBuilder", sceneObject().name());
        return;
    }
    // The empty rotation list is filled with zeros by the builder, and both ends get caps.
    builder->Rebuild({Engine::VEC3_ZERO, {0.0f, 0.0f, width_ * 0.5f}}, {}, false);
    // Runs after the builder, so the elements are built once the platform has its new length.
    if (auto* elements = GetComponent<PlatformCustomElements>()) elements->Build();
}

}  // namespace Vantoro::Objects
