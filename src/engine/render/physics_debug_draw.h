#pragma once
// The physics debug view: while enabled, hands the physics world's collider outlines and joint
// frames to the LineRenderer on its object (added when there is none) once a frame, after the late
// updates, so they show over the scene. It owns that renderer's points; disabling it clears them.
// The line renderer draws one colour for all of them.
#include "engine/math/math_types.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace Vantoro::Engine {

template <class Owner>
class FieldList;

class LineRenderer;

class PhysicsDebugDraw : public Component {
public:
    std::string_view TypeName() const override { return "PhysicsDebugDraw"; }
    static void DeclareFields(FieldList<PhysicsDebugDraw>& f);

    Vec4 color{0.2f, 1.0f, 0.4f, 1.0f};
    float width = 0.02f;

protected:
    void Awake() override;
    void OnEnable() override;
    void LateUpdate() override;
    void OnDisable() override;

private:
    Ref<LineRenderer> lines_;
};

}  // namespace Vantoro::Engine
