/*
 * Keeps a tree of local poses and derives world poses from it on demand. Setters write local
 * values and call MarkDirty, which invalidates the cached world matrix and rotation of the whole
 * subtree; localToWorld rebuilds them when next asked. World-space setters convert into the
 * parent's space and then go through the local ones. SetParent relinks a node, keeps the scene's
 * root list in step and tells the engine at the end.
 */
#include "engine/scene/transform.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/math/rotation.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"

namespace Vantoro::Engine {

Vec3 Transform::localEulerAngles() const { return EulerFromQuat(localRotation_); }

void Transform::SetLocalPosition(Vec3 p) {
    localPosition_ = p;
    MarkDirty();
}

void Transform::SetLocalRotation(Quat q) {
    localRotation_ = glm::normalize(q);
    MarkDirty();
}

void Transform::SetLocalScale(Vec3 s) {
    localScale_ = s;
    MarkDirty();
}

void Transform::SetLocalEulerAngles(Vec3 degrees) { SetLocalRotation(QuatFromEuler(degrees)); }

void Transform::SetLocalPose(Vec3 p, Quat q) {
    localPosition_ = p;
    localRotation_ = glm::normalize(q);
    MarkDirty();
}

const Mat4& Transform::localToWorld() const {
    if (worldDirty_) {
        // Applied right to left: scale, then rotation, then translation. The recursive parent call
        // refreshes stale ancestors first, so a clean node never sits under a dirty one.
        Mat4 local = glm::translate(Mat4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) *
                     glm::scale(Mat4(1.0f), localScale_);
        worldMatrix_ = parent_ ? parent_->localToWorld() * local : local;
        // Kept apart from the matrix, whose axes also carry scale and could not be used as a
        // rotation directly.
        worldRotation_ = parent_ ? glm::normalize(parent_->rotation() * localRotation_) : localRotation_;
        worldDirty_ = false;
    }
    return worldMatrix_;
}

Mat4 Transform::worldToLocal() const { return glm::inverse(localToWorld()); }

Vec3 Transform::position() const { return Vec3(localToWorld()[3]); }

Quat Transform::rotation() const {
    // Called for its side effect: it refreshes worldRotation_ if the cache is stale.
    localToWorld();
    return worldRotation_;
}

Vec3 Transform::lossyScale() const {
    // Multiplies the scales per axis up the chain and ignores rotation, so it is approximate when
    // a rotated child sits under a non-uniformly scaled parent.
    const Vec3 parentScale = parent_ ? parent_->lossyScale() : VEC3_ONE;
    return parentScale * localScale_;
}

Vec3 Transform::eulerAngles() const { return EulerFromQuat(rotation()); }

void Transform::SetPosition(Vec3 p) {
    SetLocalPosition(parent_ ? parent_->InverseTransformPoint(p) : p);
}

void Transform::SetRotation(Quat q) {
    SetLocalRotation(parent_ ? glm::inverse(parent_->rotation()) * q : q);
}

void Transform::SetEulerAngles(Vec3 degrees) { SetRotation(QuatFromEuler(degrees)); }

void Transform::SetPose(Vec3 p, Quat q) {
    if (!parent_) {
        SetLocalPose(p, q);
        return;
    }
    SetLocalPose(parent_->InverseTransformPoint(p), glm::inverse(parent_->rotation()) * q);
}

Vec3 Transform::TransformPoint(Vec3 p) const { return Vec3(localToWorld() * Vec4(p, 1.0f)); }

Vec3 Transform::InverseTransformPoint(Vec3 p) const { return Vec3(worldToLocal() * Vec4(p, 1.0f)); }

Vec3 Transform::InverseTransformDirection(Vec3 d) const { return glm::inverse(rotation()) * d; }

// With w = 0 the translation drops out, while rotation and scale still apply.
Vec3 Transform::TransformVector(Vec3 v) const { return Vec3(localToWorld() * Vec4(v, 0.0f)); }

void Transform::Rotate(Vec3 degrees) { SetLocalRotation(localRotation_ * QuatFromEuler(degrees)); }

Transform& Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return *t;
}

void Transform::MarkDirty() {
    worldDirty_ = true;
    hasChanged_ = true;
    // Does not stop at children that are already dirty, because their hasChanged_ may have been
    // cleared since and must be set again.
    for (Transform* child : children_) child->MarkDirty();
}

