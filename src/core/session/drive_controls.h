#pragma once
// The four drive controls from every device at once: a control is pressed while a key or a pad
// holds it, and let go only when none does, so a key and a pad button held together work as one
// and letting go of either alone does not drop the control for a frame.
#include <array>

namespace Vantoro::Engine {
class Input;
}

namespace Vantoro::Core {

class InGameController;

enum class DriveControl { Throttle, Brake, LeanBack, LeanForward, Count };

class DriveControls {
public:
    void Update(InGameController& session, const Engine::Input& input);

private:
    static constexpr int COUNT = static_cast<int>(DriveControl::Count);
    std::array<bool, COUNT> held_{};
};

}  // namespace Vantoro::Core
