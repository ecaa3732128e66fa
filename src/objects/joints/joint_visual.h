#pragma once
// The drawn part of a joint object: one child that is slid along the depth axis to stand out of
// the surface it holds, and that a hidden joint switches off during play.
#include <vector>

#include "engine/math/math_types.h"
#include "engine/render/render_component.h"
#include "engine/scene/ref.h"
#include "engine/scene/scene_object.h"

namespace Vantoro::Objects {

class JointVisual {
public:
    // `visual` is the drawn child; without one, the first renderer among the descendants of `owner`.
    void Find(Engine::SceneObject& owner, Engine::SceneObject* visual);

    Engine::Transform* transform() const { return root_ ? &root_->transform() : nullptr; }
    // Local depth of the visual: it sits `depth` along x from where the template put it.
    void SetDepth(float depth);
    void Restore();
    void SetShown(bool shown);
    bool shown() const { return shown_; }

private:
    Engine::Ref<Engine::SceneObject> root_;
    Engine::Vec3 startLocalPosition_{0.0f};
    std::vector<Engine::Ref<Engine::RenderComponent>> renderers_;
    bool shown_ = true;
};

}  // namespace Vantoro::Objects
