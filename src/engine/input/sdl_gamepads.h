#pragma once
// The SDL game controllers behind the gamepad state: opens a controller when SDL reports it
// plugged in, closes it when it is pulled out, and turns SDL's controller events into input
// events (pads are told apart by SDL's instance id). Everything else is left to the caller.
#include <optional>
#include <vector>

#include "engine/input/input.h"

union SDL_Event;
struct _SDL_GameController;

namespace Vantoro::Engine {

class SdlGamepads {
public:
    SdlGamepads() = default;
    SdlGamepads(const SdlGamepads&) = delete;
    SdlGamepads& operator=(const SdlGamepads&) = delete;
    ~SdlGamepads();

    // Starts SDL's game-controller subsystem; false (and logged) when it cannot.
    bool Start();
    // True when the event was a controller event (and is then pushed to `input` as one).
    bool Handle(const SDL_Event& event, Input& input);
    // What an SDL controller button, axis or removal event means, without any device behind it.
    static std::optional<InputEvent> Translate(const SDL_Event& event);

private:
    std::optional<InputEvent> Open(int joystickIndex);

    std::vector<_SDL_GameController*> open_;
};

}  // namespace Vantoro::Engine
