#pragma once
// The snap points of an object: descendants named "SnapPoint" whose markers the editor shows
// and which take part only while editing. Pulling a selected object onto another object's point
// is the editor's snapping step.
#include <limits>
#include <string_view>
#include <vector>

#include "engine/assets/component_fields.h"
#include "engine/render/render_component.h"
#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"

namespace Vantoro::Objects {

class Snap : public Engine::Component {
public:
    static constexpr const char* SNAP_POINT_NAME = "SnapPoint";
    static constexpr int SNAP_POINT_LAYER = 9;

    struct SnapPoint {
        Engine::Ref<Engine::SceneObject> snapPoint;
        Engine::Ref<Engine::RenderComponent> snapPointRenderer;
        Engine::Ref<Engine::SceneObject> closestSnapPoint;
        float distance = std::numeric_limits<float>::infinity();
        void ClearInfo() {
            closestSnapPoint = nullptr;
            distance = std::numeric_limits<float>::infinity();
        }
    };

    std::string_view TypeName() const override { return "Snap"; }
    static void DeclareFields(Engine::FieldList<Snap>& f);

    void ActivateSnapping();
    void DeActivateSnapping();
    void ShowSnapPoints() { SetMarkersShown(true); }
    void HideSnapPoints() { SetMarkersShown(false); }
    void SetSnapPointsActive(bool value);

    bool isActive() const { return isActive_; }
    const std::vector<SnapPoint>& snapPoints() const { return snapPoints_; }
    float snapPointsRange = 0.3f;

protected:
    void Awake() override;

private:
    void SetMarkersShown(bool shown);
    void CollectPoints(Engine::Transform& node);

    std::vector<SnapPoint> snapPoints_;
    bool isActive_ = false;
};

}  // namespace Vantoro::Objects
