#pragma once
// What a level author may tune of the play-testing bot for one level, in a side file next to the
// level ("NAME.bot.json" beside "NAME.lvl"):
//   { "targetSpeed": 9, "aggression": 0.5, "timeLimit": 180 }
// A missing file or key keeps the default; a malformed one is logged and ignored.
#include <string>

namespace Vantoro::Core {

struct BotKnobs {
    float targetSpeed = 9.0f;  // m/s the bot rides at on open ground
    float aggression = 0.5f;   // 0 careful .. 1 flat out: how far above the target it lets speed go
    float timeLimit = 180.0f;  // seconds of game time before it gives up

    // The knobs beside a level file.
    static BotKnobs ForLevel(const std::string& levelPath);
    static std::string SideFileOf(const std::string& levelPath);
};

}  // namespace Vantoro::Core
