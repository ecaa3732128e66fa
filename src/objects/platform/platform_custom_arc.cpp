/*
 * Bends a platform into an arc, or a closed ring, that one handle controls in the y-z plane. Scale
 * reads the handle's distance as the radius and its direction as the sweep, applies the limits and
 * snapping, then calls Rebuild. Rebuild makes a trail from those values and passes it to the
 * PlatformBuilder, which must be on the same object. HandlePosition goes the other way, from
 * stored sweep and radius to a point.
 */
#include "objects/platform/platform_custom_arc.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/platform/log.h"
#include "objects/platform/platform_builder.h"
#include "objects/platform/platform_trail.h"
#include "objects/platform/settled_size.h"

namespace Vantoro::Objects {

void PlatformCustomArc::DeclareFields(Engine::FieldList<PlatformCustomArc>& f) {
    using Engine::FieldRange;
    using Engine::FIELD_MAX;
    f.Field("partWidth", &PlatformCustomArc::partWidth_, "Target length of one segment", FieldRange{0.01f, FIELD_MAX});
    f.Field("angle", &PlatformCustomArc::angle_, "Sweep, degrees", FieldRange{0.0f, 360.0f});
    f.Field("radius", &PlatformCustomArc::radius_, "Radius of the trail", FieldRange{0.0f, FIELD_MAX});
    f.Field("minRadius", &PlatformCustomArc::minRadius_, "Smallest radius the handle gives", FieldRange{0.0f, FIELD_MAX});
    f.Field("minAngle", &PlatformCustomArc::minAngle_, "Smallest sweep the handle gives, degrees", FieldRange{0.0f, 360.0f});
    f.Field("fullCircleAngle", &PlatformCustomArc::fullCircleAngle_, "Below this the handle closes the ring, degrees",
            FieldRange{0.0f, 360.0f});
    f.Field("colliderITem", &PlatformCustomArc::colliderITem_, "Template of one segment collider");
    f.Field("snapWidth", &PlatformCustomArc::snapWidth_, "Step the radius handle snaps to", FieldRange{0.0f, FIELD_MAX});
    f.Field("snapAngle", &PlatformCustomArc::snapAngle_, "Step the sweep snaps to, degrees", FieldRange{0.0f, 360.0f});
}

void PlatformCustomArc::Awake() { Rebuild(); }

// Stores the values as given, without the limits and snapping of Scale; the shape follows at the
// next Rebuild.
void PlatformCustomArc::SetArc(float angle, float radius) {
    angle_ = angle;
    radius_ = radius;
}

float PlatformCustomArc::SnappedAngle(float degrees) const {
    // Tested before the minimum, so a handle brought close to the start direction closes the ring
    // instead of stopping at the smallest sweep.
    if (degrees < fullCircleAngle_) return 360.0f;
    if (degrees < minAngle_) return minAngle_;
    if (snapAngle_ <= 0.0f) return degrees;
    // Rounded to a thousandth of a degree first, so a handle placed at an exact half step
    // (45 with steps of 10) ties to even instead of falling either side on rounding noise.
    const double steps = std::round(static_cast<double>(degrees) * 1000.0) / 1000.0 / snapAngle_;
    // With steps of 10, 45 is 4.5 steps and ties to 4, giving 40, while 55 ties to 6, giving 60.
    // At least two steps are kept.
    return snapAngle_ * static_cast<float>(std::max(2.0, std::nearbyint(steps)));
}

void PlatformCustomArc::Scale(Engine::Vec3 handle) {
    radius_ = std::max(minRadius_, SettledSize(glm::length(handle)));
    double degrees = std::atan2(static_cast<double>(handle.y), static_cast<double>(handle.z)) * 180.0 / 3.14159265358979323846;
    // atan2 gives negative angles below the z axis; a handle straight down reads -90 and becomes
    // 270.
    if (degrees < 0.0) degrees += 360.0;
    angle_ = SnappedAngle(static_cast<float>(degrees));
    Rebuild();
}

Engine::Vec3 PlatformCustomArc::HandlePosition() const {
    // A closed ring uses 0 so that the handle lands exactly on the z axis, free of the rounding in
    // sin of a full turn.
    const float sweep = angle_ >= 360.0f ? 0.0f : angle_ * 3.14159265f / 180.0f;
    return {0.0f, std::sin(sweep) * radius_, std::cos(sweep) * radius_};
}

void PlatformCustomArc::Rebuild() {
    auto* builder = GetComponent<PlatformBuilder>();
    if (!builder) {
        Engine::Log::Error("PlatformCustomArc::Rebuild", "'{}' has no PlatformBuilder", sceneObject().name());
        return;
    }
    // Uses the builder's own half thickness, so the points fit the section that will be swept.
    const ArcTrail arc = ArcTrail::Make(angle_, radius_, partWidth_, builder->section().halfYSize);
    if (arc.segments == 0) return;  // shorter than one segment: the previous shape stays
    // The top points matter only when a segment template is named; with an empty name the builder
    // uses its box or mesh collider.
    builder->Rebuild(arc.trail.points, arc.trail.rotX, angle_ >= 360.0f, colliderITem_, arc.topPoints);
}

}  // namespace Vantoro::Objects
