#include "engine/render/render_component.h"

#include "engine/assets/template_fields.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene_object.h"

namespace Vantoro::Engine {
namespace {

BlendMode BlendFromName(const std::string& name, BlendMode fallback) {
    if (name == "Opaque") return BlendMode::Opaque;
    if (name == "Transparent") return BlendMode::Transparent;
    if (name == "Additive") return BlendMode::Additive;
    return fallback;
}

}  // namespace

RenderComponent::RenderComponent() : sharedMaterial_(Material::Create()) {}

void RenderComponent::ApplyFields(const TemplateFields& fields) {
    auto material = Material::Create(fields.Color("color", Vec4(1.0f)),
                                     fields.Bool("unlit", false) ? ShadingMode::Unlit : ShadingMode::Lit,
                                     BlendFromName(fields.String("blend"), BlendMode::Opaque));
    if (fields.Has("dissolve")) material->SetFloat(Material::DISSOLVE, fields.Float("dissolve", 0.0f));
    SetSharedMaterial(std::move(material));
}

void RenderComponent::SetSharedMaterial(std::shared_ptr<Material> material) {
    sharedMaterial_ = material ? std::move(material) : Material::Create();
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
    if (visible_) NotifyVisibility(false);
}

void RenderComponent::NotifyVisibility(bool visible) {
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
