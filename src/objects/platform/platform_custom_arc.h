#pragma once
// The arc platform whose radius and sweep the author drags: the handle's distance from the origin
// is the radius, its angle from +z towards +y the sweep, snapped to steps; dragged back past the
// start, the arc closes into a ring.
#include <string>
#include <string_view>

#include "engine/assets/component_fields.h"
#include "engine/math/math_types.h"
#include "engine/scene/component.h"
#include "objects/scaled_part_edit_script.h"

namespace Vantoro::Objects {

class PlatformCustomArc : public Engine::Component, public ScaledPartEditScript {
public:
    std::string_view TypeName() const override { return "PlatformCustomArc"; }
    // Fields: "partWidth" (0.6), "angle" (90), "radius" (1), "minRadius" (1), "minAngle" (20),
    // "fullCircleAngle" (15), "colliderITem" (template of one segment collider), "snapWidth" (0.6),
    // "snapAngle" (10).
    static void DeclareFields(Engine::FieldList<PlatformCustomArc>& f);

    void Scale(Engine::Vec3 handleLocalPosition) override;
    void Rebuild() override;
    // The handle belongs on the arc's far end, where dragging it gives back this radius and sweep
    // (a closed ring: at the start).
    Engine::Vec3 HandlePosition() const;
    std::optional<Engine::Vec3> Parse() const override { return HandlePosition(); }

    float angle() const { return angle_; }
    float radius() const { return radius_; }
    void SetArc(float angle, float radius);
    // The sweep a handle at `degrees` from +z gives.
    float SnappedAngle(float degrees) const;

protected:
    void Awake() override;

private:
    float partWidth_ = 0.6f;
    float angle_ = 90.0f;
    float radius_ = 1.0f;
    float minRadius_ = 1.0f;
    float minAngle_ = 20.0f;
    float fullCircleAngle_ = 15.0f;
    std::string colliderITem_;
    float snapWidth_ = 0.6f;
    float snapAngle_ = 10.0f;
};

}  // namespace Vantoro::Objects
