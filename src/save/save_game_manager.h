#pragma once
// The running game's save: a persistent component that loads the player's save when it is
// created and keeps it for the life of the process. Boot waits for `ready`.
#include <memory>

#include "engine/scene/component.h"
#include "save/save_game.h"

namespace Vantoro::Save {

class SaveGameManager : public Engine::Component {
public:
    static SaveGameManager* Instance() { return instance_; }
    // No save existed at this start: a new one was created.
    static bool firstSession() { return firstSession_; }
    ~SaveGameManager() override;
    std::string_view TypeName() const override { return "SaveGameManager"; }

    bool ready() const { return ready_; }
    SaveGame& game() { return *game_; }
    const SaveGame& game() const { return *game_; }

protected:
    void Awake() override;

private:
    static inline SaveGameManager* instance_ = nullptr;
    static inline bool firstSession_ = false;
    std::unique_ptr<SaveGame> game_;
    bool ready_ = false;
};

}  // namespace Vantoro::Save
