#pragma once
// A driver that play-tests a level: every frame, before input is read, it reads the bike and the
// ground ahead (BotSenses), asks BotPolicy which keys to hold and presses them as a player would
// (W throttle, S brake, A lean back, D lean forward). After a crash it goes back to the last
// checkpoint (Space); standing still too long it restarts (R). Because it only presses keys,
// recording the session gives an input script that replays the run bit for bit.
#include <array>

#include "core/session/bot_knobs.h"
#include "core/session/bot_senses.h"
#include "core/session/ridden_bike.h"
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

private:
    enum Held { THROTTLE, BRAKE, LEAN_BACK, LEAN_FORWARD, HELD_COUNT };

    void Ride(InGameController& session, float dt);
    bool BackingOff(const BikeReading& bike, float z, float dt);
    void ResetProgress(float z);
    BotKnobs KnobsForAttempt() const;
    void Hold(Held key, bool down);
    void Hold(const BotControls& controls);
    void Tap(Engine::Key key);
    void ReleaseAll();

    Engine::Engine& engine_;
    BotKnobs knobs_;
    BotSenses senses_{knobs_};
    RiddenBike bike_;
    std::array<bool, HELD_COUNT> held_{};
    int attempt_ = 0;
    float deadFor_ = 0.0f;
    float stuckFor_ = 0.0f;     // without getting further than furthestZ_
    float furthestZ_ = -1.0e9f;
    float fallingFor_ = 0.0f;
    float progressZ_ = 0.0f;
    float noProgressFor_ = 0.0f;
    float backOffFor_ = 0.0f;
    bool tapReleasePending_ = false;
    Engine::Key tapped_ = Engine::Key::Unknown;
};

}  // namespace Vantoro::Core
