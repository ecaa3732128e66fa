#include <gtest/gtest.h>

#include "level/level_dump_json.h"
#include "level/level_format_error.h"

namespace Vantoro::Level {
namespace {

TEST(DumpJson, KeepsEverySettingWithItsType) {
    LevelClass level;
    level.name = "x";
    LevelObject object("Fan", {0, 0, 0}, {0, 0, 0, 1}, true, 0.0f, ObjectType::Standard, 4, LevelObjectLayer::Mid);
    object.data.emplace();
    object.data->Set("on", true);
    object.data->Set("force", 0.72f);
    object.data->Set("n", std::int32_t{1});
    object.data->Set("dir", MyVector(0, 1, 0));
    object.data->Set("ids", std::vector<std::int32_t>{});
    level.levelObjects.push_back(object);
    const nlohmann::json dump = LevelDumpJson::ToJson(level);
    EXPECT_EQ(dump["levelObjects"][0]["data"][1], (nlohmann::json{{"key", "force"}, {"type", "Single"}, {"value", 0.72}}));
    EXPECT_EQ(dump.dump().find("0.7200000"), std::string::npos);
    EXPECT_EQ(LevelDumpJson::FromJson(nlohmann::json::parse(dump.dump())), level);
}

TEST(DumpJson, AuthoringMistakesNameTheField) {
    const auto source = nlohmann::json::parse(R"({"levelObjects":[{"name":"Fan","data":[{"key":"on","type":"Int32","value":true}]}]})");
    try {
        LevelDumpJson::FromJson(source);
        FAIL();
    } catch (const LevelFormatError& error) {
        EXPECT_NE(std::string(error.what()).find("level.levelObjects[0].data[0]"), std::string::npos) << error.what();
    }
    EXPECT_THROW(LevelDumpJson::FromJson(nlohmann::json::parse(R"({"bikePos":{"x":"one"}})")), LevelFormatError);
}

}  // namespace
}  // namespace Vantoro::Level
