// The key vocabulary of every settings class: what each stores, what the inspector shows, and
// what happens to values that do not belong.
#include <cmath>
#include <functional>
#include <limits>
#include <ostream>

#include <gtest/gtest.h>

#include "objects/level_object_settings_boost.h"
#include "objects/level_object_settings_fan_area.h"
#include "objects/level_object_settings_hideable.h"
#include "objects/level_object_settings_mover_rotator.h"
#include "objects/level_object_settings_rotator.h"
#include "objects/level_object_settings_rotator_full.h"
#include "objects/level_object_settings_saw.h"
#include "objects/level_object_settings_scaled_part.h"
#include "objects/level_object_settings_tnt.h"
#include "objects/level_object_settings_toggle.h"
#include "objects_scene.h"

namespace Vantoro::Objects {
namespace {
using Level::MyVector;
using Level::SettingsTable;
using Level::SettingsValue;
using Testing::ObjectsScene;

// Entries are set in the order listed. The round-trip test compares entries() position by
// position, so each case has to list its values in the class's own key order.
SettingsTable Table(std::vector<std::pair<std::string, SettingsValue>> entries) {
    SettingsTable table;
    for (auto& [key, value] : entries) table.Set(key, value);
    return table;
}

// Takes the names alone, in table order, so a missing or misplaced key shows up as a short list of
// names before the values are compared.
std::vector<std::string> Keys(const SettingsTable& table) {
    std::vector<std::string> keys;
    for (const auto& entry : table.entries()) keys.push_back(entry.first);
    return keys;
}

// One row of the class table. The name does triple duty: it names the scene object, it has to turn
// up in the logged errors, and it becomes the test's suffix, so it must be unique and made of
// letters, digits or underscores.
struct ClassCase {
    const char* name;
    // Attaches the class under test to an object and hands it back as the base type, which lets
    // one table hold classes with different static types.
    std::function<LevelObjectSettings*(Engine::SceneObject&)> add;
    // Passed to scene.Object together with the name. Filled in for exactly those cases whose
    // record has a "top" key.
    std::vector<std::string> handles;
    // Values other than the defaults, in the class's key order.
    SettingsTable stored;
    // The inspector rows, in order (empty for classes without rows).
    std::vector<std::string> rows;
    // False means the cast to IInspectable must fail, as for Toggle. That differs from an empty
    // row list: ScaledPart is inspectable and returns no rows.
    bool inspectable = true;
};
// GoogleTest finds this by argument-dependent lookup; without it a failing case would be printed
// as a dump of raw bytes.
void PrintTo(const ClassCase& c, std::ostream* out) { *out << c.name; }

// The lambda spells out its return type so that the T* from AddComponent converts to the base
// pointer.
template <typename T>
std::function<LevelObjectSettings*(Engine::SceneObject&)> Add() {
    return [](Engine::SceneObject& o) -> LevelObjectSettings* { return o.AddComponent<T>(); };
}

// Stored values have to differ from the defaults, or a SetData that read nothing would still pass
// the round trip. The literal's type matters too, since it picks the alternative held by
// SettingsValue: 2.0f is a float, while a plain 2 would not be. "top" and "uids" are stored but
// have no inspector row, so they are missing from the row lists.
std::vector<ClassCase> Classes() {
    const MyVector top(0.0f, 4.0f, 9.0f);
    return {
        {"Mover", Add<LevelObjectSettingsMover>(), {"LiftTubeTop"},
         Table({{"top", top}, {"autoStart", false}, {"delay", 1.5f}, {"speed", 2.0f}, {"accellTime", 0.0f}, {"autoStop", true}}),
         {"autoStart", "delay", "speed", "accellTime", "autoStop"}},
        {"MoverRotator", Add<LevelObjectSettingsMoverRotator>(), {"LiftTubeTop"},
         Table({{"top", top}, {"autoStart", true}, {"delay", 0.0f}, {"speed", 3.0f}, {"accellTime", 0.5f}, {"autoStop", false},
                {"rotateSpeed", 45.0f}, {"rotateTime", 2.0f}, {"rotateDelay", 0.25f}}),
         {"autoStart", "delay", "speed", "accellTime", "autoStop", "rotateSpeed", "rotateTime", "rotateDelay"}},
        {"Rotator", Add<LevelObjectSettingsRotator>(), {"LiftTubeTop"},
         Table({{"top", MyVector(0.0f, 1.0f, -2.0f)}, {"autoStart", false}, {"time", 4.0f}, {"speed", 30.0f}, {"autoStop", true}}),
         {"autoStart", "time", "speed", "autoStop"}},
        {"RotatorFull", Add<LevelObjectSettingsRotatorFull>(), {},
         Table({{"autoStart", false}, {"time", 1.0f}, {"speed", -90.0f}}), {"autoStart", "time", "speed"}},
        {"Toggle", Add<LevelObjectSettingsToggle>(), {}, Table({{"uids", std::vector<std::int32_t>{4, 9, 2}}}), {}, false},
        {"Hideable", Add<LevelObjectSettingsHideable>(), {}, Table({{"hidden", true}}), {"hidden"}},
        {"Tnt", Add<LevelObjectSettingsTnt>(), {}, Table({{"collideBike", true}, {"isLethal", true}, {"force", 250.0f}}),
         {"collideBike", "isLethal", "force"}},
        {"Boost", Add<LevelObjectSettingsBoost>(), {}, Table({{"timeKoef", 2.0f}, {"forceKoef", 0.5f}}), {"timeKoef", "forceKoef"}},
        {"FanArea", Add<LevelObjectSettingsFanArea>(), {"Top"}, Table({{"top", top}, {"force", 0.4f}}), {"force"}},
        {"Saw", Add<LevelObjectSettingsSaw>(), {}, Table({{"speed", 6.0f}, {"collide", false}}), {"speed", "collide"}},
        {"ScaledPart", Add<LevelObjectSettingsScaledPart>(), {"Top"}, Table({{"top", top}}), {}},
    };
}

// Holds no state, as each test builds its own scene. Three parameterised tests over eleven classes
// make 33 runs.
class EverySettingsClass : public ::testing::TestWithParam<ClassCase> {};

// Parse -> SetData on a fresh object -> Parse gives the same record, with the keys in order.
TEST_P(EverySettingsClass, StoredRecordSurvivesARoundTrip) {
    ObjectsScene scene;
    const ClassCase& c = GetParam();
    LevelObjectSettings* first = c.add(scene.Object(c.name, {0, 1, 2}, c.handles));
    first->SetData(c.stored);
    const Level::LevelObject record = first->Parse();
    // Has to stop the test here, because the lines below dereference the optional.
    ASSERT_TRUE(record.data.has_value());
    EXPECT_EQ(Keys(*record.data), Keys(c.stored));
    EXPECT_EQ(record.data->entries(), c.stored.entries());

    // Same name, position and handles as the first object, so the whole records can be compared
    // and not just their settings.
    LevelObjectSettings* second = c.add(scene.Object(c.name, {0, 1, 2}, c.handles));
    second->SetData(record.data);
    EXPECT_EQ(second->Parse(), record);
    EXPECT_TRUE(scene.errors.empty());
}

TEST_P(EverySettingsClass, InspectorRowsAreTheClassKeysInOrder) {
    ObjectsScene scene;
    const ClassCase& c = GetParam();
    LevelObjectSettings* settings = c.add(scene.Object(c.name, {0, 0, 0}, c.handles));
    auto* inspectable = dynamic_cast<IInspectable*>(settings);
    // Checked in both directions: a class marked inspectable must offer the interface, and Toggle
    // must not.
    ASSERT_EQ(inspectable != nullptr, c.inspectable);
    if (!inspectable) return;
    std::vector<std::string> names;
    for (const auto& row : inspectable->GetFields()) {
        names.push_back(row.name);
        // The declared type and the held value have to agree: a Bool row holds a bool, and a row
        // of another type must not.
        EXPECT_EQ(row.valueType == FieldType::Bool, std::holds_alternative<bool>(row.value)) << row.name;
    }
    EXPECT_EQ(names, c.rows);
}

// A stored value of the wrong type, a NaN or an infinity keeps the default; the rest is read.
TEST_P(EverySettingsClass, UnusableStoredValuesKeepTheDefaultsAndAreLoggedByKey) {
    ObjectsScene scene;
    const ClassCase& c = GetParam();
    LevelObjectSettings* settings = c.add(scene.Object(c.name, {0, 0, 0}, c.handles));
    // Taken before SetData, so the expected values come from the class itself and need no copy in
    // the table.
    const Level::LevelObject defaults = settings->Parse();
    SettingsTable hostile;
    // Each key gets a value its own type cannot accept. Floats become NaN and vectors get an
    // infinite component; what remains is bools and the uid list, and an integer 7 is neither.
    for (const auto& [key, value] : c.stored.entries()) {
        if (std::holds_alternative<float>(value)) hostile.Set(key, std::numeric_limits<float>::quiet_NaN());
        else if (std::holds_alternative<MyVector>(value)) hostile.Set(key, MyVector(0, INFINITY, 0));
        else hostile.Set(key, std::int32_t{7});
    }
    // An unknown key is ignored without a message. The error count below equals the number of
    // stored keys, which leaves no room for one about this key.
    hostile.Set("notAKey", 3.0f);
    settings->SetData(hostile);
    EXPECT_EQ(settings->Parse(), defaults);
    // One error per key, so Mover with its six keys gives six. The loop below pairs errors with
    // keys by index and relies on this count.
    ASSERT_EQ(scene.errors.size(), c.stored.size());
    for (std::size_t i = 0; i < scene.errors.size(); ++i) {
        EXPECT_NE(scene.errors[i].find(c.name), std::string::npos) << scene.errors[i];
        // Errors must come in key order. The quotes keep a short key from matching inside a longer
        // word.
        EXPECT_NE(scene.errors[i].find("\"" + c.stored.entries()[i].first + "\""), std::string::npos) << scene.errors[i];
    }
}

INSTANTIATE_TEST_SUITE_P(Keys, EverySettingsClass, ::testing::ValuesIn(Classes()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SettingsFields, SetFieldTakesOnlyItsOwnRowsAndTheSawShowsDegrees) {
    ObjectsScene scene;
    auto* tnt = scene.Object("Tnt", {0, 0, 0}).AddComponent<LevelObjectSettingsTnt>();
    tnt->SetField("force", 12.0f);
    tnt->SetField("isLethal", true);
    tnt->SetField("uid", 5.0f);             // not a row
    tnt->SetField("collideBike", 1.0f);     // a row of the other type
    EXPECT_EQ(tnt->force, 12.0f);
    EXPECT_TRUE(tnt->isLethal);
    EXPECT_FALSE(tnt->collideBike);
    EXPECT_EQ(tnt->uid, -1);

    auto* saw = scene.Object("Saw", {0, 0, 0}).AddComponent<LevelObjectSettingsSaw>();
    saw->speed = std::numbers::pi_v<float>;
    // The field holds radians and the row shows degrees, so pi reads as 180. Row 0 is "speed", the
    // first key of the Saw case.
    EXPECT_NEAR(std::get<float>(saw->GetFields()[0].value), 180.0f, 1e-3f);
    saw->SetField("speed", 90.0f);
    // The way back converts too: 90 degrees are stored as pi / 2.
    EXPECT_NEAR(saw->speed, std::numbers::pi_v<float> / 2.0f, 1e-6f);
    // No value is clamped by the inspector.
    tnt->SetField("force", -5.0f);
    EXPECT_EQ(tnt->force, -5.0f);
}

TEST(SettingsFields, AToggleWithoutLinksStoresNoUidsAndRejectsANonListValue) {
    ObjectsScene scene;
    auto* toggle = scene.Object("Toggle", {0, 0, 0}).AddComponent<LevelObjectSettingsToggle>();
    // With no list set, the key is left out of the record altogether instead of being written as
    // an empty list.
    EXPECT_FALSE(toggle->Parse().data->Has("uids"));
    toggle->SetData(Table({{"uids", 3.0f}}));
    EXPECT_FALSE(toggle->uidsList.has_value());
    ASSERT_EQ(scene.errors.size(), 1u);
    EXPECT_NE(scene.errors[0].find("\"uids\""), std::string::npos);
}

}  // namespace
}  // namespace Vantoro::Objects
