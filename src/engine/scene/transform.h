#pragma once
// Position, rotation and scale of a scene object, local to its parent. World values are computed
// on demand and cached until the object or one of its parents moves.
#include <string_view>
#include <vector>

#include "engine/math/math_types.h"

namespace Vantoro::Engine {

class SceneObject;

class Transform {
public:
    explicit Transform(SceneObject& owner) : owner_(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    SceneObject& sceneObject() const { return owner_; }

    Vec3 localPosition() const { return localPosition_; }
    Quat localRotation() const { return localRotation_; }
    Vec3 localScale() const { return localScale_; }
    Vec3 localEulerAngles() const;
    void SetLocalPosition(Vec3 p);
    void SetLocalRotation(Quat q);
    void SetLocalScale(Vec3 s);
    void SetLocalEulerAngles(Vec3 degrees);
    void SetLocalPose(Vec3 p, Quat q);

    Vec3 position() const;
    Quat rotation() const;
    Vec3 lossyScale() const;
    Vec3 eulerAngles() const;
    void SetPosition(Vec3 p);
    void SetRotation(Quat q);
    void SetEulerAngles(Vec3 degrees);
    void SetPose(Vec3 p, Quat q);

    Vec3 forward() const { return rotation() * VEC3_FORWARD; }
    Vec3 up() const { return rotation() * VEC3_UP; }
    Vec3 right() const { return rotation() * VEC3_RIGHT; }

    const Mat4& localToWorld() const;
    Mat4 worldToLocal() const;
    Vec3 TransformPoint(Vec3 p) const;
    Vec3 InverseTransformPoint(Vec3 p) const;
    Vec3 TransformDirection(Vec3 d) const { return rotation() * d; }
    Vec3 InverseTransformDirection(Vec3 d) const;
    Vec3 TransformVector(Vec3 v) const;

    void Translate(Vec3 worldDelta) { SetPosition(position() + worldDelta); }
    // Rotates by Euler degrees about the local axes.
    void Rotate(Vec3 degrees);

    Transform* parent() const { return parent_; }
    Transform& root();
    // Keeps the world pose by default, as level objects re-parented onto movers expect.
    void SetParent(Transform* parent, bool keepWorldPose = true);
    std::size_t childCount() const { return children_.size(); }
    Transform* GetChild(std::size_t i) const { return i < children_.size() ? children_[i] : nullptr; }
    const std::vector<Transform*>& children() const { return children_; }
    int siblingIndex() const;
    void SetSiblingIndex(int index);
    // "Frame/Character/Armature/Pelvis": names separated by '/', searched among children only.
    Transform* Find(std::string_view path) const;
    // The first object of that name anywhere below this one (not this one itself), depth first.
    Transform* FindDescendant(std::string_view name) const;
    bool IsChildOf(const Transform& other) const;

    // Set whenever this transform or a parent moved; physics clears it after syncing a body.
    bool hasChanged() const { return hasChanged_; }
    void ClearChanged() { hasChanged_ = false; }

private:
    friend class SceneObject;
    friend class Engine;
    void MarkDirty();
    void DetachFromParent();

    SceneObject& owner_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    Vec3 localPosition_{0.0f};
    Quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    Vec3 localScale_{1.0f};
    mutable Mat4 worldMatrix_{1.0f};
    mutable Quat worldRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    mutable bool worldDirty_ = true;
    bool hasChanged_ = true;
};

}  // namespace Vantoro::Engine
