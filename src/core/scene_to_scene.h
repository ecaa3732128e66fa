#pragma once
// The choice of level carried from one scene to the next. Its values live for the whole process
// and are never reset: a value written for one level stays until a later hand-over overwrites it.
#include <optional>
#include <string>

#include "progression/level_type.h"
#include "progression/main_screen_state.h"

namespace Vantoro::Core {

struct SceneToScene {
    // Reserved: no flow reads or writes it after its default (null).
    static inline std::optional<std::string> lastMenuAnimationName;
    static inline std::string fileNameToLoad;
    static inline std::string levelName = "default";
    static inline float levelVote = 0.0f;
    static inline bool loadFromResources = false;
    static inline bool loadFromFullPath = false;
    static inline Progression::LevelType levelType = Progression::LevelType::Unknown;
    static inline int packId = -1;
    static inline int levelId = -1;
    static inline Progression::MainScreenState mainScreenState = Progression::MainScreenState::Home;
};

// The editor's own part of every hand-over: true exactly when the next scene is "Editor" and was
// opened from the main menu's list of the player's levels.
struct EditorHandover {
    static inline bool fromMainScreen = false;
};

}  // namespace Vantoro::Core
