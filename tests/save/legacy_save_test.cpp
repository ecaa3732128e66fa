// The earlier version's "gamesave.bin". The fixture is laid out by fixtures/make_legacy_saves.py
// from the .NET binary format's description, as the .NET writer emits such a graph.
#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <limits>

#include "level/nrbf/nrbf_graph.h"
#include "save/legacy_graph_reader.h"
#include "save/legacy_save_converter.h"
#include "save_game_fixture.h"

namespace Vantoro::Save {
namespace {

using namespace Testing;
using Progression::RewardType;

// The stream buffer iterators read raw bytes and skip no whitespace. A file that cannot be opened
// gives an empty vector, so a caller has to check for that.
std::vector<std::uint8_t> FixtureBytes() {
    std::ifstream file(std::string(VANTORO_TEST_SOURCE_DIR) + "/fixtures/legacy_save.bin", std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// The stream is a temporary that closes at the end of the statement, so the whole file is on disk
// before a following Start() reads it. Existing content is replaced.
void WriteBytes(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

SaveObjectiveDataVO Objective(bool complete, RewardType type = RewardType::Cash) { return {complete, type, 0.0f}; }

// The record that legacy_save.bin must convert to. It mixes present and absent parts on purpose of
// comparison: the unfinished level has no objectives at all, while bikeWheels is a map that is
// present but empty, and equality tells the two apart.
SaveGameDataVO FixtureRecord() {
    SaveGameDataVO data;
    // The times 21.5, 40.25 and 55.5 have exact binary forms and differ from each other, which
    // lets FixtureWithTime find one by its bytes and lets the tests compare them with ==.
    data.packs = std::vector<SaveGameDataVO::Pack>{
        {{3, 21.5f, std::vector{Objective(true), Objective(true), Objective(true, RewardType::Gem)}},
         {1, 40.25f, std::vector{Objective(true), Objective(false), Objective(false, RewardType::Gem)}}},
        {{-1, 0.0f, std::nullopt}}};
    data.challenges = std::vector<SaveLevelDataVO>{{2, 55.5f, std::vector{Objective(true), Objective(true, RewardType::Gem)}}};
    SaveInventoryVO inventory;
    inventory.cash = 1234;
    inventory.gem = 17;
    inventory.slots = Progression::ShopSlots{{ShopPartType::Bikes, 4}, {ShopPartType::Wheels, 5},
                                             {ShopPartType::Helmets, 14}, {ShopPartType::Bodies, 22},
                                             {ShopPartType::Pants, 26}};
    inventory.items = Progression::UidMap{{0, 1}, {1, 1}, {4, 1}, {5, 1}, {13, 1}, {14, 1}, {22, 1}, {26, 1}};
    inventory.bikeWheels = Progression::UidMap{};
    data.inventory = inventory;
    return data;
}

TEST(LegacySaveConverterTest, ConvertsListsOfListsDictionariesAndNestedRecords) {
    std::string error;
    const std::vector<std::uint8_t> bytes = FixtureBytes();
    // Checked first so that a missing fixture file is not reported as a conversion failure.
    ASSERT_FALSE(bytes.empty());
    const std::optional<SaveGameDataVO> data = LegacySaveConverter::Read(bytes, error);
    ASSERT_TRUE(data.has_value()) << error;
    EXPECT_EQ(*data, FixtureRecord());
}

TEST(LegacySaveConverterTest, RejectsAGraphThatIsNotASaveRecord) {
    using namespace Level::Nrbf;
    auto layout = [](std::string name, std::vector<std::string> members) {
        auto l = std::make_shared<ClassLayout>();
        l->name = std::move(name);
        l->memberNames = std::move(members);
        l->hasMemberTypes = false;
        return l;
    };
    struct Case {
        const char* what;
        std::int32_t size;
        bool withInventory;
    };
    // The backing array built below has four elements, so a _size of 9 runs past it and -1 is no
    // length at all. The last case has an acceptable size of 0 and leaves the inventory member out
    // of the root's layout instead.
    const Case cases[] = {{"_size beyond _items", 9, true}, {"negative _size", -1, true}, {"no inventory member", 0, false}};
    for (const Case& c : cases) {
        Graph graph;
        ClassObject root{layout("SaveGameDataVO", c.withInventory ? std::vector<std::string>{"packs", "challenges", "inventory"}
                                                                   : std::vector<std::string>{"packs", "challenges"}),
                         {}};
        graph.Add(ClassObject{});  // the root's id comes first; filled in below
        ArrayObject items;
        items.elements.assign(4, Null{});
        const Value itemsRef = graph.Add(std::move(items));
        const Value list = graph.Add(ClassObject{layout("List`1", {"_items", "_size", "_version"}), {itemsRef, c.size, 1}});
        root.values = {list, Null{}, Null{}};
        // The root refers to the list and the list to its array, and a reference exists only after
        // Add. The root's values can therefore be set only once both are in the graph, and then
        // replace the placeholder.
        graph.objects[graph.rootId] = std::move(root);
        EXPECT_THROW(LegacySaveConverter::Convert(graph), std::runtime_error) << c.what;
    }
}

// An enumeration is an object holding its number; a hostile file can make "value__" point back at
// the object itself or at another enumeration object.
TEST(LegacySaveConverterTest, AnEnumerationThatRefersToObjectsIsRejectedWithoutRecursing) {
    using namespace Level::Nrbf;
    auto enumLayout = std::make_shared<ClassLayout>();
    enumLayout->name = "RewardType";
    enumLayout->memberNames = {"value__"};
    enumLayout->hasMemberTypes = false;
    // Entry i is the id that object i + 1 points to, with ids counted from 1 in the order of Add.
    // {1} is an object pointing at itself, {2, 1} a pair pointing at each other, and {2, 3, 1} a
    // ring of three.
    const std::vector<std::vector<std::int32_t>> loops = {{1}, {2, 1}, {2, 3, 1}};
    for (const auto& targets : loops) {
        Graph graph;
        for (std::size_t i = 0; i < targets.size(); ++i) graph.Add(ClassObject{enumLayout, {Reference{targets[i]}}});
        const LegacyGraphReader reader(graph);
        // The reader has to throw here. Following the references without a limit would overflow
        // the stack and take down the whole test run instead of failing one check.
        EXPECT_THROW(reader.IntOf(Reference{1}, "rewardType"), std::runtime_error) << targets.size();
    }
    // The counterpart that must still work: value__ holds the number itself, so one step through
    // the object gives 1.
    Graph graph;
    const Value boxed = graph.Add(ClassObject{enumLayout, {std::int32_t{1}}});
    EXPECT_EQ(LegacyGraphReader(graph).IntOf(boxed, "rewardType"), 1);
}

using LegacySaveLoadingTest = SaveGameFixture;

// The file stands in for a save only while the store has no "gamesave" key. The first start
// converts it and stores the result, which is why firstSession and hasPrefsSave are both false
// there. The second start finds the stored record and leaves the file alone.
TEST_F(LegacySaveLoadingTest, TheFileIsConvertedOnceAndTheStoredSaveWinsAfterwards) {
    WriteBytes(dir.File("gamesave.bin"), FixtureBytes());
    SaveGame& first = Start();
    EXPECT_FALSE(first.firstSession());
    EXPECT_FALSE(first.hasPrefsSave());
    EXPECT_EQ(first.data(), FixtureRecord());
    EXPECT_EQ(Stored(), FixtureRecord());
    EXPECT_EQ(first.currentLevel(), (LevelAddress{1, 0}));

    // Two bytes that cannot be a save. If the second start read them, a gamesave.bin.corrupt file
    // would appear and the last check would fail.
    WriteBytes(dir.File("gamesave.bin"), {0xde, 0xad});  // ignored from now on
    SaveGame& second = Start();
    EXPECT_TRUE(second.hasPrefsSave());
    EXPECT_EQ(second.data(), FixtureRecord());
    EXPECT_TRUE(dir.FilesStartingWith("gamesave.bin.corrupt").empty());
}

TEST_F(LegacySaveLoadingTest, AnUnreadableFileIsKeptAsideAndTheGameStartsAfresh) {
    const std::vector<std::uint8_t> whole = FixtureBytes();
    // The cuts run from an empty file to one that lacks just its last byte, so a file that is
    // almost whole must be refused as well.
    for (std::size_t cut : {std::size_t{0}, std::size_t{17}, whole.size() / 2, whole.size() - 1}) {
        // The previous round stored a new record, which would win over the file, and left a copy
        // set aside, which would spoil the count of one below. Both have to go before the next
        // cut.
        prefs.DeleteAll();
        for (const auto& old : dir.FilesStartingWith("gamesave.bin.corrupt")) std::filesystem::remove(old);
        const std::vector<std::uint8_t> truncated(whole.begin(), whole.begin() + cut);
        WriteBytes(dir.File("gamesave.bin"), truncated);

        SaveGame& save = Start();
        EXPECT_TRUE(save.firstSession()) << cut;
        EXPECT_EQ(save.data().packs->size(), 1u) << cut;
        EXPECT_EQ(save.currentLevel(), (LevelAddress{0, 0})) << cut;

        const auto aside = dir.FilesStartingWith("gamesave.bin.corrupt");
        ASSERT_EQ(aside.size(), 1u) << cut;
        std::ifstream file(aside[0], std::ios::binary);
        EXPECT_EQ(std::vector<std::uint8_t>(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()), truncated);
        // The file is copied aside, not moved: the original must still be in place.
        EXPECT_TRUE(std::filesystem::exists(dir.File("gamesave.bin"))) << cut;
    }
}

// The fixture with one stored time replaced, byte for byte, by a number JSON cannot hold.
std::vector<std::uint8_t> FixtureWithTime(float time, float replacement) {
    // The search compares the float's bytes as they lie in memory, so it relies on the host using
    // the file's byte order. Only the first match is replaced. memcpy reads the bytes without
    // breaking the aliasing rules.
    std::vector<std::uint8_t> bytes = FixtureBytes();
    std::uint8_t from[4];
    std::uint8_t to[4];
    std::memcpy(from, &time, 4);
    std::memcpy(to, &replacement, 4);
    auto at = std::search(bytes.begin(), bytes.end(), std::begin(from), std::end(from));
    // ASSERT_NE cannot be used in a function that returns a value, so the failure is recorded here
    // and the test below keeps the copy from writing at the end iterator.
    EXPECT_NE(at, bytes.end()) << time;
    if (at != bytes.end()) std::copy(std::begin(to), std::end(to), at);
    return bytes;
}

TEST_F(LegacySaveLoadingTest, NonFiniteTimesBecomeNeverFinishedAndTheProgressSurvivesTwoStarts) {
    struct Case {
        const char* name;
        float time;
        float replacement;
    };
    const Case cases[] = {
        {"NaN best time", 21.5f, std::numeric_limits<float>::quiet_NaN()},
        {"infinite best time", 40.25f, std::numeric_limits<float>::infinity()},
        {"minus infinite challenge time", 55.5f, -std::numeric_limits<float>::infinity()},
    };
    for (const Case& c : cases) {
        prefs.DeleteAll();
        WriteBytes(dir.File("gamesave.bin"), FixtureWithTime(c.time, c.replacement));
        SaveGameDataVO expected = FixtureRecord();
        // The expected record differs from the fixture in the one replaced time, which becomes 0,
        // while stars and objectives stay. The second pack needs no visit, since its single level
        // already has time 0.
        for (auto* levels : {&(*expected.packs)[0], &*expected.challenges})
            for (SaveLevelDataVO& level : *levels)
                if (level.bestTime == c.time) level.bestTime = 0.0f;

        EXPECT_EQ(Start().data(), expected) << c.name;
        // Objectives may properly be null, but they are the last key of a level and so have no
        // comma after them. In this record "null," can therefore only come from a number such as
        // bestTime.
        EXPECT_EQ(prefs.GetString("gamesave").find("null,"), std::string::npos) << c.name << ": no number written as null";
        SaveGame& second = Start();
        EXPECT_TRUE(second.hasPrefsSave()) << c.name;
        EXPECT_EQ(second.data(), expected) << c.name;
        EXPECT_EQ(second.GetCash(), 1234) << c.name;
        // The first pack gives 3 + 1 = 4. The unfinished level's -1 takes nothing away, the
        // challenge's 2 stars are not included, and a level whose time was reset to 0 still counts
        // its stars.
        EXPECT_EQ(second.GetTotalStars(), 4) << c.name;
    }
}

}  // namespace
}  // namespace Vantoro::Save
