#pragma once
// A panel of the riding screen that slides between its authored position and a hidden one. It
// reads its shown position once, the first time it is needed; sliding in waits a moment so the
// panel leaving first is out of the way.
#include <string_view>

#include "engine/assets/component_fields.h"
#include "engine/math/math_types.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace Vantoro::Engine {
class RectTransform;
}

namespace Vantoro::Core {

class SlidingPanelUI : public Engine::Component {
public:
    static constexpr float MOVE_TIME = 0.25f;
    static constexpr float SHOW_DELAY = 0.25f;

    static void DeclareFields(Engine::FieldList<SlidingPanelUI>& f);

    virtual void Show(bool animated);
    virtual void Hide(bool animated);
    bool shown() const { return shown_; }

    bool hideOnStart = false;
    bool inited = false;
    Engine::Vec2 contentPos{0.0f};
    Engine::Vec2 contentPosHidden{0.0f};

protected:
    void Start() override;
    // Where the panel waits while hidden, from its shown position and its size.
    virtual Engine::Vec2 HiddenPosition(Engine::Vec2 shownPosition, Engine::Vec2 size) const = 0;
    void Init();
    void MoveTo(Engine::Vec2 position, bool animated, float delay);
    Engine::RectTransform& rect();

private:
    Engine::Ref<Engine::RectTransform> tr_;
    bool shown_ = true;
};

}  // namespace Vantoro::Core
