#pragma once
// Taking away a joint that held something: the bodies it joined are woken (a body held still
// long enough has fallen asleep and would hang in the air), and the joint leaves the physics world
// at once; the component itself goes at the end of the frame.
namespace Vantoro::Engine {
class Joint;
}

namespace Vantoro::Objects {

void ReleaseJoint(Engine::Joint& joint);

}  // namespace Vantoro::Objects
