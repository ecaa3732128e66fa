#pragma once
// Interface timing shared by the panels, and the off-screen position of sliding panels.

namespace Vantoro::Frontend {

class Constants {
public:
    static constexpr float DEFAULT_FADE_TIME = 0.5f;
    static constexpr float DEFAULT_FULLSCREEN_MOVE_TIME = 0.25f;
    static constexpr float DEFAULT_HEADER_MOVE_TIME = 0.25f;
    static constexpr float MAX_SCREEN_WIDTH = 1400.0f;
};

}  // namespace Vantoro::Frontend
