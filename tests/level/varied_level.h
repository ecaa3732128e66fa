#pragma once
// A level touching every shape the writer has: every setting kind, a long and a non-ASCII name,
// empty positions, a finish object, texts, and an id array longer than one 4,096-byte block.
#include <string>

#include "level/level_class.h"

namespace Vantoro::Level::Testing {

inline LevelClass VariedLevel() {
    LevelClass level;
    level.name = "Varied-20250307030405PMD \xC3\xA9" + std::string(300, 'x');
    level.levelLocation = LevelLocation::Forest;
    level.data = {"first", "", "first"};
    level.bikePos = MyVector(0, 1, 0);
    level.finishRot = MyQuaternion(0, 0.5f, 0, 0.8660254f);
    level.editorCameraPos = MyVector(-1e-7f, 3e38f, 0.1f);
    for (std::int32_t i = 0; i < 37; ++i) {
        LevelObject object("Shape" + std::to_string(i % 5), MyVector(i * 0.25f, -i * 1.5f, 7.0f),
                           MyQuaternion(0, 0, 0.3826834f, 0.9238795f), i % 2 == 0, i * 3.0f,
                           static_cast<ObjectType>(i % 5), 1000 + i, static_cast<LevelObjectLayer>(i % 3));
        if (i % 7 == 3) object.pos.reset();
        if (i % 11 == 5) object.rot.reset();
        if (i % 3 == 0) {
            SettingsTable table;
            for (std::int32_t k = 0; k < i % 9; ++k) table.Set("k" + std::to_string(k), static_cast<float>(k) / 3.0f);
            table.Set("on", i % 2 == 0);
            table.Set("n", -i);
            table.Set("to", MyVector(1, 2, static_cast<float>(i)));
            std::vector<std::int32_t> ids(i == 33 ? 1500 : i % 4);
            for (std::size_t k = 0; k < ids.size(); ++k) ids[k] = static_cast<std::int32_t>(k * 7 - 3);
            table.Set("ids", ids);
            table.setVersion(i * 13 - 100);
            object.data = std::move(table);
        }
        level.levelObjects.push_back(std::move(object));
    }
    level.finish = level.levelObjects[3];
    level.finish->uid = -1;
    return level;
}

// The shapes where the writer's id rules are subtle: null names beside empty ones, a text looked
// up twice in a row (which takes no new id), texts shared between names, data and keys, a
// level with no position at all and a data list longer than its first capacity.
inline LevelClass RepeatsLevel() {
    LevelClass level;
    level.nullName = true;
    level.data = {"same", "same", "same", "", "", "Shape", "same", "k0", "k0", "x", "y", "z"};
    for (std::int32_t i = 0; i < 6; ++i) {
        LevelObject object(i % 2 == 0 ? "Shape" : "", MyVector(0, 0, 0), MyQuaternion(0, 0, 0, 1), false, 0.0f,
                           ObjectType::Standard, i, LevelObjectLayer::Mid);
        object.nullName = i == 3;
        if (i != 2) {
            object.data.emplace();
            object.data->Set("Shape", i);
            object.data->Set("k0", MyVector(i, i, i));
            object.data->Set("same", std::vector<std::int32_t>{});
        }
        level.levelObjects.push_back(std::move(object));
    }
    return level;
}

}  // namespace Vantoro::Level::Testing
