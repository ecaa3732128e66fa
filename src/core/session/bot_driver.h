#pragma once
// A driver that play-tests a level: every frame, before input is read, it looks at the bike (speed,
// pitch and its rate, wheel contacts, the ground ahead) and presses the same keys a player would
// (W throttle, S brake, A lean back, D lean forward, Space back to the checkpoint after a crash,
// R to restart when stuck). Because it only presses keys, recording the session gives an input
// script that replays the run bit for bit.
#include <array>

#include "core/session/bot_knobs.h"
#include "engine/input/input.h"
#include "engine/scene/subsystem.h"

namespace Vantoro::Engine {
class Engine;
}

namespace Vantoro::Core {

class InGameController;

class BotDriver : public Engine::Subsystem {
public:
    BotDriver(Engine::Engine& engine, BotKnobs knobs);

    void PollEvents() override;

    // The keys the bot holds this frame, from what it reads of the bike.
    struct Controls {
        bool throttle = false, brake = false, leanBack = false, leanForward = false;
    };
    struct BikeReading {
        float speed = 0.0f;        // along the track (+z), m/s
        float pitch = 0.0f;        // nose up positive, degrees
        float pitchRate = 0.0f;    // degrees per second
        bool grounded = false;
        float groundSlope = 0.0f;  // of the ground ahead, degrees (up positive)
        bool dropAhead = false;    // no ground close below the path ahead
    };
    static Controls Decide(const BikeReading& bike, const BotKnobs& knobs);

private:
    enum Held { THROTTLE, BRAKE, LEAN_BACK, LEAN_FORWARD, HELD_COUNT };

    bool Read(InGameController& session, BikeReading& out);
    void Hold(Held key, bool down);
    void Tap(Engine::Key key);
    void ReleaseAll();

    Engine::Engine& engine_;
    BotKnobs knobs_;
    std::array<bool, HELD_COUNT> held_{};
    float lastPitch_ = 0.0f;
    bool havePitch_ = false;
    float deadFor_ = 0.0f;
    float stuckFor_ = 0.0f;
    bool tapReleasePending_ = false;
    Engine::Key tapped_ = Engine::Key::Unknown;
};

}  // namespace Vantoro::Core
