#pragma once
// What the ragdoll asks of the follow camera, which stands above the rider in the library graph:
// the camera implements this and registers itself as the current one while it exists.
namespace Vantoro::Engine {
class Transform;
class Rigidbody;
}  // namespace Vantoro::Engine

namespace Vantoro::Gameplay::Rider {

class RiderCamera {
public:
    virtual ~RiderCamera() = default;
    // Whether the camera is following at all (enabled); a crash changes nothing otherwise.
    virtual bool IsFollowing() const = 0;
    virtual void ChangeTarget(Engine::Transform* target, Engine::Rigidbody* targetBody) = 0;

    static RiderCamera* Current() { return current_; }
    static void SetCurrent(RiderCamera* camera) { current_ = camera; }

private:
    static inline RiderCamera* current_ = nullptr;
};

}  // namespace Vantoro::Gameplay::Rider
