/*
 * Runs one play session from building the level to its result: bike, clock, freezing, crashes,
 * checkpoints, pause and finish. Start hooks the level build, whose completion leads through
 * Initialize, which fetches the bike, to Init, which leaves the run frozen. The first drive press
 * thaws it; from then on Update advances the timer and lets the keyboard, gamepad and drive
 * controls call back into the session. Crashes arrive as ragdoll events, while gates call
 * Checkpoint and Finish. The flags in state_ decide what each command may do, and EventManager
 * carries the changes to the rest of the game.
 */
#include "core/session/in_game_controller.h"

#include "bike/bike_motor.h"
#include "bike/bike_parts.h"
#include "bike/bike_tricks_controller.h"
#include "bike/camera_follow.h"
#include "bike/rider/character_physic_controller.h"
#include "bike/rider/ragdoll.h"
#include "core/events/event_manager.h"
#include "core/events/event_names.h"
#include "core/hud/in_game_ui.h"
#include "core/level.h"
#include "core/level_file_manager.h"
#include "core/scene_exit.h"
#include "core/scene_to_scene.h"
#include "core/startup.h"
#include "engine/platform/log.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene_object.h"
#include "frontend/sound/sound_manager.h"
#include "progression/levels_settings.h"
#include "progression/shop_part_type.h"
#include "save/save_game_manager.h"

