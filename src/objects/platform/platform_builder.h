#pragma once
// Builds a platform along a trail: the drawn mesh (the section swept along the trail points), the
// collider (one resized box, a chain of segment boxes, or mesh triangles on the drawn surface)
// and the snap points at both ends. Settings and edit code call Rebuild / RebuildAsArc; the
// builder itself knows nothing of handles or settings keys.
//
// Snap points are children of the platform: [0] start top, [1] start bottom, [2] end top, [3] end
// bottom (the resized-box path swaps start and end along z, as placed levels expect).
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/component_fields.h"
#include "engine/physics/triangle_mesh.h"
#include "engine/render/mesh.h"
#include "engine/scene/component.h"
#include "objects/platform/platform_palette.h"
#include "objects/platform/platform_section.h"
#include "objects/platform/platform_trail.h"

namespace Vantoro::Objects {

class PlatformBuilder : public Engine::Component {
public:
    static constexpr float DEFAULT_DENSITY = 1.3354685f;

    std::string_view TypeName() const override { return "PlatformBuilder"; }
    // Fields: "density", "snapPoints" (object references), "halfXSize", "halfYSize", "roundR",
    // "trailPoints" ([[x, y, z], ...]: built on waking when given), "trailRotX", "angle", "radius",
    // "partWidth", "palette" {"top", "trim", "side", "bottom", "ends"}.
    static void DeclareFields(Engine::FieldList<PlatformBuilder>& f);

    // Fewer than two points change nothing. `colliderItem` names the template of one segment
    // collider; empty: the object's box collider is resized, or without one a mesh collider made.
    void Rebuild(std::vector<Engine::Vec3> points, std::vector<float> rots, bool skipCaps,
                 const std::string& colliderItem = {}, const std::vector<Engine::Vec3>& topPoints = {});
    // An arc from the builder's own angle, radius and partWidth; caps unless it closes.
    void RebuildAsArc();

    void SetSection(const PlatformSection& section) { section_ = section.Sane(); }
    void SetArc(float angle, float radius, float partWidth);
    void SetPalette(const PlatformPalette& palette) { palette_ = palette; }
    void SetDensity(float density) { density_ = density; }

    const PlatformSection& section() const { return section_; }
    const PlatformTrail& trail() const { return trail_; }
    float angle() const { return angle_; }
    float radius() const { return radius_; }
    float partWidth() const { return partWidth_; }
    const std::shared_ptr<Engine::Mesh>& mesh() const { return mesh_; }
    const std::vector<Engine::Ref<Engine::SceneObject>>& colliderItems() const { return colliderItems_; }
    const std::vector<Engine::Ref<Engine::SceneObject>>& snapPoints() const { return snapPoints_; }

protected:
    void Awake() override;

private:
    std::string ReadTrailPoints(const nlohmann::json& value);
    void RebuildVisualMesh(bool skipCaps);
    void RebuildCollider();
    void ResizeBoxCollider();
    void RebuildMultiCollider(const std::string& colliderItem, const std::vector<Engine::Vec3>& topPoints);
    Engine::SceneObject* ColliderItem(std::size_t k, const std::string& colliderItem);
    void ApplyDensity();
    void PlaceSnapPoint(std::size_t index, Engine::Vec3 localPosition);
    void SetSnapPointZ(std::size_t index, float z);

    float density_ = DEFAULT_DENSITY;
    std::vector<Engine::Ref<Engine::SceneObject>> snapPoints_;
    PlatformSection section_;
    PlatformTrail trail_;
    float angle_ = 90.0f;
    float radius_ = 20.0f;
    float partWidth_ = 4.0f;
    std::vector<Engine::Ref<Engine::SceneObject>> colliderItems_;
    PlatformPalette palette_;
    std::shared_ptr<Engine::Mesh> mesh_;
    bool buildOnWake_ = false;
};

}  // namespace Vantoro::Objects