void Transform::DetachFromParent() {
    if (!parent_) return;
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    parent_ = nullptr;
}

void Transform::SetParent(Transform* newParent, bool keepWorldPose) {
    if (newParent == parent_ || newParent == this) return;
    if (newParent && newParent->IsChildOf(*this)) return;  // would make a loop
    // World pose, activity and scene are read before detaching, since all of them depend on the
    // old parent.
    const Vec3 worldPosition = position();
    const Quat worldRotation = rotation();
    const Vec3 worldScale = lossyScale();
    const bool wasActive = owner_.activeInHierarchy();
    Scene* oldScene = owner_.scene();
    DetachFromParent();
    if (newParent) {
        parent_ = newParent;
        newParent->children_.push_back(this);
        // Under an object that is going away: it goes too.
        if (newParent->owner_.destroyPending_ && !owner_.destroyPending_) owner_.engine().MarkDestroyPending(owner_);
        // A former root leaves the root list and drops its own scene pointer, as scene() now finds
        // the scene through the new root.
        if (owner_.scene_) {
            owner_.scene_->RemoveRoot(&owner_);
            owner_.scene_ = nullptr;
        }
    } else if (oldScene) {
        owner_.scene_ = oldScene;
        oldScene->AddRoot(&owner_);
    }
    if (keepWorldPose) {
        SetPose(worldPosition, worldRotation);
        // Keeps the sign of a mirrored (negative) parent scale; only a vanishing one is guarded.
        const Vec3 parentScale = parent_ ? parent_->lossyScale() : VEC3_ONE;
        for (int i = 0; i < 3; ++i) {
            const float divisor = std::fabs(parentScale[i]) < 1e-6f ? std::copysign(1e-6f, parentScale[i]) : parentScale[i];
            // Undoes the parent's scale: a world scale of 2 under a parent scale of -4 gives -0.5
            // locally, and -4 * -0.5 is 2 again.
            localScale_[i] = worldScale[i] / divisor;
        }
    }
    // Needed even after SetPose: localScale_ was written directly, and without keepWorldPose
    // nothing else has invalidated the cache.
    MarkDirty();
    // Last, so OnEnable / OnDisable see the object where it ends up.
    owner_.engine().ObjectReparented(owner_, wasActive);
}

int Transform::siblingIndex() const {
    if (!parent_) {
        Scene* scene = owner_.scene();
        if (!scene) return 0;
        auto& roots = scene->rootObjects();
        return static_cast<int>(std::find(roots.begin(), roots.end(), &owner_) - roots.begin());
    }
    auto& siblings = parent_->children_;
    return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    // Clamped after the removal, so the index refers to the list without this node. Moving A to 2
    // in [A, B, C] leaves [B, C] and inserts at the end, giving [B, C, A]; larger values do the
    // same.
    index = std::clamp(index, 0, static_cast<int>(siblings.size()));
    siblings.insert(siblings.begin() + index, this);
}

Transform* Transform::Find(std::string_view path) const {
    const Transform* current = this;
    while (!path.empty()) {
        const auto slash = path.find('/');
        const std::string_view name = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* child : current->children_)
            if (child->owner_.name() == name) {
                next = child;
                break;
            }
        // There is no backtracking: the first child with a matching name is taken, even if only a
        // later namesake has the rest of the path. An empty path returns this transform.
        if (!next) return nullptr;
        current = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Transform*>(current);
}

Transform* Transform::FindDescendant(std::string_view name) const {
    // Used as a stack, so the last child and its subtree are searched before earlier siblings.
    std::vector<Transform*> pending(children_.begin(), children_.end());
    while (!pending.empty()) {
        Transform* node = pending.back();
        pending.pop_back();
        if (node->owner_.name() == name) return node;
        pending.insert(pending.end(), node->children_.begin(), node->children_.end());
    }
    return nullptr;
}

bool Transform::IsChildOf(const Transform& other) const {
    // Starts at this node, so a transform counts as a child of itself.
    for (const Transform* t = this; t; t = t->parent_)
        if (t == &other) return true;
    return false;
}

}  // namespace Vantoro::Engine
