#pragma once
// How a surface looks: colour with alpha, lit or unlit, how it blends, and named properties that
// shaders and gameplay read and write. Properties with a meaning to the renderer:
//   "_Color"    (vector) the colour, same as color()
//   "_Mod"      (float)  dissolve, 0 fully shown .. 1 fully gone
//   "_WindDir"  (vector) (x, y, z, speed) of the wind, bends foliage vertices above the origin
// Materials are shared between renderers; a renderer's material() makes its own instance on first
// use so a change touches that renderer only, while sharedMaterial() changes every user.
#include <map>
#include <memory>
#include <string>

#include "engine/math/math_types.h"

namespace Vantoro::Engine {

enum class BlendMode { Opaque, Transparent, Additive };
enum class ShadingMode { Lit, Unlit };

class Material {
public:
    static constexpr const char* COLOR = "_Color";
    static constexpr const char* DISSOLVE = "_Mod";
    static constexpr const char* WIND_DIRECTION = "_WindDir";

    static std::shared_ptr<Material> Create(Vec4 color = Vec4(1.0f), ShadingMode shading = ShadingMode::Lit,
                                            BlendMode blend = BlendMode::Opaque);
    std::shared_ptr<Material> Clone() const { return std::make_shared<Material>(*this); }

    Vec4 color() const { return GetVector(COLOR, Vec4(1.0f)); }
    void SetColor(Vec4 color) { SetVector(COLOR, color); }
    ShadingMode shading() const { return shading_; }
    void SetShading(ShadingMode shading) { shading_ = shading; }
    BlendMode blend() const { return blend_; }
    void SetBlend(BlendMode blend) { blend_ = blend; }
    // Drawn in the sorted back-to-front pass: blended materials, and opaque ones whose alpha fell below 1
    // (a fade-out should fade, not pop).
    bool IsTransparent() const { return blend_ != BlendMode::Opaque || color().a < 1.0f; }

    float GetFloat(const std::string& name, float fallback = 0.0f) const;
    void SetFloat(const std::string& name, float value) { floats_[name] = value; }
    Vec4 GetVector(const std::string& name, Vec4 fallback = Vec4(0.0f)) const;
    void SetVector(const std::string& name, Vec4 value) { vectors_[name] = value; }
    bool HasProperty(const std::string& name) const { return floats_.count(name) || vectors_.count(name); }

private:
    ShadingMode shading_ = ShadingMode::Lit;
    BlendMode blend_ = BlendMode::Opaque;
    std::map<std::string, float> floats_;
    std::map<std::string, Vec4> vectors_;
};

}  // namespace Vantoro::Engine
