#pragma once
// What the running play session tells every gameplay component: the game state, the freeze, pause,
// crash and finish flags and the four drive flags. The play-session controller owns one and makes
// it current; the bike, the rider and the level objects only read it. Keeping it this low lets
// those libraries sit below the controller that places them.
namespace Vantoro::Core {

enum class GameState { Game = 0, Editor = 1 };

struct PlaySessionState {
    GameState gameState = GameState::Game;
    bool freezed = false;
    bool paused = false;
    bool dead = false;
    bool finished = false;
    // After a crash the drive buttons move the ragdoll's limbs instead of driving.
    bool handlingChange = false;
    // Drive flags, 0 or 1, read by the bike motor every physics step.
    int AccelValue = 0;
    int BrakeValue = 0;
    int LeanBackValue = 0;
    int LeanForwardValue = 0;
    // 1 while a limb button is held in ragdoll state, else 0.
    float armsControl = 0.0f;
    float legsControl = 0.0f;
    float timer = 0.0f;
    // Written by the level editor while it runs: that it is there, and whether its gravity test
    // (bodies simulated while editing) is on. Level objects read both to decide what falls.
    bool editorPresent = false;
    bool gravityTest = false;

    // The current session's state; with no session (a test scene, a tool) a shared default that
    // reads as playing and not frozen, so components behave as they do in play.
    static PlaySessionState& Current();
    // The owner registers its state and clears it (nullptr) when it goes away.
    static void SetCurrent(PlaySessionState* state);
};

}  // namespace Vantoro::Core
