/*
 * Fits a stack of template pieces, a box collider, an editing-only drawing and three snap points
 * to one signed height. Awake records the template's measurements and collects existing pieces,
 * then Rebuild derives everything from those records and height_, so repeated rebuilds do not
 * compound. Dragging the handle goes through Scale, which stores the height and rebuilds;
 * SetHeight and SetLayer only store, so a Rebuild must follow them. Pieces are pooled in items_
 * and hidden when not needed.
 */
#include "objects/platform/falsework.h"

#include <cmath>

#include "core/events/event_names.h"
#include "core/state/play_session_state.h"
#include "engine/assets/template_library.h"
#include "engine/physics/box_collider.h"
#include "engine/platform/log.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "objects/platform/settled_size.h"

namespace Vantoro::Objects {

using Engine::Vec3;

void Falsework::DeclareFields(Engine::FieldList<Falsework>& f) {
    using Engine::FieldRange;
    using Engine::FIELD_MAX;
    f.Field("height", &Falsework::height_, "Height of the tower; negative hangs down");
    f.Field("snapDist", &Falsework::snapDist_, "Step the height handle snaps to", FieldRange{0.0f, FIELD_MAX});
    f.Field("backX", &Falsework::backX_, "Depth of the pieces in the back layer");
    f.Field("frontX", &Falsework::frontX_, "Depth of the pieces in the front layer");
    f.WriteOnly<std::vector<Engine::SceneObject*>>(
        "snapPoints", [](Falsework& w, const std::vector<Engine::SceneObject*>& snaps) { w.snapPoints_.assign(snaps.begin(), snaps.end()); },
        "Middle, top, top");
    f.Field("itemTemplate", &Falsework::itemTemplate_, "Template of one piece");
    f.Field("rendTransform", &Falsework::rendTransform_, "The drawing shown while editing");
}

void Falsework::Awake() {
    if (auto* box = GetComponent<Engine::BoxCollider>()) {
        // Recorded before the first Rebuild, which overwrites the collider's size and centre. A
        // box with almost no height leaves baseDist_ at 1, which keeps the divisions by it finite.
        boxSize_ = box->size();
        boxCenter_ = box->center();
        // One piece is as tall as the box the template gives.
        if (boxSize_.y > 1e-4f) baseDist_ = boxSize_.y;
    }
    if (rendTransform_) {
        // Rebuild writes this same transform, so the authored position and scale have to be read
        // first.
        rendPos_ = rendTransform_->transform().localPosition();
        rendScale_ = rendTransform_->transform().localScale();
        rendYScaleBase_ = rendScale_.y;
    }
    // Adopts pieces already among the children instead of making them again. The search ends at
    // the first missing number, so the names must run from 0 without a gap.
    for (int i = 0;; ++i) {
        Engine::Transform* child = transform().Find("FalseworkItem" + std::to_string(i));
        if (!child) break;
        items_.emplace_back(&child->sceneObject());
    }
    Rebuild();
}

void Falsework::Start() {
    if (rendTransform_ && Core::PlaySessionState::Current().gameState == Core::GameState::Game) rendTransform_->SetActive(false);
}

void Falsework::OnEnable() {
    subscriptions_.Listen(Core::Events::TOGGLE_GAME_STATE, [this] { ToggleTriggerVisibility(); });
}

void Falsework::OnDisable() { subscriptions_.StopAll(); }

void Falsework::ToggleTriggerVisibility() {
    // Reads the current state rather than flipping a flag, so the state must be set before the
    // event is sent.
    if (rendTransform_) rendTransform_->SetActive(Core::PlaySessionState::Current().gameState == Core::GameState::Editor);
}

void Falsework::Scale(Vec3 handleLocalPosition) {
    height_ = SettledSize(handleLocalPosition.y);
    Rebuild();
}

int Falsework::PieceCount() const {
    // With a base of 1, a height of 3.6 gives 4 pieces of 0.9 each. A height of 0 still gives one
    // piece, so Rebuild never divides by zero.
    return std::max(1, static_cast<int>(std::nearbyint(std::fabs(height_) / baseDist_)));
}

Engine::SceneObject* Falsework::Item(std::size_t index) {
    if (index < items_.size() && items_[index]) return items_[index].get();
    Engine::SceneObject* item = Engine::TemplateLibrary::Global().Instantiate(engine(), itemTemplate_, &transform());
    if (!item) {
        Engine::Log::Error("Falsework::Rebuild", "'{}': no piece template '{}'", sceneObject().name(), itemTemplate_);
        return nullptr;
    }
    item->SetName("FalseworkItem" + std::to_string(index));
    // Refills an emptied slot in place. Otherwise the piece is appended, which lands at the right
    // index because Rebuild asks for pieces in ascending order.
    if (index < items_.size()) items_[index] = item;
    else items_.emplace_back(item);
    return item;
}

void Falsework::Rebuild() {
    const int count = PieceCount();
    const float pieceHeight = std::fabs(height_) / static_cast<float>(count);
    const float x = layer_ == Level::LevelObjectLayer::Front ? frontX_ : layer_ == Level::LevelObjectLayer::Back ? backX_ : 0.0f;
    // Pieces stack the way the collider grows: up for a positive height, down for a negative one.
    const float direction = height_ >= 0.0f ? 1.0f : -1.0f;
    const std::size_t total = std::max(static_cast<std::size_t>(count), items_.size());
    for (std::size_t i = 0; i < total; ++i) {
        if (static_cast<int>(i) >= count) {
            // Surplus pieces are hidden, not destroyed, so a tower that grows again reuses them.
            if (items_[i]) items_[i]->SetActive(false);
            continue;
        }
        Engine::SceneObject* item = Item(i);
        if (!item) break;
        item->SetActive(true);
        item->transform().SetLocalScale({1.0f, pieceHeight / baseDist_, 1.0f});
        item->transform().SetLocalPosition({x, pieceHeight * static_cast<float>(i) * direction, 0.0f});
    }
    if (auto* box = GetComponent<Engine::BoxCollider>()) {
        box->SetSize({boxSize_.x, std::fabs(height_), boxSize_.z});
        box->SetCenter({boxCenter_.x, height_ * 0.5f, boxCenter_.z});
    }
    if (rendTransform_) {
        Engine::Transform& drawing = rendTransform_->transform();
        // The signed height mirrors the drawing for a hanging tower, whereas the collider's size
        // above takes the absolute value and only its centre goes negative.
        drawing.SetLocalScale({rendScale_.x, height_ / baseDist_ * rendYScaleBase_, rendScale_.z});
        drawing.SetLocalPosition({rendPos_.x, height_ * 0.5f, rendPos_.z});
    }
    PlaceSnapPoint(0, height_ * 0.5f);
    PlaceSnapPoint(1, height_);
    PlaceSnapPoint(2, height_);
}

void Falsework::PlaceSnapPoint(std::size_t index, float y) {
    if (index >= snapPoints_.size() || !snapPoints_[index]) return;
    Engine::Transform& t = snapPoints_[index]->transform();
    t.SetLocalPosition({t.localPosition().x, y, t.localPosition().z});
}

}  // namespace Vantoro::Objects
