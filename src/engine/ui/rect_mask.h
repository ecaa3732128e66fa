#pragma once
// Clips its children, for drawing and for the pointer, to its own rectangle (the screen-aligned
// bounds of it, if it is rotated). Scroll views put one on their viewport.
#include <string_view>

#include "engine/scene/component.h"
#include "engine/ui/rect.h"

namespace Vantoro::Engine {

class RectMask : public Component {
public:
    std::string_view TypeName() const override { return "RectMask"; }
    Rect ScreenClip() const;

protected:
    void Awake() override;
};

}  // namespace Vantoro::Engine
