/*
 * Writes the bodies' transforms, velocities and sleep state as text, one line per body after a
 * header line, and hashes such a text into 64 bits.
 */
#include "engine/physics/physics_state_dump.h"

#include <spdlog/fmt/fmt.h>

#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/scene_object.h"

namespace Vantoro::Engine {
namespace {

// Climbs to the root first, so names come out from the top down, as in "car/axle/wheel".
std::string PathOf(const Transform& transform) {
    const std::string& name = transform.sceneObject().name();
    return transform.parent() ? PathOf(*transform.parent()) + "/" + name : name;
}

void Append(std::string& out, const char* label, const float* values, int count) {
    out += label;
    // Hexadecimal floats lose no bits, and even 0 and -0 print differently.
    for (int i = 0; i < count; ++i) out += fmt::format(" {:a}", values[i]);
}

}  // namespace

std::string PhysicsStateDump::Write(const PhysicsWorld& world, std::int64_t frame) {
    std::string out = fmt::format("frame {} bodies {}\n", frame, world.bodies().size());
    for (const Rigidbody* body : world.bodies()) {
        const Vec3 p = body->transform().position();
        const Quat q = body->transform().rotation();
        const Vec3 v = body->velocity();
        const Vec3 w = body->angularVelocity();
        // Copied out by name so the printed order does not depend on how Quat lays out its
        // members.
        const float rotation[] = {q.x, q.y, q.z, q.w};
        out += PathOf(body->transform());
        Append(out, " p", &p.x, 3);
        Append(out, " q", rotation, 4);
        Append(out, " v", &v.x, 3);
        Append(out, " w", &w.x, 3);
        out += body->IsSleeping() ? " asleep\n" : " awake\n";
    }
    return out;
}

std::uint64_t PhysicsStateDump::Hash(std::string_view dump) {
    std::uint64_t hash = 14695981039346656037ull;
    // Without the unsigned cast, bytes above 127 would be sign-extended where char is signed, and
    // the hash would differ between platforms.
    for (const char c : dump) hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    return hash;
}

}  // namespace Vantoro::Engine
