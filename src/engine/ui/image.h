#pragma once
// A picture or a flat-colour panel. Flat panels may have rounded corners.
#include <memory>
#include <string_view>

#include "engine/render/texture.h"
#include "engine/ui/graphic.h"

namespace Vantoro::Engine {

template <class Owner>
class FieldList;

class Image : public Graphic {
public:
    std::string_view TypeName() const override { return "Image"; }
    static void DeclareFields(FieldList<Image>& f);

    const std::shared_ptr<Texture>& sprite() const { return sprite_; }
    void SetSprite(std::shared_ptr<Texture> sprite) { sprite_ = std::move(sprite); }
    // The icon rule: keeps the image's height and makes its width height x picture width / picture
    // height, so icons of any shape sit in a row at one height without stretching.
    void SetIconSprite(std::shared_ptr<Texture> sprite);
    // Sizes the rectangle to the picture's pixels.
    void SetNativeSize();

    // The part of the texture shown (a cell of an atlas); the whole texture by default.
    UiUv uv() const { return uv_; }
    void SetUv(UiUv uv) { uv_ = uv; }
    // Fits the picture inside the rectangle, keeping its proportions, instead of stretching it.
    bool preserveAspect() const { return preserveAspect_; }
    void SetPreserveAspect(bool value) { preserveAspect_ = value; }
    float cornerRadius() const { return cornerRadius_; }
    void SetCornerRadius(float radius) { cornerRadius_ = radius; }

    void Paint(UiDrawList& list, float groupAlpha) override;

private:
    UiRect FittedRect(const UiRect& area) const;

    std::shared_ptr<Texture> sprite_;
    UiUv uv_;
    bool preserveAspect_ = false;
    float cornerRadius_ = 0.0f;
};

}  // namespace Vantoro::Engine
