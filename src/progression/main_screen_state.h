#pragma once
// The main-menu screens, with the values the scene hand-over record stores.

namespace Vantoro::Progression {

enum class MainScreenState {
    Home = 0,
    Setting = 1,
    MultiPlayer = 3,
    EditorList = 4,
    BikeShop = 5,
    UserCreatedList = 6,
    LevelPacks = 7,
    LevelMap = 8,
    Challenges = 9,
};

}  // namespace Vantoro::Progression
