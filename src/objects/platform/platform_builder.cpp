/*
 * Turns a trail of points and a cross-section into a drawn mesh, a matching collider and placed
 * snap points. Rebuild is the centre: it stores the trail, sets up the mesh, then takes one of
 * three collider paths, each of which also moves the snap points. The mesh has to come first
 * because the triangle path reads it. Section, palette, density and arc setters only store values,
 * which take effect at the next rebuild. Segment colliders are kept in colliderItems_ and reused
 * from one rebuild to the next.
 */
#include "objects/platform/platform_builder.h"

#include <cmath>

#include <glm/geometric.hpp>

#include "engine/assets/template_library.h"
#include "engine/math/rotation.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/mesh_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/platform/log.h"
#include "engine/procedural/collider_triangles.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "objects/platform/platform_mesh.h"
#include "objects/platform/segment_box.h"

namespace Vantoro::Objects {

using Engine::Log;
using Engine::Vec3;

void PlatformBuilder::DeclareFields(Engine::FieldList<PlatformBuilder>& f) {
    using Engine::FieldRange;
    using Engine::FIELD_MAX;
    f.Field("density", &PlatformBuilder::density_, "Density given to the body after each rebuild", FieldRange{0.0f, FIELD_MAX});
    f.WriteOnly<std::vector<Engine::SceneObject*>>(
        "snapPoints",
        [](PlatformBuilder& b, const std::vector<Engine::SceneObject*>& snaps) { b.snapPoints_.assign(snaps.begin(), snaps.end()); },
        "Start top, start bottom, end top, end bottom");
    f.Field<float>("halfXSize", [](const PlatformBuilder& b) { return b.section_.halfXSize; },
                   [](PlatformBuilder& b, float v) { b.section_.halfXSize = v; }, "Half the section's depth",
                   FieldRange{0.001f, FIELD_MAX});
    f.Field<float>("halfYSize", [](const PlatformBuilder& b) { return b.section_.halfYSize; },
                   [](PlatformBuilder& b, float v) { b.section_.halfYSize = v; }, "Half the section's thickness",
                   FieldRange{0.001f, FIELD_MAX});
    f.Field<float>("roundR", [](const PlatformBuilder& b) { return b.section_.roundR; },
                   [](PlatformBuilder& b, float v) { b.section_.roundR = v; }, "Cut of the section's corners and the ends",
                   FieldRange{0.0f, FIELD_MAX});
    f.Custom("trailPoints", "a list of [x, y, z] points", "A trail to build along on waking",
             [](PlatformBuilder& b, const nlohmann::json& value) { return b.ReadTrailPoints(value); });
    // Kept apart from the points and matched to them only in Rebuild, so the two lists may differ
    // in length here.
    f.Field<std::vector<float>>("trailRotX", [](const PlatformBuilder& b) { return b.trail_.rotX; },
                                [](PlatformBuilder& b, std::vector<float> v) { b.trail_.rotX = std::move(v); },
                                "Section rotation about x at each trail point, degrees");
    f.Field("angle", &PlatformBuilder::angle_, "Sweep of RebuildAsArc, degrees", FieldRange{0.0f, 360.0f});
    f.Field("radius", &PlatformBuilder::radius_, "Radius of RebuildAsArc", FieldRange{0.0f, FIELD_MAX});
    f.Field("partWidth", &PlatformBuilder::partWidth_, "Segment length of RebuildAsArc", FieldRange{0.01f, FIELD_MAX});
    f.Group("palette", &PlatformBuilder::palette_, "Face colours", [](Engine::FieldList<PlatformPalette>& g) {
        g.Field("top", &PlatformPalette::top, "The riding surface");
        g.Field("trim", &PlatformPalette::trim, "The cut corners along it");
        g.Field("side", &PlatformPalette::side, "The sides");
        g.Field("bottom", &PlatformPalette::bottom, "The underside");
        g.Field("ends", &PlatformPalette::ends, "The end caps");
    });
    // The section fields above write straight into section_, past the Sane call that SetSection
    // makes, so the whole section is put through it here.
    f.OnEnd([](PlatformBuilder& b) { b.section_ = b.section_.Sane(); });
}

// Returns an empty string on success and the problem otherwise. Points are gathered in a local
// list, so a bad entry leaves the earlier trail untouched.
std::string PlatformBuilder::ReadTrailPoints(const nlohmann::json& value) {
    if (!value.is_array()) return "should be a list of [x, y, z] points";
    std::vector<Vec3> points;
    for (const auto& p : value) {
        Vec3 point;
        if (std::string problem = Engine::FieldParse::Read(p, point); !problem.empty()) return problem;
        points.push_back(point);
    }
    trail_.points = std::move(points);
    // A list of fewer than two points is accepted but switches off the build in Awake, as it spans
    // no segment.
    buildOnWake_ = trail_.points.size() >= 2;
    return {};
}

void PlatformBuilder::Awake() {
    // Rebuild takes its lists by value, so passing the builder's own trail is fine even though
    // Rebuild then replaces it.
    if (buildOnWake_) Rebuild(trail_.points, trail_.rotX, false);
}

void PlatformBuilder::SetArc(float angle, float radius, float partWidth) {
    angle_ = angle;
    radius_ = radius;
    partWidth_ = partWidth;
}

void PlatformBuilder::Rebuild(std::vector<Vec3> points, std::vector<float> rots, bool skipCaps,
                              const std::string& colliderItem, const std::vector<Vec3>& topPoints) {
    if (points.size() < 2) return;
    // One rotation per point: missing ones become 0 and extra ones are cut. Three points with {10}
    // give {10, 0, 0}.
    rots.resize(points.size(), 0.0f);
    trail_ = {std::move(points), std::move(rots)};
    RebuildVisualMesh(skipCaps);
    // A named segment template wins even if the object has its own box collider. Without a name,
    // an existing box is resized, and only an object with no box gets mesh triangles.
    if (!colliderItem.empty()) RebuildMultiCollider(colliderItem, topPoints);
    else if (GetComponent<Engine::BoxCollider>()) ResizeBoxCollider();
    else RebuildCollider();
}

void PlatformBuilder::RebuildAsArc() {
    const ArcTrail arc = ArcTrail::Make(angle_, radius_, partWidth_, section_.halfYSize);
    // A full turn meets itself, so its end caps are skipped. No segment template is passed, so the
    // collider is the object's own box or the drawn triangles.
    Rebuild(arc.trail.points, arc.trail.rotX, angle_ >= 360.0f);
}

void PlatformBuilder::RebuildVisualMesh(bool skipCaps) {
    // The same mesh object is kept across rebuilds, so whoever holds the pointer from mesh() gets
    // the new shape too.
    if (!mesh_) mesh_ = std::make_shared<Engine::Mesh>();
    // Made when first drawn or measured: a level resizes each platform to its stored size right
    // after it wakes at its template's, and only the size it is seen at is built.
    mesh_->SetGeometryLater([section = section_, trail = trail_, skipCaps, palette = palette_](Engine::Mesh& mesh) {
        // Works on the copies captured above, since section_, trail_ or palette_ may have changed
        // by the time this runs.
        PlatformMesh::Build(section, trail, skipCaps, palette, mesh);
    });
    auto* renderer = GetComponent<Engine::MeshRenderer>();
    if (!renderer) renderer = sceneObject().AddComponent<Engine::MeshRenderer>();
    renderer->SetMesh(mesh_);
}

void PlatformBuilder::RebuildCollider() {
    // The drawn triangles themselves, chamfers and mitres included, so the bike rides on what it
    // sees and meets a face at each end.
    auto triangles = Engine::Procedural::ColliderTriangles(*mesh_);
    if (auto* collider = GetComponent<Engine::MeshCollider>()) {
        collider->SetMesh(std::move(triangles));
    } else {
        // Given its triangles before it wakes, so it never builds a shape from nothing.
        engine().SuspendLifecycle();
        sceneObject().AddComponent<Engine::MeshCollider>()->SetMesh(std::move(triangles));
        engine().ResumeLifecycle();
        // Resuming may still leave an outer suspension in force; the new collider is activated
        // here only when none remains.
        if (!engine().lifecycleSuspended()) engine().ActivateTree(sceneObject());
    }
    // Rebuild has already turned away trails of fewer than two points, so this cannot wrap below
    // zero.
    const std::size_t last = trail_.points.size() - 1;
    PlaceSnapPoint(0, PlatformMesh::TopAt(section_, trail_, 0));
    PlaceSnapPoint(1, PlatformMesh::BottomAt(section_, trail_, 0));
    PlaceSnapPoint(2, PlatformMesh::TopAt(section_, trail_, last));
    PlaceSnapPoint(3, PlatformMesh::BottomAt(section_, trail_, last));
}

void PlatformBuilder::ResizeBoxCollider() {
    // Not tested for null because Rebuild takes this path only after finding the box.
    auto* box = GetComponent<Engine::BoxCollider>();
    // Only the z distance between the two ends counts; bends and height differences in between are
    // ignored. Ends at z 0 and 6 give a length of 6 centred at 3, with the box's x and y left as
    // they were.
    const float length = std::fabs(trail_.points.back().z - trail_.points.front().z);
    box->SetSize({box->size().x, box->size().y, length});
    box->SetCenter({box->center().x, box->center().y, length * 0.5f});
    SetSnapPointZ(0, length);
    SetSnapPointZ(1, length);
    SetSnapPointZ(2, 0.0f);
    SetSnapPointZ(3, 0.0f);
    ApplyDensity();
}

Engine::SceneObject* PlatformBuilder::ColliderItem(std::size_t k, const std::string& colliderItem) {
    // Items from earlier rebuilds are reused, including hidden ones, which the caller switches on
    // again.
    if (k < colliderItems_.size() && colliderItems_[k]) return colliderItems_[k].get();
    Engine::SceneObject* item = Engine::TemplateLibrary::Global().Instantiate(engine(), colliderItem, &transform());
    if (!item || !item->GetComponent<Engine::BoxCollider>()) {
        Log::Error("PlatformBuilder::RebuildMultiCollider", "'{}': collider item '{}' is missing or has no box collider",
                   sceneObject().name(), colliderItem);
        return nullptr;
    }
    // An emptied slot is refilled. Appending keeps item k at index k because the caller counts up
    // from 0.
    if (k < colliderItems_.size()) colliderItems_[k] = item;
    else colliderItems_.emplace_back(item);
    return item;
}

void PlatformBuilder::RebuildMultiCollider(const std::string& colliderItem, const std::vector<Vec3>& topPoints) {
    const auto boxes = SegmentBox::Chain(topPoints);
    for (std::size_t k = 0; k < boxes.size(); ++k) {
        Engine::SceneObject* item = ColliderItem(k, colliderItem);
        if (!item) return;
        item->SetName("Item" + std::to_string(k));
        const Engine::Quat rotation = Engine::QuatFromEuler(boxes[k].rotation);
        item->transform().SetLocalRotation(rotation);
        item->transform().SetLocalPosition(boxes[k].position);
        auto* box = item->GetComponent<Engine::BoxCollider>();
        // Width comes from the section and length from the segment, while the thickness stays the
        // template's. The box needs no null test, as ColliderItem checks for one before storing an
        // item.
        box->SetSize({section_.halfXSize * 2.0f, box->size().y, boxes[k].length});
        item->SetActive(true);
        // Both directions follow the segment's rotation, so on a slope the bottom snap points lie
        // square to the surface and not straight below the top ones.
        const Vec3 along = rotation * Engine::VEC3_FORWARD, down = -(rotation * Engine::VEC3_UP) * box->size().y;
        if (k == 0) {
            // The item's position is taken as the middle of the segment's top face: with a length
            // of 4 the start lies 2 back along it, and the bottom point one box thickness further
            // down.
            PlaceSnapPoint(0, boxes[k].position - along * (boxes[k].length * 0.5f));
            PlaceSnapPoint(1, boxes[k].position - along * (boxes[k].length * 0.5f) + down);
        }
        // Not an else branch: a chain of one segment is both first and last and places all four
        // points.
        if (k + 1 == boxes.size()) {
            PlaceSnapPoint(2, boxes[k].position + along * (boxes[k].length * 0.5f));
            PlaceSnapPoint(3, boxes[k].position + along * (boxes[k].length * 0.5f) + down);
        }
    }
    // A shorter chain leaves items over. They are hidden so they no longer collide, and kept for a
    // longer chain later.
    for (std::size_t k = boxes.size(); k < colliderItems_.size(); ++k)
        if (colliderItems_[k]) colliderItems_[k]->SetActive(false);
    ApplyDensity();
}

void PlatformBuilder::ApplyDensity() {
    // An object without a Rigidbody is left alone.
    if (auto* body = GetComponent<Engine::Rigidbody>()) body->SetDensity(density_);
}

void PlatformBuilder::PlaceSnapPoint(std::size_t index, Vec3 localPosition) {
    // Missing or emptied entries are skipped, so a platform may have fewer than four snap points.
    if (index < snapPoints_.size() && snapPoints_[index]) snapPoints_[index]->transform().SetLocalPosition(localPosition);
}

void PlatformBuilder::SetSnapPointZ(std::size_t index, float z) {
    if (index >= snapPoints_.size() || !snapPoints_[index]) return;
    Engine::Transform& t = snapPoints_[index]->transform();
    t.SetLocalPosition({t.localPosition().x, t.localPosition().y, z});
}

}  // namespace Vantoro::Objects
