/*
 * Owns the open SDL controller handles and passes controller events on to Input. Start brings up
 * SDL's controller subsystem; Handle then takes SDL events one at a time, opening a pad when it is
 * added, closing it when it is removed, and pushing the matching InputEvent. Translate touches
 * neither the handles nor Input, so it works without a device.
 */
#include "engine/input/sdl_gamepads.h"

#include <algorithm>

#include <SDL.h>

#include "engine/platform/log.h"

namespace Vantoro::Engine {
namespace {
// SDL's axes run -32768 .. 32767; triggers only the upper half.
constexpr float AXIS_RANGE = 32767.0f;

// Stores the button or axis index in `button` and the axis position in `scroll`, the same fields
// the input script uses for pads.
InputEvent PadEvent(InputEventType type, int device, int index, float value = 0.0f) {
    InputEvent e;
    e.type = type;
    e.device = device;
    e.button = index;
    e.scroll = value;
    return e;
}
}  // namespace

SdlGamepads::~SdlGamepads() {
    for (SDL_GameController* pad : open_) SDL_GameControllerClose(pad);
}

bool SdlGamepads::Start() {
    // A subsystem that is already running is accepted as it is.
    if (SDL_WasInit(SDL_INIT_GAMECONTROLLER) || SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0) return true;
    Log::Warning("SdlGamepads::Start", "no gamepads: {}", SDL_GetError());
    return false;
}

std::optional<InputEvent> SdlGamepads::Translate(const SDL_Event& event) {
    switch (event.type) {
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            return PadEvent(event.type == SDL_CONTROLLERBUTTONDOWN ? InputEventType::PadButtonDown
                                                                    : InputEventType::PadButtonUp,
                            event.cbutton.which, event.cbutton.button);
        case SDL_CONTROLLERAXISMOTION:
            // -32768 / 32767 falls slightly below -1; the clamp brings it back into the range that
            // script parsing accepts.
            return PadEvent(InputEventType::PadAxisMove, event.caxis.which, event.caxis.axis,
                            std::clamp(static_cast<float>(event.caxis.value) / AXIS_RANGE, -1.0f, 1.0f));
        case SDL_CONTROLLERDEVICEREMOVED:
            return PadEvent(InputEventType::PadRemoved, event.cdevice.which, 0);
        default:
            return std::nullopt;
    }
}

std::optional<InputEvent> SdlGamepads::Open(int joystickIndex) {
    SDL_GameController* pad = SDL_GameControllerOpen(joystickIndex);
    if (!pad) {
        Log::Warning("SdlGamepads::Open", "gamepad {} cannot be opened: {}", joystickIndex, SDL_GetError());
        return std::nullopt;
    }
    // SDL's added event carries a device index, while later events carry the instance id.
    // Reporting the id here lets PadAdded match the events that follow.
    const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
    if (std::find(open_.begin(), open_.end(), pad) == open_.end()) open_.push_back(pad);
    Log::Info("SdlGamepads::Open", "gamepad {} connected: {}", id, SDL_GameControllerName(pad) ? SDL_GameControllerName(pad) : "?");
    return PadEvent(InputEventType::PadAdded, id, 0);
}

bool SdlGamepads::Handle(const SDL_Event& event, Input& input) {
    // Has to come before Translate, which returns nothing for this type. The event counts as
    // handled even if the pad cannot be opened.
    if (event.type == SDL_CONTROLLERDEVICEADDED) {
        if (auto added = Open(event.cdevice.which)) input.Push(*added);
        return true;
    }
    auto translated = Translate(event);
    if (!translated) return false;
    if (event.type == SDL_CONTROLLERDEVICEREMOVED) {
        const auto gone = std::find_if(open_.begin(), open_.end(), [&](SDL_GameController* pad) {
            return SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad)) == event.cdevice.which;
        });
        // A pad with no open handle has nothing to close, but its removal is still pushed below.
        if (gone != open_.end()) {
            SDL_GameControllerClose(*gone);
            open_.erase(gone);
        }
        Log::Info("SdlGamepads::Handle", "gamepad {} disconnected", event.cdevice.which);
    }
    input.Push(std::move(*translated));
    return true;
}

}  // namespace Vantoro::Engine
