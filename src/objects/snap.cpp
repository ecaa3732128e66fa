/*
 * Finds snap points in the object's hierarchy when it wakes, then controls them in bulk through
 * one cached list. Layer, active state and marker drawing are switched independently of each
 * other. Collected points start on the snap layer, inactive and with their marker hidden.
 */
#include "objects/snap.h"


namespace Vantoro::Objects {

void Snap::DeclareFields(Engine::FieldList<Snap>& f) {
    f.Field("snapPointsRange", &Snap::snapPointsRange, "How far a snap point reaches for another, metres",
            Engine::FieldRange{0.0f, Engine::FIELD_MAX});
}

void Snap::Awake() {
    snapPoints_.clear();
    CollectPoints(transform());
}

void Snap::CollectPoints(Engine::Transform& node) {
    if (node.sceneObject().name() == SNAP_POINT_NAME) {
        auto* renderer = node.sceneObject().GetComponent<Engine::RenderComponent>();
        if (renderer) renderer->SetEnabled(false);
        // The last value seeds the entry's distance with the range as it stands now; changing
        // snapPointsRange later does not alter points already collected.
        snapPoints_.push_back({&node.sceneObject(), renderer, nullptr, snapPointsRange});
        node.sceneObject().SetLayer(SNAP_POINT_LAYER);
        node.sceneObject().SetActive(false);
    }
    // Walks a copy of the child list, so a change to it further down cannot upset the loop.
    for (auto* child : std::vector<Engine::Transform*>(node.children())) CollectPoints(*child);
}

void Snap::ActivateSnapping() {
    isActive_ = true;
    // The object's own points leave the snap layer so they are never found as targets.
    for (auto& point : snapPoints_)
        if (point.snapPoint) point.snapPoint->SetLayer(0);
}

void Snap::DeActivateSnapping() {
    isActive_ = false;
    for (auto& point : snapPoints_)
        if (point.snapPoint) point.snapPoint->SetLayer(SNAP_POINT_LAYER);
}

void Snap::SetMarkersShown(bool shown) {
    for (auto& point : snapPoints_)
        if (point.snapPointRenderer) point.snapPointRenderer->SetEnabled(shown);
}

void Snap::SetSnapPointsActive(bool value) {
    for (auto& point : snapPoints_)
        if (point.snapPoint) point.snapPoint->SetActive(value);
}

}  // namespace Vantoro::Objects
