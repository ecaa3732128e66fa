/*
 * Creates materials and looks up their named properties. Floats and vectors sit in separate maps,
 * so one name can hold both, and a failed lookup returns the caller's fallback without adding an
 * entry.
 */
#include "engine/render/material.h"

namespace Vantoro::Engine {

std::shared_ptr<Material> Material::Create(Vec4 color, ShadingMode shading, BlendMode blend) {
    auto material = std::make_shared<Material>();
    material->SetColor(color);
    material->SetShading(shading);
    material->SetBlend(blend);
    return material;
}

float Material::GetFloat(const std::string& name, float fallback) const {
    const auto it = floats_.find(name);
    return it == floats_.end() ? fallback : it->second;
}

Vec4 Material::GetVector(const std::string& name, Vec4 fallback) const {
    const auto it = vectors_.find(name);
    return it == vectors_.end() ? fallback : it->second;
}

}  // namespace Vantoro::Engine
