#pragma once
// The physics state as text, exact to the bit: per body, in the world's order, its object's path,
// position, rotation, velocity and angular velocity as hexadecimal floats, plus whether it sleeps.
// Two runs are the same run when their dumps are equal byte for byte; the hash pins a run in a
// test so a change that moves the simulation shows.
#include <cstdint>
#include <string>
#include <string_view>

namespace Vantoro::Engine {

class PhysicsWorld;

class PhysicsStateDump {
public:
    static std::string Write(const PhysicsWorld& world, std::int64_t frame);
    // FNV-1a over the bytes.
    static std::uint64_t Hash(std::string_view dump);
};

}  // namespace Vantoro::Engine
