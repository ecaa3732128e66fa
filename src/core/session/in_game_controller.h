#pragma once
// Runs one attempt at a level: asks the level host to build, places the bike, turns the player's
// input into the four drive flags, keeps the run timer, holds the world frozen until the first
// input, reacts to the crash and the recovery, returns to checkpoints, restarts, pauses and ends
// the run at the finish. Gameplay components read its flags through PlaySessionState.
#include <string>

#include "core/events/event_subscriptions.h"
#include "core/hud/play_session_actions.h"
#include "core/session/drive_controls.h"
#include "core/session/gamepad_drive.h"
#include "core/session/keyboard_drive.h"
#include "core/state/play_session_state.h"
#include "engine/assets/component_fields.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "progression/level_result.h"

namespace Vantoro::Gameplay::Bike {
class BikeMotor;
class BikeTricksController;
class CameraFollow;
}  // namespace Vantoro::Gameplay::Bike
namespace Vantoro::Gameplay::Rider {
class CharacterPhysicController;
class Ragdoll;
}  // namespace Vantoro::Gameplay::Rider

namespace Vantoro::Core {

class InGameUI;
class Level;

class InGameController : public Engine::Component, public PlaySessionActions {
public:
    static constexpr float RESTART_DELAY = 0.5f;
    static constexpr float FLIP_TIME_BONUS = -0.5f;

    static InGameController* Instance() { return instance_; }
    ~InGameController() override;
    std::string_view TypeName() const override { return "InGameController"; }
    static void DeclareFields(Engine::FieldList<InGameController>& f);

    // Drive input (buttons, keys, the bot).
    void Accelerate() override;
    void Brake() override;
    void LeanBack() override;
    void LeanForward() override;
    void Boost() override;
    void ButtonUp(int code) override;

    void Pause() override;
    void Continue();
    void Retry() override { Retry(false); }
    void Retry(bool toFirstCheckpointRetry);
    void ToCheckpoint() override;
    void Next();
    void NextOrResume() override;
    void Quit() override;
    void BackToEditor();
    void DoubleReward() override;

    void Finish();
    void Checkpoint(Engine::SceneObject& newCheckpoint);
    void ProcessBackflip(int trickCount);
    void ProcessFrontflip(int trickCount);
    float DecreaseTimerWithStunt(int trickCount);
    void InitFromEditor();
    void ToggleGameState(GameState newGameState);
    void UpdateTime(float timePassed);
    // The window lost focus: a running game pauses.
    void OnFocusLost();

    PlaySessionState& state() { return state_; }
    const PlaySessionState& state() const { return state_; }
    float timer() const { return state_.timer; }

    Engine::Ref<Engine::SceneObject> currentBike;
    Engine::Ref<Gameplay::Bike::BikeMotor> bikeMotor;
    Engine::Ref<Gameplay::Rider::Ragdoll> ragdoll;
    Engine::Ref<Gameplay::Rider::CharacterPhysicController> characterPhysicController;
    Engine::Ref<Engine::SceneObject> pelvis;
    Engine::Ref<Engine::SceneObject> startCheckpoint;
    Engine::Ref<Engine::SceneObject> lastCheckpoint;
    int retries = 0;
    bool blockHWButtons = false;
    Progression::LevelResult levelResult;
    Engine::Ref<InGameUI> inGameUI;
    Engine::Ref<Gameplay::Bike::BikeTricksController> tricksController;
    Engine::Ref<Gameplay::Bike::CameraFollow> cameraFollow;
    bool isEditing = false;
    bool logDeath = false;
    bool isReady = false;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;

private:
    void OnLevelBuilt();
    void Initialize();
    void CreateOrReplaceBike(int index);
    void Init();
    void Freeze();
    void Unfreeze();
    void Dead();
    void UnDead();
    Engine::Routine RestartDelay();
    void StopRestartDelay();
    void ResetAfterCrash();
    void ShowTimer();
    void SetCameraFrozen(bool frozen);
    void PlaceBikeAt(const Engine::SceneObject& checkpoint);
    void ReleaseLimbs();
    void DriveOrLimb(int& flag, void (Gameplay::Rider::CharacterPhysicController::*limb)(float), float& control);
    void LoadCampaignLevel();
    void LoadLevel(const std::string& sceneName, bool resourcesLoad, const std::string& fileName,
                   const std::string& levelName);
    void PlayClick(const char* sound) const;

    static inline InGameController* instance_ = nullptr;
    PlaySessionState state_;
    EventSubscriptions events_{this};
    KeyboardDrive keyboard_;
    GamepadDrive gamepad_;
    DriveControls drive_;
    Engine::RoutineId handlingChangeRoutine_ = 0;
};

}  // namespace Vantoro::Core
