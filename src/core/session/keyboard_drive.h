#pragma once
// The keyboard's part of the play session, read once a frame: Escape pauses and resumes, R
// restarts, C and H hide the drive buttons or the whole screen, the arrows and W A S D drive and
// lean (through DriveControls), Space returns to the last checkpoint after a crash.
#include "core/session/drive_controls.h"

namespace Vantoro::Engine {
class Input;
}

namespace Vantoro::Core {

class InGameController;

class KeyboardDrive {
public:
    void Update(InGameController& session, const Engine::Input& input) const;
    // Whether the keys hold one of the four drive controls now.
    static bool Holds(const Engine::Input& input, DriveControl control);
};

}  // namespace Vantoro::Core
