#pragma once
// What a level author may tune of the play-testing bot for one level, in a side file next to the
// level ("NAME.bot.json" beside "NAME.lvl"), for example
//   { "targetSpeed": 9, "aggression": 0.5, "timeLimit": 180, "liftPitch": 30,
//     "bikes": { "BmxBike": { "liftPitch": 20 } } }
// A section under "bikes" changes the knobs for that bike only. A missing file or key keeps the
// default; a malformed one is logged and ignored.
#include <string>

namespace Vantoro::Core {

struct BotKnobs {
    float targetSpeed = 7.0f;   // m/s the bot rides at on open ground
    float aggression = 0.5f;    // 0 careful .. 1 flat out: how far above the target it lets speed go
    float timeLimit = 180.0f;   // seconds of game time before it gives up
    float stepHeight = 0.25f;   // m: ground rising more than this ahead is an obstacle to lift the front over
    float dropDepth = 0.6f;     // m: ground falling more than this ahead is a drop to slow down for
    float climbSpeed = 5.0f;    // m/s to arrive at an obstacle with
    float liftPitch = 30.0f;    // degrees nose up the front is lifted to before an obstacle
    float liftLead = 0.6f;      // s before the front wheel reaches an obstacle that the lift begins
    // An obstacle standing more than this many wheel radii above the ground is too tall to roll
    // up: the bike arrives with speed, pulls the front up onto it and then throws the weight
    // forward to bring the rear over after it.
    float hopHeight = 4.5f;
    float hopSpeed = 6.0f;      // m/s to arrive at a tall obstacle with
    float hopPitch = 60.0f;     // degrees nose up the front is pulled to before a tall obstacle
    float hopLead = 0.5f;       // s before the front wheel reaches a tall obstacle that the pull begins
    // Wheel radii the ground under the front wheel may stand above the ground under the rear wheel
    // before the rider leans forward to bring the rear up after the front.
    float bringOverRise = 4.5f;
    float leanDeadBand = 12.0f; // degrees off the slope the bike may lean on the ground before it is straightened
    float liftDeadBand = 6.0f;  // degrees off the lift angle the front may be while it is lifted
    // Each degree per second of pitch rate counts as this many degrees of lean error, so a lean is
    // let go of while the bike is already turning the right way; a light bike pitches faster and
    // needs more.
    float leanDamping = 0.15f;
    float airDeadBand = 6.0f;   // degrees off level for the landing the bike may be in the air
    float stallTime = 1.5f;     // s without progress at an obstacle before rolling back for a run-up
    float backOffTime = 1.0f;   // s of rolling back
    float restartAfterCrash = 1.0f;  // s lying on the ground before going back to the checkpoint
    float stuckRestart = 10.0f; // s without getting any further before a full restart
    float fallRestart = 1.5f;   // s falling with no ground below before a full restart

    // The knobs beside a level file.
    static BotKnobs ForLevel(const std::string& levelPath, const std::string& bikeName = {});
    static std::string SideFileOf(const std::string& levelPath);
};

}  // namespace Vantoro::Core
