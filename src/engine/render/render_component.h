#pragma once
// Base of everything a camera draws: mesh renderers, particles, skid marks, lines. It knows its
// world bounds (for culling), its materials (shared, or an instance of its own after material()),
// and hands its draw items to the renderer for each camera that can see it.
//
// Visibility: when a renderer starts or stops being seen by any camera, every component on its
// object hears OnBecameVisible / OnBecameInvisible (after that frame's render).
//
// While enabled it is in the renderer's registry; a subclass that overrides OnEnable or OnDisable
// calls these.
#include <memory>
#include <vector>

#include "engine/render/bounds.h"
#include "engine/render/camera_view.h"
#include "engine/render/draw_item.h"
#include "engine/render/material.h"
#include "engine/scene/component.h"

namespace Vantoro::Engine {

template <class Owner>
class FieldList;

class RenderComponent : public Component {
public:
    static void DeclareFields(FieldList<RenderComponent>& f);

    const std::shared_ptr<Material>& sharedMaterial() const { return sharedMaterial_; }
    void SetSharedMaterial(std::shared_ptr<Material> material);
    // This renderer's own copy of its material, made on first use; later changes to the shared one
    // no longer reach it.
    Material& material();

    virtual Bounds WorldBounds() const = 0;
    // Appends what to draw for this camera.
    virtual void CollectDrawItems(const CameraView& view, std::vector<DrawItem>& out) = 0;

    bool isVisible() const { return visible_; }
    // Called by the renderer after each frame with whether any camera saw this renderer.
    void UpdateVisibility(bool seen);

protected:
    RenderComponent();
    void OnEnable() override;
    void OnDisable() override;
    const Material& activeMaterial() const { return *sharedMaterial_; }

private:
    friend class RenderRegistry;
    void NotifyVisibility(bool visible);

    std::shared_ptr<Material> sharedMaterial_;
    bool ownsInstance_ = false;
    bool visible_ = false;
    int registrySlot_ = -1;
};

}  // namespace Vantoro::Engine
