#pragma once
// The persistent manager that owns the player's level files and drives the end of boot: it waits
// for the save game, then opens the main menu (or, on the very first run, the first level).
#include <memory>
#include <string>

#include "engine/scene/component.h"
#include "engine/scene/scene_manager.h"
#include "level/level_file_operations.h"

namespace Vantoro::Core {

class LevelFileManager : public Engine::Component {
public:
    static LevelFileManager* Instance() { return instance_; }
    ~LevelFileManager() override;
    std::string_view TypeName() const override { return "LevelFileManager"; }

    // The documents folder followed by "/": where the player's ".lvl" files live.
    const std::string& path() const { return files_->path(); }
    // Level and player files (present from Awake on).
    Vantoro::Level::LevelFileOperations& files() { return *files_; }

    // First run: straight into pack 0, level 0 of the campaign.
    void StartFirstSession();

protected:
    void Awake() override;
    void Start() override;

private:
    Engine::Routine WaitForSaveGame();

    static inline LevelFileManager* instance_ = nullptr;
    std::unique_ptr<Vantoro::Level::LevelFileOperations> files_;
};

}  // namespace Vantoro::Core
