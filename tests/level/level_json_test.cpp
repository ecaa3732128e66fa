/*
 * Sends levels through LevelDumpJson and back, and checks that nothing is lost or quietly altered.
 * Most round trips print the JSON to text and parse it again before FromJson, so number formatting
 * is tested along with the structure. Hand-written sources cover the other side: values of the
 * wrong kind or range must raise a LevelFormatError whose message gives the path of the field.
 * Null names are also followed through the binary payload, because the file and the dump both have
 * to keep null apart from an empty string.
 */
#include <gtest/gtest.h>

#include <bit>

#include "level/binary_saver.h"
#include "level/level_dump_json.h"
#include "level/level_format_error.h"
#include "level/nrbf/nrbf_reader.h"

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
    // An empty array has no elements to tell its type from, so the dump must record the type
    // beside the value.
    object.data->Set("ids", std::vector<std::int32_t>{});
    level.levelObjects.push_back(object);
    const nlohmann::json dump = LevelDumpJson::ToJson(level);
    // Settings are dumped as an array in the order they were set, which puts force at index 1. The
    // expected value is the double 0.72, while widening 0.72f directly gives about 0.72000003.
    EXPECT_EQ(dump["levelObjects"][0]["data"][1], (nlohmann::json{{"key", "force"}, {"type", "Single"}, {"value", 0.72}}));
    // Looks for the digits such a widened float would print.
    EXPECT_EQ(dump.dump().find("0.7200000"), std::string::npos);
    EXPECT_EQ(LevelDumpJson::FromJson(nlohmann::json::parse(dump.dump())), level);
}

TEST(DumpJson, AuthoringMistakesNameTheField) {
    // The declared type is Int32 but the value is a boolean; it must be refused, not converted to
    // 1.
    const auto source = nlohmann::json::parse(R"({"levelObjects":[{"name":"Fan","data":[{"key":"on","type":"Int32","value":true}]}]})");
    try {
        LevelDumpJson::FromJson(source);
        // Reached only when FromJson accepted the source. FAIL records the failure and returns
        // from the test.
        FAIL();
    } catch (const LevelFormatError& error) {
        EXPECT_NE(std::string(error.what()).find("level.levelObjects[0].data[0]"), std::string::npos) << error.what();
    }
    EXPECT_THROW(LevelDumpJson::FromJson(nlohmann::json::parse(R"({"bikePos":{"x":"one"}})")), LevelFormatError);
}

TEST(DumpJson, NonFiniteAndOddFloatsComeBackWithTheirBits) {
    // Quiet and signalling NaNs of both signs, both infinities, negative zero, the smallest
    // subnormal and the largest finite float. JSON has no number for NaN or infinity, so these
    // need a form of their own in the dump.
    const std::uint32_t patterns[] = {0x7FC00000u, 0xFFC00000u, 0x7F800001u, 0xFFBFFFFFu, 0x7F800000u,
                                      0xFF800000u, 0x80000000u, 0x00000001u, 0x7F7FFFFFu};
    for (const std::uint32_t bits : patterns) {
        const float value = std::bit_cast<float>(bits);
        LevelClass level;
        LevelObject object("Fan", {value, 0, value}, {0, value, 0, 1}, true, value, ObjectType::Standard, 4, LevelObjectLayer::Mid);
        object.data.emplace();
        object.data->Set("f", value);
        object.data->Set("v", MyVector(value, value, value));
        level.levelObjects.push_back(object);
        level.bikePos = MyVector(0, value, 0);
        const LevelClass back = LevelDumpJson::FromJson(nlohmann::json::parse(LevelDumpJson::ToJson(level).dump()));
        const LevelObject& read = back.levelObjects.at(0);
        // One reading from each place a float can sit: object position, rotation and rotY, a
        // single setting, a vector setting and the level's own position.
        const float seen[] = {read.pos->x, read.pos->z, read.rot->y, read.rotY, read.data->Get<float>("f"),
                              read.data->Get<MyVector>("v").y, back.bikePos->y};
        // Compares bits, since NaN never equals itself and -0 equals 0, so a float comparison
        // would fail on the first and miss a lost sign on the second.
        for (const float f : seen) EXPECT_EQ(std::bit_cast<std::uint32_t>(f), bits) << std::hex << bits;
    }
}

