#pragma once
// The straight platform whose length the author drags: the handle sits at half the width along z,
// and the platform runs from the object's origin to the handle.
#include <string_view>

#include "engine/assets/component_fields.h"
#include "engine/math/math_types.h"
#include "engine/scene/component.h"
#include "objects/scaled_part_edit_script.h"

namespace Vantoro::Objects {

class PlatformBuilder;

class PlatformCustom : public Engine::Component, public ScaledPartEditScript {
public:
    std::string_view TypeName() const override { return "PlatformCustom"; }
    static void DeclareFields(Engine::FieldList<PlatformCustom>& f);

    // From the handle's local position: width = 2 × its z.
    void Scale(Engine::Vec3 handleLocalPosition) override;
    void Rebuild() override;
    // Where Parse puts the handle and its target: local (0, 0, width / 2).
    Engine::Vec3 HandlePosition() const { return {0.0f, 0.0f, width_ * 0.5f}; }
    std::optional<Engine::Vec3> Parse() const override { return HandlePosition(); }

    float width() const { return width_; }
    void SetWidth(float width) { width_ = width; }
    float snapWidth() const { return snapWidth_; }

protected:
    void Awake() override;

private:
    float width_ = 12.0f;
    float snapWidth_ = 0.6f;
};

}  // namespace Vantoro::Objects
