#pragma once
// What kind of level is being played; carried across scene changes by the hand-over record.

namespace Vantoro::Progression {

enum class LevelType { Unknown = 0, Campaign = 1, Challenge = 2, UserCreated = 3, Multiplayer = 4 };

}  // namespace Vantoro::Progression