TEST(DumpJson, ValuesThatDoNotFitAreRefusedWithTheirPath) {
    // Here path is the text the error message must contain: the field's path and the start of the
    // complaint, in some cases with the allowed range.
    struct Case {
        const char* source;
        const char* path;
    };
    // Many values sit just past a limit or would turn into a plausible one if narrowed: 4294967301
    // is 2^32 + 5 and would become 5, and 1099511627776 is 2^40 and would become 0. 1e39 exceeds
    // the largest float, about 3.4e38. The bits 0x3F800000 are those of 1.0, so the NaN notation
    // must refuse them.
    const Case cases[] = {
        {R"({"levelObjects":[{"uid":4294967301}]})", "level.levelObjects[0].uid must be an integer in the Int32 range"},
        {R"({"levelObjects":[{"uid":-2147483649}]})", "level.levelObjects[0].uid must be an integer"},
        {R"({"levelObjects":[{"uid":1.5}]})", "level.levelObjects[0].uid must be an integer"},
        {R"({"levelLocation":1099511627776})", "level.levelLocation must be an integer in the Int32 range"},
        {R"({"levelObjects":[{"type":2147483648}]})", "level.levelObjects[0].type must be"},
        {R"({"levelObjects":[{"layer":"front"}]})", "level.levelObjects[0].layer must be"},
        {R"({"levelObjects":[{"dataVersion":1e10,"data":[]}]})", "level.levelObjects[0].dataVersion must be"},
        {R"({"levelObjects":[{"data":[{"key":"n","type":"Int32","value":2147483648}]}]})", "level.levelObjects[0].data[0].value must be"},
        {R"({"levelObjects":[{"data":[{"key":"ids","type":"Int32[]","value":[1,-2147483649]}]}]})", "level.levelObjects[0].data[0].value[1] must be"},
        {R"({"levelObjects":[{"data":[{"key":"f","type":"Single","value":1e39}]}]})", "level.levelObjects[0].data[0].value must be a number in the Single range"},
        {R"({"levelObjects":[{"data":[{"key":"f","type":"Single","value":"nan"}]}]})", "level.levelObjects[0].data[0].value must be"},
        {R"({"levelObjects":[{"rotY":"NaN:0x3F800000"}]})", "level.levelObjects[0].rotY must be"},
        {R"({"bikePos":{"x":0,"y":1,"z":1e300}})", "level.bikePos.z must be"},
        {R"({"bikePos":{"x":0,"y":null}})", "level.bikePos.y must be"},
    };
    for (const Case& c : cases) {
        try {
            LevelDumpJson::FromJson(nlohmann::json::parse(c.source));
            // Records the failure without leaving the loop, so the remaining cases still run.
            ADD_FAILURE() << "accepted " << c.source;
        } catch (const LevelFormatError& error) {
            EXPECT_NE(std::string(error.what()).find(c.path), std::string::npos) << error.what();
        }
    }
}

TEST(NullNames, StayNullThroughTheFileAndTheDump) {
    LevelClass level;
    // Null is kept as a flag beside a string that stays empty, so the string alone cannot tell the
    // two states apart.
    level.nullName = true;
    LevelObject object("", {0, 0, 0}, {0, 0, 0, 1}, false, 0.0f, ObjectType::Standard, 1, LevelObjectLayer::Mid);
    object.nullName = true;
    // The second object has the same empty name without the flag; it must come back empty, not
    // null.
    level.levelObjects = {object, LevelObject("", {0, 0, 0}, {0, 0, 0, 1}, false, 0.0f, ObjectType::Standard, 2, LevelObjectLayer::Mid)};

    const auto payload = BinarySaver::SerializeToByteArray(level);
    const Nrbf::Graph graph = Nrbf::NrbfReader::Read(payload);
    // Checks the raw graph first, because a reader and a writer that both mishandled null could
    // still agree with each other.
    EXPECT_TRUE(std::holds_alternative<Nrbf::Null>(*std::get<Nrbf::ClassObject>(*graph.Root()).Member("name")));
    const LevelClass read = BinarySaver::DeserializeFromByteArray(payload);
    EXPECT_EQ(read, level);
    EXPECT_TRUE(read.nullName);
    EXPECT_TRUE(read.levelObjects[0].nullName);
    EXPECT_FALSE(read.levelObjects[1].nullName) << "an empty name stays empty";

    const nlohmann::json dump = LevelDumpJson::ToJson(read);
    EXPECT_TRUE(dump["name"].is_null());
    EXPECT_TRUE(dump["levelObjects"][0]["name"].is_null());
    EXPECT_EQ(dump["levelObjects"][1]["name"], "");
    EXPECT_EQ(LevelDumpJson::FromJson(nlohmann::json::parse(dump.dump())), level);
}

// An enumeration field takes the whole Int32 range, including values with no name, and keeps the
// number unchanged.
TEST(DumpJson, EnumerationValuesAFileMayCarryArePackedAsTheyAre) {
    const LevelClass level = LevelDumpJson::FromJson(
        nlohmann::json::parse(R"({"levelLocation":-2147483648,"levelObjects":[{"type":-7,"layer":2147483647}]})"));
    // Written as a subtraction because 2147483648 does not fit in an int, so negating that literal
    // would not give an int.
    EXPECT_EQ(static_cast<std::int32_t>(level.levelLocation), -2147483647 - 1);
    EXPECT_EQ(static_cast<std::int32_t>(level.levelObjects[0].type), -7);
    EXPECT_EQ(static_cast<std::int32_t>(level.levelObjects[0].layer), 2147483647);
}

}  // namespace
}  // namespace Vantoro::Level
