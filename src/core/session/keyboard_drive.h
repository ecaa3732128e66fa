#pragma once
// The keyboard's part of the play session, read once a frame: Escape pauses and resumes, R
// restarts, C and H hide the drive buttons or the whole screen, the arrows and W A S D drive and
// lean, Space returns to the last checkpoint after a crash.
namespace Vantoro::Engine {
class Input;
}

namespace Vantoro::Core {

class InGameController;

class KeyboardDrive {
public:
    void Update(InGameController& session, const Engine::Input& input) const;

private:
    static void DriveKey(bool held, bool released, void (InGameController::*press)(), InGameController& session,
                         int releaseCode);
};

}  // namespace Vantoro::Core
