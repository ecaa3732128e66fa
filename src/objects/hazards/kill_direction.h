#pragma once
// The side of a killer from which a touch is deadly, and the test of a contact against it.
namespace Vantoro::Engine {
class Collision;
class Transform;
}  // namespace Vantoro::Engine

namespace Vantoro::Objects {

enum class KillDirection { All = 0, Top = 1, Bot = 2, Left = 3, Right = 4 };

class KillDirectionTest {
public:
    // True when some contact point of `collision` arrives from the `direction` side of `killer`
    // (its normals, which point from the other collider into the killer, are read in its local axes).
    static bool Counts(KillDirection direction, const Engine::Collision& collision, const Engine::Transform& killer);
};

}  // namespace Vantoro::Objects
