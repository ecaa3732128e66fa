#include "objects/platform/platform_builder.h"

#include <cmath>

#include <glm/geometric.hpp>

#include "engine/assets/template_fields.h"
#include "engine/assets/template_library.h"
#include "engine/math/rotation.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/mesh_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/platform/log.h"
#include "engine/procedural/collider_triangles.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "objects/platform/platform_mesh.h"
#include "objects/platform/segment_box.h"

namespace Vantoro::Objects {

using Engine::Log;
using Engine::Vec3;

void PlatformBuilder::ApplyFields(const Engine::TemplateFields& fields) {
    density_ = fields.Float("density", density_);
    for (Engine::SceneObject* snap : fields.Objects("snapPoints")) snapPoints_.emplace_back(snap);
    PlatformSection section;
    section.halfXSize = fields.Float("halfXSize", section_.halfXSize);
    section.halfYSize = fields.Float("halfYSize", section_.halfYSize);
    section.roundR = fields.Float("roundR", section_.roundR);
    SetSection(section);
    angle_ = fields.Float("angle", angle_);
    radius_ = fields.Float("radius", radius_);
    partWidth_ = fields.Float("partWidth", partWidth_);
    if (const auto* raw = fields.Raw("trailPoints"); raw && raw->is_array()) {
        trail_.points.clear();
        for (const auto& p : *raw)
            if (p.is_array() && p.size() == 3 && p[0].is_number() && p[1].is_number() && p[2].is_number())
                trail_.points.emplace_back(p[0].get<float>(), p[1].get<float>(), p[2].get<float>());
            else
                Log::Error("PlatformBuilder::ApplyFields", "'{}': trail point {} is not [x, y, z]", sceneObject().name(), p.dump());
        trail_.rotX = fields.Floats("trailRotX");
        buildOnWake_ = trail_.points.size() >= 2;
    }
    if (auto palette = fields.Group("palette")) {
        palette_.top = palette->Color("top", palette_.top);
        palette_.trim = palette->Color("trim", palette_.trim);
        palette_.side = palette->Color("side", palette_.side);
        palette_.bottom = palette->Color("bottom", palette_.bottom);
        palette_.ends = palette->Color("ends", palette_.ends);
    }
}

void PlatformBuilder::Awake() {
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
    rots.resize(points.size(), 0.0f);
    trail_ = {std::move(points), std::move(rots)};
    RebuildVisualMesh(skipCaps);
    if (!colliderItem.empty()) RebuildMultiCollider(colliderItem, topPoints);
    else if (GetComponent<Engine::BoxCollider>()) ResizeBoxCollider();
    else RebuildCollider();
}

void PlatformBuilder::RebuildAsArc() {
    const ArcTrail arc = ArcTrail::Make(angle_, radius_, partWidth_, section_.halfYSize);
    Rebuild(arc.trail.points, arc.trail.rotX, angle_ >= 360.0f);
}

void PlatformBuilder::RebuildVisualMesh(bool skipCaps) {
    if (!mesh_) mesh_ = std::make_shared<Engine::Mesh>();
    PlatformMesh::Build(section_, trail_, skipCaps, palette_, *mesh_);
    auto* renderer = GetComponent<Engine::MeshRenderer>();
    if (!renderer) renderer = sceneObject().AddComponent<Engine::MeshRenderer>();
    renderer->SetMesh(mesh_);
}

void PlatformBuilder::RebuildCollider() {
    auto* collider = GetComponent<Engine::MeshCollider>();
    if (!collider) collider = sceneObject().AddComponent<Engine::MeshCollider>();
    // The drawn triangles themselves, chamfers and mitres included, so the bike rides on what it
    // sees and meets a face at each end.
    collider->SetMesh(Engine::Procedural::ColliderTriangles(*mesh_));
    const std::size_t last = trail_.points.size() - 1;
    PlaceSnapPoint(0, PlatformMesh::TopAt(section_, trail_, 0));
    PlaceSnapPoint(1, PlatformMesh::BottomAt(section_, trail_, 0));
    PlaceSnapPoint(2, PlatformMesh::TopAt(section_, trail_, last));
    PlaceSnapPoint(3, PlatformMesh::BottomAt(section_, trail_, last));
}

void PlatformBuilder::ResizeBoxCollider() {
    auto* box = GetComponent<Engine::BoxCollider>();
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
    if (k < colliderItems_.size() && colliderItems_[k]) return colliderItems_[k].get();
    Engine::SceneObject* item = Engine::TemplateLibrary::Global().Instantiate(engine(), colliderItem, &transform());
    if (!item || !item->GetComponent<Engine::BoxCollider>()) {
        Log::Error("PlatformBuilder::RebuildMultiCollider", "'{}': collider item '{}' is missing or has no box collider",
                   sceneObject().name(), colliderItem);
        return nullptr;
    }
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
        box->SetSize({section_.halfXSize * 2.0f, box->size().y, boxes[k].length});
        item->SetActive(true);
        const Vec3 along = rotation * Engine::VEC3_FORWARD, down = -(rotation * Engine::VEC3_UP) * box->size().y;
        if (k == 0) {
            PlaceSnapPoint(0, boxes[k].position - along * (boxes[k].length * 0.5f));
            PlaceSnapPoint(1, boxes[k].position - along * (boxes[k].length * 0.5f) + down);
        }
        if (k + 1 == boxes.size()) {
            PlaceSnapPoint(2, boxes[k].position + along * (boxes[k].length * 0.5f));
            PlaceSnapPoint(3, boxes[k].position + along * (boxes[k].length * 0.5f) + down);
        }
    }
    for (std::size_t k = boxes.size(); k < colliderItems_.size(); ++k)
        if (colliderItems_[k]) colliderItems_[k]->SetActive(false);
    ApplyDensity();
}

void PlatformBuilder::ApplyDensity() {
    if (auto* body = GetComponent<Engine::Rigidbody>()) body->SetDensity(density_);
}

void PlatformBuilder::PlaceSnapPoint(std::size_t index, Vec3 localPosition) {
    if (index < snapPoints_.size() && snapPoints_[index]) snapPoints_[index]->transform().SetLocalPosition(localPosition);
}

void PlatformBuilder::SetSnapPointZ(std::size_t index, float z) {
    if (index >= snapPoints_.size() || !snapPoints_[index]) return;
    Engine::Transform& t = snapPoints_[index]->transform();
    t.SetLocalPosition({t.localPosition().x, t.localPosition().y, z});
}

}  // namespace Vantoro::Objects
