/*
 * Stores tyre mark sections in the space of the ground they lie on and turns them into one ribbon
 * mesh when draw items are collected. AddSkidMark appends to sections_, after Continues has
 * decided whether the new section joins the one before it, and CollectDrawItems makes a quad of
 * each joined pair. Opacity is worked out from age on demand, so faded sections stay stored until
 * newer ones displace them or ClearMarks runs.
 */
#include "engine/render/skid_marks.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "engine/assets/component_fields.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene_object.h"

namespace Vantoro::Engine {

SkidMarks::SkidMarks() {
    // The fade reaches the screen through the alpha of the vertex colours, so the material has to
    // blend.
    material().SetBlend(BlendMode::Transparent);
    material().SetShading(ShadingMode::Unlit);
}

void SkidMarks::DeclareFields(FieldList<SkidMarks>& f) {
    f.Field("markWidth", &SkidMarks::markWidth, "Width of a mark in metres", FieldRange{0.0f, FIELD_MAX});
    f.Field("fadeTime", &SkidMarks::fadeTime, "Seconds a mark takes to fade", FieldRange{0.0f, FIELD_MAX});
    f.Field("maxGap", &SkidMarks::maxGap, "Metres between sections of one strip", FieldRange{0.0f, FIELD_MAX});
    f.Field("maxSections", &SkidMarks::maxSections, "Most sections kept", FieldRange{1.0f, 1000000.0f});
    f.Field("markColor", &SkidMarks::markColor, "Colour of the marks");
}

double SkidMarks::Now() const { return engine().time().time(); }

void SkidMarks::AddSkidMark(Transform* ground, Vec3 point, Vec3 normal, Vec3 direction, float intensity) {
    if (intensity <= 0.0f) {
        // Closing the strip makes the next section start a new one, even if it falls within maxGap
        // and maxPause.
        stripOpen_ = false;
        return;
    }
    Vec3 side = glm::cross(normal, direction);
    if (glm::length(side) < 1e-6f) return;  // direction along the normal: no way to lay a strip
    side = glm::normalize(side);
    // Must run before the push below, because Continues compares against sections_.back().
    const bool continues = Continues(ground, point);
    SkidSection s;
    s.ground = ground ? &ground->sceneObject() : nullptr;
    s.localPoint = ground ? ground->InverseTransformPoint(point) : point;
    s.localNormal = ground ? ground->InverseTransformDirection(glm::normalize(normal)) : glm::normalize(normal);
    s.localSide = ground ? ground->InverseTransformDirection(side) : side;
    s.intensity = std::min(intensity, 1.0f);
    s.timeAdded = Now();
    s.continuesPrevious = continues;
    // The oldest section goes first. The new front may still have continuesPrevious set, which has
    // no effect because drawing starts at index 1. The max keeps a limit of 0 or less from erasing
    // out of an empty vector.
    if (static_cast<int>(sections_.size()) >= std::max(1, maxSections)) sections_.erase(sections_.begin());
    sections_.push_back(s);
    stripOpen_ = true;
}

bool SkidMarks::Continues(Transform* ground, Vec3 worldPoint) const {
    if (!stripOpen_ || sections_.empty()) return false;
    const SkidSection& last = sections_.back();
    const SceneObject* groundObject = ground ? &ground->sceneObject() : nullptr;
    if (last.ground.get() != groundObject) return false;
    if (Now() - last.timeAdded > maxPause) return false;
    // Measured from where the last section is now, so a moving platform opens no gap. With the
    // default maxGap of 0.6, a point 0.5 m away joins the strip and one 0.7 m away starts another.
    return glm::length(WorldPoint(last) - worldPoint) <= maxGap;
}

void SkidMarks::ClearMarks() {
    sections_.clear();
    stripOpen_ = false;
}

float SkidMarks::OpacityOf(const SkidSection& section) const {
    const double age = Now() - section.timeAdded;
    // Also keeps the division below from dividing by zero. With intensity 0.8, fadeTime 12 and an
    // age of 3 seconds, the result is 0.8 * 0.75 = 0.6.
    if (fadeTime <= 0.0f) return 0.0f;
    return section.intensity * std::clamp(1.0f - static_cast<float>(age) / fadeTime, 0.0f, 1.0f);
}

std::size_t SkidMarks::visibleSectionCount() const {
    return static_cast<std::size_t>(
        std::count_if(sections_.begin(), sections_.end(), [this](const SkidSection& s) { return OpacityOf(s) > 0.0f; }));
}

Vec3 SkidMarks::WorldPoint(const SkidSection& s) const {
    return s.ground ? s.ground->transform().TransformPoint(s.localPoint) : s.localPoint;
}

Vec3 SkidMarks::WorldDirection(const SkidSection& s, Vec3 local) const {
    return s.ground ? s.ground->transform().TransformDirection(local) : local;
}

Bounds SkidMarks::WorldBounds() const {
    Bounds bounds;
    for (const auto& s : sections_) {
        // A section reaches half of markWidth to either side; padding by the full width on each
        // axis covers that whichever way the side points.
        bounds.Encapsulate(WorldPoint(s) - Vec3(markWidth));
        bounds.Encapsulate(WorldPoint(s) + Vec3(markWidth));
    }
    return bounds;
}

void SkidMarks::CollectDrawItems(const CameraView& view, std::vector<DrawItem>& out) {
    std::vector<Vec3> positions;
    std::vector<Vec4> colors;
    std::vector<std::uint32_t> indices;
    for (std::size_t i = 1; i < sections_.size(); ++i) {
        const SkidSection& a = sections_[i - 1];
        const SkidSection& b = sections_[i];
        if (!b.continuesPrevious || b.ground.get() != a.ground.get()) continue;
        const float alphaA = OpacityOf(a), alphaB = OpacityOf(b);
        // A pair with one end still showing is drawn, so the strip fades out gradually along its
        // length.
        if (alphaA <= 0.0f && alphaB <= 0.0f) continue;
        const auto base = static_cast<std::uint32_t>(positions.size());
        // Each section adds two vertices: base and base + 1 belong to a, base + 2 and base + 3 to
        // b. The indices below depend on this order.
        for (const auto* s : {&a, &b}) {
            const Vec3 centre = WorldPoint(*s) + WorldDirection(*s, s->localNormal) * groundOffset;
            const Vec3 half = WorldDirection(*s, s->localSide) * (markWidth * 0.5f);
            Vec4 color = markColor;
            color.a *= OpacityOf(*s);
            positions.push_back(centre - half);
            positions.push_back(centre + half);
            colors.insert(colors.end(), 2, color);
        }
        indices.insert(indices.end(), {base, base + 1, base + 3, base, base + 3, base + 2});
    }
    if (indices.empty()) return;
    mesh_.SetGeometry(std::move(positions), {}, std::move(colors), std::move(indices));
    // The vertices are already in world space, hence the identity matrix. The item points at
    // mesh_, which the next call that finds visible marks overwrites.
    out.push_back({&mesh_, &activeMaterial(), Mat4(1.0f), view.DepthOf(mesh_.bounds().center())});
}

}  // namespace Vantoro::Engine
