#pragma once
// The level record: everything a level file holds.
#include <optional>
#include <string>
#include <vector>

#include "level/level_location.h"
#include "level/level_object.h"
#include "level/my_quaternion.h"
#include "level/my_vector.h"

namespace Vantoro::Level {

struct LevelClass {
    std::string name;
    LevelLocation levelLocation = LevelLocation::Desert;
    std::vector<LevelObject> levelObjects;
    // Level-wide texts nothing reads; kept unchanged through a load and save.
    std::vector<std::string> data;
    std::optional<MyVector> bikePos;
    std::optional<MyQuaternion> bikeRot;
    std::optional<MyVector> finishPos;
    std::optional<MyQuaternion> finishRot;
    bool finishHided = false;
    std::optional<MyVector> editorCameraPos;
    // Absent in records older than the finish's own settings.
    std::optional<LevelObject> finish;
    // The stored name was null, not empty; kept so that a re-save writes null again.
    bool nullName = false;

    bool operator==(const LevelClass&) const = default;
};

}  // namespace Vantoro::Level
