/*
 * Gives drawable components their material handling, their place in the renderer's registry and
 * their visibility messages. Reads go through the current material, while edits first swap in a
 * private clone. Enabling and disabling join and leave the registry, and changes in visibility are
 * passed to the components on the same object.
 */
#include "engine/render/render_component.h"

#include "engine/assets/component_fields.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene_object.h"

namespace Vantoro::Engine {
RenderComponent::RenderComponent() : sharedMaterial_(Material::Create()) {}

// Getters read activeMaterial() and so never clone; setters go through material(), so setting a
// field leaves other renderers that share the material unchanged.
void RenderComponent::DeclareFields(FieldList<RenderComponent>& f) {
    f.Field<Vec4>(
        "color", [](const RenderComponent& r) { return r.activeMaterial().color(); },
        [](RenderComponent& r, Vec4 color) { r.material().SetColor(color); }, "Material colour");
    f.Field<bool>(
        "unlit", [](const RenderComponent& r) { return r.activeMaterial().shading() == ShadingMode::Unlit; },
        [](RenderComponent& r, bool unlit) { r.material().SetShading(unlit ? ShadingMode::Unlit : ShadingMode::Lit); },
        "Shows its colour as is, without light");
    f.Choice<BlendMode>(
        "blend", [](const RenderComponent& r) { return r.activeMaterial().blend(); },
        [](RenderComponent& r, BlendMode blend) { r.material().SetBlend(blend); },
        {{"Opaque", BlendMode::Opaque}, {"Transparent", BlendMode::Transparent}, {"Additive", BlendMode::Additive}},
        "How it blends with what lies behind");
    f.Field<float>(
        "dissolve", [](const RenderComponent& r) { return r.activeMaterial().GetFloat(Material::DISSOLVE, 0.0f); },
        [](RenderComponent& r, float amount) { r.material().SetFloat(Material::DISSOLVE, amount); },
        "How far it has dissolved, 0 to 1", FieldRange{0.0f, 1.0f});
}

void RenderComponent::SetSharedMaterial(std::shared_ptr<Material> material) {
    // A null argument gets a fresh material, because activeMaterial() and material() dereference
    // the pointer without a check.
    sharedMaterial_ = material ? std::move(material) : Material::Create();
    // The next material() call must clone again, or its edits would reach everyone sharing the new
    // material.
    ownsInstance_ = false;
}

Material& RenderComponent::material() {
    if (!ownsInstance_) {
        sharedMaterial_ = sharedMaterial_->Clone();
        ownsInstance_ = true;
    }
    return *sharedMaterial_;
}

void RenderComponent::UpdateVisibility(bool seen) {
    if (seen != visible_) NotifyVisibility(seen);
}

void RenderComponent::OnEnable() {
    if (Renderer* renderer = Renderer::Of(engine())) renderer->registry().Add(*this);
}

void RenderComponent::OnDisable() {
    if (Renderer* renderer = Renderer::Of(engine())) renderer->registry().Remove(*this);
    // Once out of the registry it is no longer collected for cameras, so listeners are told now
    // instead of after a render.
    if (visible_) NotifyVisibility(false);
}

void RenderComponent::NotifyVisibility(bool visible) {
    // Set before the calls, so a listener that asks isVisible() gets the new state.
    visible_ = visible;
    // Listeners may add or remove components: walk a snapshot.
    std::vector<Component*> listeners;
    for (const auto& c : sceneObject().components()) listeners.push_back(c.get());
    for (Component* c : listeners) {
        if (visible) c->OnBecameVisible();
        else c->OnBecameInvisible();
    }
}

}  // namespace Vantoro::Engine
