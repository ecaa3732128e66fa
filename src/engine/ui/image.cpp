/*
 * Draws either a picture or, with no sprite set, a flat rounded panel. The sizing methods change
 * the rectangle through its RectTransform when they are called, while FittedRect only shrinks the
 * area painted in that frame and leaves the rectangle, and so the pointer area, as it was.
 */
#include "engine/ui/image.h"

#include "engine/assets/component_fields.h"
#include "engine/platform/log.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rounded_rect_painter.h"

namespace Vantoro::Engine {

void Image::DeclareFields(FieldList<Image>& f) {
    f.Include(&Graphic::DeclareFields);
    f.WriteOnly<std::string>(
        "sprite", [](Image& i, std::string path) { i.sprite_ = Texture::Load(path); }, "Picture (asset path)");
    f.Field("preserveAspect", &Image::preserveAspect_, "Keeps the picture's proportions inside the rectangle");
    f.Field("cornerRadius", &Image::cornerRadius_, "Rounds the corners, in interface units", FieldRange{0.0f, FIELD_MAX});
}

void Image::SetIconSprite(std::shared_ptr<Texture> sprite) {
    sprite_ = std::move(sprite);
    // The new sprite is already stored here, so a null one clears the picture; only the resize is
    // skipped, which avoids dividing by a zero height.
    if (!sprite_ || sprite_->height() <= 0) {
        Log::Error("Image::SetIconSprite", "no picture with a height on {}", sceneObject().name());
        return;
    }
    RectTransform& rect = rectTransform();
    const float height = rect.size().y;
    // At height 40, a 200 x 100 picture gets width 40 * 200 / 100 = 80.
    rect.SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal,
                                   height * static_cast<float>(sprite_->width()) / static_cast<float>(sprite_->height()));
}

void Image::SetNativeSize() {
    if (!sprite_) return;
    // The absolute value keeps the size positive when the UVs run backwards to mirror the picture.
    const Vec2 uvSpan = glm::abs(uv_.bottomRight - uv_.topLeft);
    const Vec2 pixels = Vec2(sprite_->width(), sprite_->height()) * uvSpan;
    RectTransform& rect = rectTransform();
    rect.SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, pixels.x);
    rect.SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, pixels.y);
}

UiRect Image::FittedRect(const UiRect& area) const {
    // Both heights are divisors below, so a zero one falls back to the unfitted area.
    if (!preserveAspect_ || !sprite_ || sprite_->height() <= 0 || area.height <= 0.0f) return area;
    const float pictureAspect = static_cast<float>(sprite_->width()) / static_cast<float>(sprite_->height());
    const float areaAspect = area.width / area.height;
    // A 200 x 100 picture in a 100 x 100 area has aspect 2 against 1, so it keeps the full width,
    // becomes 50 high and is centred 25 up.
    if (pictureAspect > areaAspect) {
        const float h = area.width / pictureAspect;
        return UiRect{area.x, area.y + (area.height - h) * 0.5f, area.width, h};
    }
    const float w = area.height * pictureAspect;
    return UiRect{area.x + (area.width - w) * 0.5f, area.y, w, area.height};
}

void Image::Paint(UiDrawList& list, float groupAlpha) {
    const Vec4 paint = PaintColor(groupAlpha);
    if (paint.a <= 0.0f) return;
    const UiRect area = ScreenRect();
    if (sprite_) {
        list.AddQuad(UiQuad{FittedRect(area), uv_, paint, sprite_.get()});
        return;
    }
    // Corner radii are in interface units, so they scale with the canvas like everything else.
    const float scale = transform().lossyScale().y;
    RoundedRectPainter::Paint(list, area, cornerRadius_ * scale, paint);
}

}  // namespace Vantoro::Engine