namespace Vantoro::Core {
using Engine::Log;
using Progression::LevelType;
using Rider = Gameplay::Rider::CharacterPhysicController;

void InGameController::DeclareFields(Engine::FieldList<InGameController>& f) {
    f.Field("inGameUI", &InGameController::inGameUI, "The riding screen");
}

InGameController::~InGameController() {
    // Another controller may have registered itself in Awake since, and its registration must
    // survive this one's destruction.
    if (instance_ == this) instance_ = nullptr;
}

// ---- creation and level start ----------------------------------------------------------------

void InGameController::Awake() {
    if (!LevelFileManager::Instance()) Startup::EnsureBootLoaded(engine());
    tricksController = GetComponent<Gameplay::Bike::BikeTricksController>();
    if (auto* tricks = tricksController.get()) {
        tricks->onFlip = [this](Gameplay::Bike::FlipCounter::Flip flip, int count) {
            if (flip == Gameplay::Bike::FlipCounter::Flip::Back) ProcessBackflip(count);
            else ProcessFrontflip(count);
        };
    }
    cameraFollow = Gameplay::Bike::CameraFollow::Instance();
    instance_ = this;
    PlaySessionState::SetCurrent(&state_);
    PlaySessionActions::SetCurrent(this);
}

void InGameController::OnEnable() {
    events_.Listen(Events::TO_RAGDOLL, [this] { Dead(); });
    events_.Listen(Events::FROM_RAGDOLL, [this] { UnDead(); });
}

void InGameController::OnDisable() {
    events_.StopAll();
    // Both registrations are withdrawn only if they still point here, so a controller that has
    // taken over keeps its own.
    if (PlaySessionActions::Current() == this) PlaySessionActions::SetCurrent(nullptr);
    if (&PlaySessionState::Current() == &state_) PlaySessionState::SetCurrent(nullptr);
}

void InGameController::Start() {
    // The riding screen is a scene object of its own; found once the whole scene exists.
    if (!inGameUI) inGameUI = engine().FindObjectOfType<InGameUI>(true);
    auto* level = Level::Instance();
    if (!level) {
        Log::Error("InGameController::Start", "the scene has no level host");
        return;
    }
    // Registered before the build starts, so the completion is not missed even if it comes within
    // the SetupAndBuild call.
    level->OnBuildComplete.push_back([this] { OnLevelBuilt(); });
    level->SetupAndBuild();
}

void InGameController::OnLevelBuilt() {
    if (auto* level = Level::Instance()) level->OnBuildComplete.clear();
    Initialize();
    if (auto* sound = Frontend::SoundManager::Instance()) sound->ChangeSnapshot("Default", 0.0f);
    isEditing = false;
    // Crashes are logged only in levels loaded from resources, not in user levels.
    logDeath = SceneToScene::loadFromResources;
    Log::Info("InGameController::OnLevelBuilt", "level start: {} (pack {}, level {})", SceneToScene::levelName,
              SceneToScene::packId, SceneToScene::levelId);
    ToggleGameState(GameState::Game);
    if (auto* ui = inGameUI.get()) ui->Setup(GameState::Game, false);
    Init();
}

void InGameController::Initialize() {
    // A negative index asks for the bike chosen in the save.
    CreateOrReplaceBike(-1);
    if (auto* level = Level::Instance()) startCheckpoint = level->StartCheckpoint;
    if (auto* ui = inGameUI.get()) ui->SetupBikeUIControls();
    state_.timer = 0.0f;
    ShowTimer();
}

// Puts the bike into the level and reads again what the session keeps of it: motor, pelvis,
// ragdoll and rider. Crash handling and limb control work through these references, so a bike
// swapped without this call would leave them on the old one.
void InGameController::CreateOrReplaceBike(int index) {
    auto* level = Level::Instance();
    if (!level) return;
    if (index < 0) {
        auto* save = Save::SaveGameManager::Instance();
        // Without a save manager the first bike, index 0, is used.
        index = save ? save->game().GetItemPosition(Progression::ShopPartType::Bikes, 0) : 0;
    }
    auto* bike = level->CreateOrReplaceCurrentBike(index);
    if (!bike) return;
    currentBike = &bike->sceneObject();
    bikeMotor = bike->sceneObject().GetComponentInChildren<Gameplay::Bike::BikeMotor>(true);
    if (auto* parts = bike->sceneObject().GetComponent<Gameplay::Bike::BikeParts>()) {
        pelvis = parts->pelvis;
        ragdoll = Engine::RefCast<Gameplay::Rider::Ragdoll>(parts->ragdoll);
        characterPhysicController = Engine::RefCast<Rider>(parts->characterPhysicController);
    }
    level->ResetBikeLevelObject();
    if (auto* tricks = tricksController.get()) tricks->ReadBike(bike->sceneObject());
    // The camera first follows the level's bike holder; Init moves it to the bike's own camera
    // target if it has one.
    if (auto* camera = cameraFollow.get(); camera && level->bikes) camera->SetTarget(*level->bikes);
}

void InGameController::Init() {
    // The run waits frozen, with the clock at rest, until a drive control or the boost thaws it.
    Freeze();
    if (auto* start = startCheckpoint.get(); start && currentBike) {
        // The start checkpoint is moved to the bike, not the bike to it, so it records the pose
        // the bike really has at the start.
        start->transform().SetPosition(currentBike->transform().position());
        start->transform().SetRotation(currentBike->transform().rotation());
    }
    lastCheckpoint = startCheckpoint;
    if (auto* camera = cameraFollow.get(); camera && currentBike) {
        if (auto* parts = currentBike->GetComponent<Gameplay::Bike::BikeParts>(); parts && parts->camTarget)
            camera->ChangeTarget(*parts->camTarget, parts->rigidBody.get());
    }
    state_.paused = false;
}

void InGameController::InitFromEditor() {
    if (auto* ui = inGameUI.get()) ui->Setup(GameState::Game, true);
    Init();
}

void InGameController::ToggleGameState(GameState newGameState) {
    // Despite the name it sets the given state. It does so before the event, so listeners read the
    // new one.
    state_.gameState = newGameState;
    EventManager::Trigger(Events::TOGGLE_GAME_STATE);
}

// ---- every frame -------------------------------------------------------------------------------

void InGameController::Update() {
    if (auto* level = Level::Instance(); level && level->creationComplete) {
        // The level's flag is consumed once, while isReady stays set: input is ignored until the
        // level has been created, but not during later rebuilds.
        level->creationComplete = false;
        isReady = true;
    }
    if (state_.gameState == GameState::Editor) return;
    UpdateTime(engine().time().deltaTime());
    if (!isReady) return;
    keyboard_.Update(*this, engine().input());
    // Runs before drive_, so a pause made by the pad in this frame already keeps the drive
    // controls from acting.
    gamepad_.Update(*this, engine().input());
    drive_.Update(*this, engine().input());
}

void InGameController::UpdateTime(float timePassed) {
    // A pause needs no test of its own, because Pause freezes the run.
    if (state_.freezed || state_.finished || state_.dead) return;
    state_.timer += timePassed;
    ShowTimer();
}

void InGameController::ShowTimer() {
    if (auto* ui = inGameUI.get()) ui->UpdateTimer(state_.timer);
}

void InGameController::OnFocusLost() {
    // Without the test for paused, losing focus in the pause menu would play the click and open
    // the screen again.
    if (state_.gameState == GameState::Game && !state_.paused && isReady) Pause();
}

// ---- drive input -------------------------------------------------------------------------------

void InGameController::DriveOrLimb(int& flag, void (Rider::*limb)(float), float& control) {
    // A press both thaws the run and takes effect in the same call, so the first touch of the
    // throttle already drives.
    if (state_.freezed) Unfreeze();
    if (state_.dead) {
        // After a crash, presses do nothing until RestartDelay has set handlingChange; from then
        // on they move the rider's limbs instead of the bike.
        if (!state_.handlingChange) return;
        if (auto* rider = characterPhysicController.get()) (rider->*limb)(1.0f);
        control = 1.0f;
        return;
    }
    if (!state_.paused) flag = 1;
}

// Throttle and brake move the legs down and up and share legsControl; leaning back and forward
// moves the arms down and up and shares armsControl.
void InGameController::Accelerate() { DriveOrLimb(state_.AccelValue, &Rider::SetLegsDown, state_.legsControl); }
void InGameController::Brake() { DriveOrLimb(state_.BrakeValue, &Rider::SetLegsUp, state_.legsControl); }
void InGameController::LeanBack() { DriveOrLimb(state_.LeanBackValue, &Rider::SetArmsDown, state_.armsControl); }
void InGameController::LeanForward() { DriveOrLimb(state_.LeanForwardValue, &Rider::SetArmsUp, state_.armsControl); }

void InGameController::Boost() {
    if (state_.freezed) Unfreeze();
    if (state_.dead || state_.paused) return;
    if (auto* motor = bikeMotor.get()) motor->EnableBoost();
}

void InGameController::ButtonUp(int code) {
    auto release = [this](int& flag, void (Rider::*limb)(float), float& control) {
        // The drive flag is cleared even when the rider has crashed, so no control stays stuck;
        // the limb is let go only once limb control has been handed over.
        flag = 0;
        if (!state_.handlingChange) return;
        if (auto* rider = characterPhysicController.get()) (rider->*limb)(0.0f);
        control = 0.0f;
    };
    // Codes 2 and 3 are forward and back, the reverse of DriveControl, which is why DriveControls
    // maps its releases through a table. Unknown codes are ignored.
    switch (code) {
        case 0: release(state_.AccelValue, &Rider::SetLegsDown, state_.legsControl); break;
        case 1: release(state_.BrakeValue, &Rider::SetLegsUp, state_.legsControl); break;
        case 2: release(state_.LeanForwardValue, &Rider::SetArmsUp, state_.armsControl); break;
        case 3: release(state_.LeanBackValue, &Rider::SetArmsDown, state_.armsControl); break;
        case 4:
            if (auto* motor = bikeMotor.get()) motor->DisableBoost();
            break;
        default: break;
    }
}

// ---- freeze, crash and recovery ----------------------------------------------------------------

void InGameController::Freeze() {
    // The flag changes before the event, which carries no direction of its own, so a listener that
    // reads the state sees the new value.
    state_.freezed = true;
    EventManager::Trigger(Events::TOGGLE_GRAVITY);
}

void InGameController::Unfreeze() {
    // Pause freezes the camera as well, and Continue leaves it so; this is where it is let go when
    // riding starts again.
    SetCameraFrozen(false);
    state_.freezed = false;
    EventManager::Trigger(Events::TOGGLE_GRAVITY);
}

void InGameController::SetCameraFrozen(bool frozen) {
    if (auto* camera = cameraFollow.get()) camera->cameraFreezed = frozen;
}

void InGameController::Dead() {
    state_.dead = true;
    // Keys still held keep calling the press methods each frame, but with dead set those no longer
    // raise these flags, so the bike gets no more input.
    state_.AccelValue = state_.BrakeValue = state_.LeanBackValue = state_.LeanForwardValue = 0;
    if (auto* motor = bikeMotor.get()) motor->DisableBoost();
    if (logDeath && pelvis) {
        const auto at = pelvis->transform().position();
        Log::Info("InGameController::Dead", "crash in level {} of pack {} at y {} z {} (finished {})",
                  SceneToScene::levelId, SceneToScene::packId, at.y, at.z, state_.finished);
    }
    // A second crash event starts the wait afresh instead of leaving two delays running.
    StopRestartDelay();
    handlingChangeRoutine_ = StartRoutine(RestartDelay());
    // After the finish ToCheckpoint refuses to act, so its button is not offered.
    if (!state_.finished)
        if (auto* ui = inGameUI.get()) ui->SetCheckpointButtonActive(true);
}

Engine::Routine InGameController::RestartDelay() {
    co_await Engine::WaitSeconds{RESTART_DELAY};
    // Id 0 means no delay is pending. It is cleared here so that StopRestartDelay does not try to
    // stop a routine that has run out.
    handlingChangeRoutine_ = 0;
    state_.handlingChange = true;
}

void InGameController::StopRestartDelay() {
    if (handlingChangeRoutine_ != 0) StopRoutine(handlingChangeRoutine_);
    handlingChangeRoutine_ = 0;
}

void InGameController::ReleaseLimbs() {
    if (auto* rider = characterPhysicController.get()) {
        rider->SetArmsDown(0.0f);
        rider->SetArmsUp(0.0f);
        rider->SetLegsDown(0.0f);
        rider->SetLegsUp(0.0f);
    }
}

void InGameController::UnDead() {
    // Only the crash itself ends here; handlingChange and the pending delay are cleared by
    // ResetAfterCrash.
    state_.dead = false;
    state_.armsControl = state_.legsControl = 0.0f;
    ReleaseLimbs();
}

void InGameController::ResetAfterCrash() {
    // A delay left running would set handlingChange in the new attempt, and limb control would
    // come on without its wait at the next crash.
    StopRestartDelay();
    state_.handlingChange = false;
    if (auto* ui = inGameUI.get()) ui->SetCheckpointButtonActive(false);
    if (auto* camera = cameraFollow.get()) camera->ResetZoom();
    Freeze();
}

void InGameController::Retry(bool) {
    PlayClick("UI Click");
    ResetAfterCrash();
    EventManager::Trigger(Events::REBUILD_LEVEL);
    EventManager::Trigger(Events::SETUP_OBJECTS);
    // Gates passed earlier no longer count: a crash before the next one goes back to the start.
    lastCheckpoint = startCheckpoint;
    state_.timer = 0.0f;
    ShowTimer();
    state_.paused = false;
    ToggleGameState(GameState::Game);
    state_.finished = false;
    if (auto* ui = inGameUI.get()) ui->Resume();
    // Sent last, when the timer, the flags and the checkpoint already describe the new run.
    EventManager::Trigger(Events::RETRY);
}

void InGameController::PlaceBikeAt(const Engine::SceneObject& checkpoint) {
    auto* level = Level::Instance();
    if (!level || !level->bikes) return;
    // Moves the level's bike holder rather than currentBike.
    level->bikes->transform().SetPosition(checkpoint.transform().position());
    level->bikes->transform().SetRotation(checkpoint.transform().rotation());
}

void InGameController::ToCheckpoint() {
    // A return freezes the run, so pressing again does nothing until a drive control has thawed
    // it.
    if (state_.freezed || state_.finished) return;
    // With no gate passed, the return is a full retry and the timer goes back to 0. Past a gate
    // the timer is kept: a checkpoint at 20 s and a crash at 30 s means riding on from 30 s, the
    // clock having stood still while the rider was down.
    const bool atStart = lastCheckpoint == startCheckpoint.get() || !lastCheckpoint;
    if (atStart) Retry(false);
    else PlaceBikeAt(*lastCheckpoint);
    ResetAfterCrash();
    EventManager::Trigger(Events::REBUILD_LEVEL);
    EventManager::Trigger(Events::SETUP_OBJECTS);
    if (atStart) {
        state_.timer = 0.0f;
        ShowTimer();
    } else if (auto* checkpoint = lastCheckpoint.get()) {
        // Placed again after the events, so the bike stands at the checkpoint whatever their
        // listeners did to its holder.
        PlaceBikeAt(*checkpoint);
    }
    ++retries;
    EventManager::Trigger(Events::TO_CHECKPOINT);
}

void InGameController::Checkpoint(Engine::SceneObject& newCheckpoint) {
    // Only the place is remembered, not the time or the state of the level; Retry replaces it with
    // the start checkpoint.
    lastCheckpoint = &newCheckpoint;
    Log::Info("InGameController::Checkpoint", "checkpoint {} at {:.2f} s", newCheckpoint.name(), state_.timer);
}

// ---- pause -------------------------------------------------------------------------------------

void InGameController::Pause() {
    PlayClick("UI Click");
    SetCameraFrozen(true);
    // Paused twice (a focus loss while paused) must not unfreeze: the toggle alternates.
    if (!state_.freezed) Freeze();
    state_.paused = true;
    if (auto* ui = inGameUI.get()) ui->Pause();
}

void InGameController::Continue() {
    PlayClick("UI Click");
    // The run stays frozen after resuming: the next drive press thaws it through DriveOrLimb, so
    // the clock does not move before the player does.
    state_.paused = false;
    if (auto* ui = inGameUI.get()) ui->Resume();
}

// ---- flips -------------------------------------------------------------------------------------

float InGameController::DecreaseTimerWithStunt(int trickCount) {
    // The bonus grows with the count, a double flip giving twice FLIP_TIME_BONUS. It is added to
    // the timer, so the constant's sign decides which way the clock moves.
    const float delta = static_cast<float>(trickCount) * FLIP_TIME_BONUS;
    state_.timer += delta;
    if (auto* ui = inGameUI.get()) ui->AnimateTimer();
    return delta;
}

void InGameController::ProcessBackflip(int trickCount) {
    // Flips that end after the finish must not change the timer, whose value is already in the
    // result.
    if (state_.gameState != GameState::Game || state_.finished) return;
    const float delta = DecreaseTimerWithStunt(trickCount);
    if (auto* ui = inGameUI.get()) ui->ProcessBackFlip(trickCount, delta);
}

void InGameController::ProcessFrontflip(int trickCount) {
    if (state_.gameState != GameState::Game || state_.finished) return;
    const float delta = DecreaseTimerWithStunt(trickCount);
    if (auto* ui = inGameUI.get()) ui->ProcessFrontFlip(trickCount, delta);
}

// ---- finish and after --------------------------------------------------------------------------

void InGameController::Finish() {
    // Finish sets paused itself, so a second call is ignored and the result is not processed
    // twice.
    if (state_.paused) return;
    blockHWButtons = state_.paused = state_.finished = true;
    levelResult.Reset();
    if (!SceneToScene::loadFromResources) {
        // A user level gets only its time; nothing is written to the save.
        levelResult.isUserLevel = true;
        levelResult.time = state_.timer;
    } else {
        const LevelType type = SceneToScene::levelType;
        // Only campaign and challenge levels reach the save. For other types the result keeps its
        // reset values apart from the time.
        if ((type == LevelType::Campaign || type == LevelType::Challenge) && Save::SaveGameManager::Instance())
            Save::SaveGameManager::Instance()->game().ProcessLevelResult(state_.timer, SceneToScene::packId,
                                                                         SceneToScene::levelId, levelResult);
        levelResult.time = state_.timer;
    }
    // No advertising stands between the finish and its screen.
    Log::Info("InGameController::Finish", "status = NotReady");
    Log::Info("InGameController::Finish", "finished in {:.2f} s", state_.timer);
    if (auto* ui = inGameUI.get()) ui->LevelFinish(levelResult);
}

void InGameController::NextOrResume() {
    if (!state_.finished) Continue();
    else if (levelResult.isEditor) BackToEditor();
    else Next();
}

void InGameController::Next() {
    PlayClick("UI Click");
    state_.finished = false;
    if (SceneToScene::levelType == LevelType::Campaign) {
        Progression::LevelsSettings::Instance().CalcNextLevel(SceneToScene::packId, SceneToScene::levelId,
                                                              SceneToScene::levelType);
        // The type is tested again because CalcNextLevel may have changed it; if it is no longer
        // Campaign, the player goes to the main menu through Quit.
        if (SceneToScene::levelType == LevelType::Campaign) {
            LoadCampaignLevel();
            return;
        }
    }
    Quit();
}

void InGameController::LoadCampaignLevel() {
    const auto* entry = Progression::LevelsSettings::Instance().GetLevel(SceneToScene::packId, SceneToScene::levelId);
    if (!entry) {
        Log::Error("InGameController::LoadLevel", "no level {} in pack {}", SceneToScene::levelId, SceneToScene::packId);
        Quit();
        return;
    }
    // Passing true marks the level as loaded from resources, which is what lets Finish record its
    // result and turns crash logging on.
    LoadLevel(Startup::GAME_SCENE, true, entry->filePath, entry->title);
}

void InGameController::LoadLevel(const std::string& sceneName, bool resourcesLoad, const std::string& fileName,
                                 const std::string& levelName) {
    // The next scene learns what to load from these static values, so they must be set before the
    // routine that changes scenes is started.
    SceneToScene::fileNameToLoad = fileName;
    SceneToScene::levelName = levelName;
    SceneToScene::loadFromResources = resourcesLoad;
    if (auto* sound = Frontend::SoundManager::Instance()) sound->ChangeSnapshot("SoundOff", 0.0f);
    StartRoutine(SceneExit::SlowDownAndLoad(engine(), sceneName));
}

void InGameController::Quit() {
    PlayClick("UI Click Back");
    if (auto* sound = Frontend::SoundManager::Instance()) sound->ChangeSnapshot("SoundOff", 0.0f);
    state_.finished = false;
    // A test run started from the editor returns there within the same scene instead of loading
    // the main menu.
    if (auto* ui = inGameUI.get(); ui && ui->isTest) {
        BackToEditor();
        return;
    }
    StartRoutine(SceneExit::SlowDownAndLoad(engine(), Startup::MAIN_MENU_SCENE));
}

void InGameController::BackToEditor() {
    // Undoes the block set by Finish, which would otherwise keep the pad's pause buttons dead in
    // the next test run.
    blockHWButtons = false;
    PlayClick("UI Click Back");
    SetCameraFrozen(true);
    // Frozen only if it is not already, since each Freeze sends another gravity toggle.
    if (!state_.freezed) Freeze();
    if (auto* ui = inGameUI.get()) ui->Hide(true);
    // In the Editor state Update returns early, so neither the clock nor the drive input runs. The
    // state is set before the rebuild event, so its listeners see it.
    ToggleGameState(GameState::Editor);
    state_.timer = 0.0f;
    ShowTimer();
    EventManager::Trigger(Events::REBUILD_LEVEL);
    state_.finished = false;
}

void InGameController::DoubleReward() {
    const int reward = static_cast<int>(levelResult.cashReward);
    // Pays out one more reward while the screen shows twice the amount. The fraction is cut first:
    // 12.7 adds 12 to the cash and shows 24.
    if (auto* save = Save::SaveGameManager::Instance()) save->game().IncCash(reward, "double");
    levelResult.cashReward = static_cast<float>(reward * 2);
    if (auto* ui = inGameUI.get()) ui->ProcessDouble(levelResult);
}

void InGameController::PlayClick(const char* sound) const {
    if (auto* manager = Frontend::SoundManager::Instance()) manager->PlaySfx(sound);
}

}  // namespace Vantoro::Core
