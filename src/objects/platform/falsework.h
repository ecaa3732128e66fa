#pragma once
// A scaffold tower of stacked pieces whose height the author drags. Pieces are one box-height
// (`baseDist`) tall and stretch evenly so a whole number of them fills the height; the box
// collider covers the tower. The editor-only drawing shows only while editing.
#include <string>
#include <string_view>
#include <vector>

#include "core/events/event_subscriptions.h"
#include "engine/assets/component_fields.h"
#include "engine/math/math_types.h"
#include "engine/scene/component.h"
#include "level/level_object_layer.h"
#include "objects/scaled_part_edit_script.h"

namespace Vantoro::Objects {

class Falsework : public Engine::Component, public ScaledPartEditScript {
public:
    Falsework() : subscriptions_(this) {}

    std::string_view TypeName() const override { return "Falsework"; }
    // Fields: "height" (3), "snapDist" (0.6), "backX" (-0.9), "frontX" (0.9), "snapPoints"
    // (children: [0] middle, [1] and [2] top), "itemTemplate" (template of one piece),
    // "rendTransform" (the editor-only drawing).
    static void DeclareFields(Engine::FieldList<Falsework>& f);

    // From the handle's local position: height = its y.
    void Scale(Engine::Vec3 handleLocalPosition) override;
    void Rebuild() override;
    // Where Parse puts the handle and its target: local (0, height, 0).
    Engine::Vec3 HandlePosition() const { return {0.0f, height_, 0.0f}; }
    std::optional<Engine::Vec3> Parse() const override { return HandlePosition(); }
    // Shows the drawing exactly while editing.
    void ToggleTriggerVisibility();

    float height() const { return height_; }
    void SetHeight(float height) { height_ = height; }
    // The depth layer moves the pieces to the front, middle or back of the track.
    void SetLayer(Level::LevelObjectLayer layer) override { layer_ = layer; }
    Level::LevelObjectLayer layer() const { return layer_; }
    float baseDist() const { return baseDist_; }
    const std::vector<Engine::Ref<Engine::SceneObject>>& items() const { return items_; }
    // How many pieces fill |height|: at least one, so a very low tower is one squashed piece.
    int PieceCount() const;

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Engine::SceneObject* Item(std::size_t index);
    void PlaceSnapPoint(std::size_t index, float y);

    float height_ = 3.0f;
    float snapDist_ = 0.6f;
    float backX_ = -0.9f;
    float frontX_ = 0.9f;
    std::vector<Engine::Ref<Engine::SceneObject>> snapPoints_;
    std::string itemTemplate_;
    Engine::Ref<Engine::SceneObject> rendTransform_;
    Engine::Vec3 rendPos_{0.0f};
    Engine::Vec3 rendScale_{1.0f};
    float rendYScaleBase_ = 1.0f;
    Engine::Vec3 boxSize_{1.0f};
    Engine::Vec3 boxCenter_{0.0f};
    float baseDist_ = 1.0f;
    std::vector<Engine::Ref<Engine::SceneObject>> items_;
    Level::LevelObjectLayer layer_ = Level::LevelObjectLayer::Mid;
    Core::EventSubscriptions subscriptions_;
};

}  // namespace Vantoro::Objects
