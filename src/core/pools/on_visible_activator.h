#pragma once
// Keeps an object switched on only while this object's renderer is seen by some camera, so
// expensive decorations sleep off screen.
#include "engine/assets/component_fields.h"
#include "engine/scene/component.h"

namespace Vantoro::Core {

class OnVisibleActivator : public Engine::Component {
public:
    std::string_view TypeName() const override { return "OnVisibleActivator"; }
    static void DeclareFields(Engine::FieldList<OnVisibleActivator>& f);
    void OnBecameVisible() override { SetTargetActive(true); }
    void OnBecameInvisible() override { SetTargetActive(false); }

    Engine::Ref<Engine::SceneObject> objectToActivate;

private:
    void SetTargetActive(bool active);
};

}  // namespace Vantoro::Core
