/*
 * Gives the text names of bus events one definition each, so that the code raising an event and
 * the code listening for it share a spelling. The bus uses the name as a map key and does nothing
 * when no entry matches, so a misspelt name raises no error.
 */
#pragma once
// The names whole-level changes travel under. Compared exactly (case-sensitive).
namespace Vantoro::Core::Events {

inline constexpr const char* SETUP_OBJECTS = "SetupObjects";
inline constexpr const char* REBUILD_LEVEL = "RebuildLevel";
inline constexpr const char* RESET_OBJECTS = "ResetObjects";
inline constexpr const char* TOGGLE_GRAVITY = "ToggleGravity";
inline constexpr const char* TOGGLE_GAME_STATE = "ToggleGameState";
inline constexpr const char* CHECKPOINT = "Checkpoint";
inline constexpr const char* FREEZE = "Freeze";
inline constexpr const char* UNFREEZE = "Unfreeze";
inline constexpr const char* RESET_LEVEL = "ResetLevel";
inline constexpr const char* RETRY = "Retry";
inline constexpr const char* TO_CHECKPOINT = "ToCheckpoint";
// Pair ListenFloat2 with the two-float Trigger; the plain forms use another table.
inline constexpr const char* BOOST = "Boost";  // two floats: time factor, force factor
inline constexpr const char* RAGDOLL = "Ragdoll";
inline constexpr const char* TO_RAGDOLL = "ToRagdoll";
inline constexpr const char* FROM_RAGDOLL = "FromRagdoll";
inline constexpr const char* SNAP_ON = "SnapON";
inline constexpr const char* SNAP_OFF = "SnapOFF";
inline constexpr const char* CHANGE_LANGUAGE = "ChangeLanguage";
inline constexpr const char* NEED_ITEM = "NeedItem";

}  // namespace Vantoro::Core::Events
