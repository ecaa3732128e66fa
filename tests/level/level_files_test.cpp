// Level files on disk: the two-layer form, the documents directory and the player record file.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "level/binary_saver.h"
#include "level/level_file_operations.h"
#include "level/level_names.h"
#include "level/level_text_form.h"
#include "level/lzf/lzf_block.h"
#include "level/nrbf/nrbf_reader.h"

namespace Vantoro::Level {
namespace {

namespace fs = std::filesystem;

// Holds a folder for as long as the object lives. The name joins the process id and the running
// test's name, so test processes running side by side keep apart, while two objects made within
// one test resolve to the same path.
class TempDirectory {
public:
    TempDirectory() {
        path_ = fs::temp_directory_path() / ("vantoro-level-" + std::to_string(::getpid()) + "-" +
                                             testing::UnitTest::GetInstance()->current_test_info()->name());
        // A run that ended before its destructor may have left a folder with this name. Clearing
        // it first means listings and existence checks see only what the test itself wrote.
        fs::remove_all(path_);
        fs::create_directories(path_);
    }
    ~TempDirectory() { fs::remove_all(path_); }
    // Ends with a slash, the form in which these tests hand a directory to LevelFileOperations.
    std::string str() const { return path_.string() + "/"; }
    // Gives the path of an entry inside the folder. An empty name yields the folder with a
    // trailing separator, which the asset root in the CreateLevel test relies on.
    std::string operator/(const std::string& name) const { return (path_ / name).string(); }

private:
    fs::path path_;
};

// The stream is a temporary, so it is flushed and closed at the end of the statement and the bytes
// can be read back as soon as this returns. The parent folder must already exist.
void WriteText(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// Boxes differ only in uid and in height, which is taken from the uid: Box(7) sits at (0, 7, 0). A
// mixed-up order therefore shows in a comparison.
LevelObject Box(std::int32_t uid) {
    return LevelObject("Box", MyVector(0, static_cast<float>(uid), 0), MyQuaternion(0, 0, 0, 1), false, 0.0f,
                       ObjectType::Standard, uid, LevelObjectLayer::Mid);
}

// The shared sample level. Only the middle object, index 1, carries a settings table, with one
// value of each of five kinds; several tests address that index directly, so the order of
// levelObjects matters.
LevelClass LevelWithSettings() {
    LevelClass level;
    level.name = "Jump-20250307030405PMF";
    level.levelLocation = LevelLocation::Forest;
    LevelObject mover = Box(7);
    // The table is optional, so it has to be created before the first Set.
    mover.data.emplace();
    mover.data->Set("speed", 2.5f);
    mover.data->Set("loop", true);
    mover.data->Set("count", std::int32_t{-3});
    mover.data->Set("target", MyVector(1.5f, -2.0f, 0.25f));
    mover.data->Set("links", std::vector<std::int32_t>{1, 2, 300000});
    level.levelObjects = {Box(1), mover, Box(2)};
    level.data = {"kept", "as is"};
    level.bikePos = MyVector(0, 1, -5);
    level.bikeRot = MyQuaternion(0, 0.7071f, 0, 0.7071f);
    level.finishPos = MyVector(0, 1, 40);
    level.finishRot = MyQuaternion(0, 0, 0, 1);
    level.editorCameraPos = MyVector(10, 2, 0);
    level.finish = Box(-1);
    return level;
}

TEST(TwoLayerForm, SettingsOfEveryKindSurviveSaveAndLoad) {
    TempDirectory dir;
    const LevelClass level = LevelWithSettings();
    // Neither nested nor folder exists yet, so Save has to create the missing parents itself.
    BinarySaver::Save(level, dir / "nested/folder/level.lvl");
    const auto loaded = BinarySaver::Load(dir / "nested/folder/level.lvl");
    ASSERT_TRUE(loaded.has_value());
    EXPECT_EQ(*loaded, level);
    const SettingsTable& table = *loaded->levelObjects[1].data;
    EXPECT_EQ(table.Get<float>("speed"), 2.5f);
    // The extra parentheses keep the preprocessor from splitting the braced list at its commas
    // into further macro arguments.
    EXPECT_EQ(table.Get<std::vector<std::int32_t>>("links"), (std::vector<std::int32_t>{1, 2, 300000}));
    EXPECT_FALSE(loaded->levelObjects[0].data.has_value()) << "an object with nothing stored keeps no table";
}

// The outer layer has a constant cost whatever the level holds, and UnwrapOuter must return
// exactly the block that GetBinary produced.
TEST(TwoLayerForm, FileIs28BytesLongerThanTheCompressedBlock) {
    const LevelClass level = LevelWithSettings();
    const auto block = BinarySaver::GetBinary(level);
    const auto file = BinarySaver::ToFileBytes(level);
    EXPECT_EQ(file.size(), block.size() + 28);
    EXPECT_EQ(BinarySaver::UnwrapOuter(file), block);
}

TEST(TwoLayerForm, PayloadLoadsWithAnyZeroFillAndWithoutFill) {
    const LevelClass level = LevelWithSettings();
    auto payload = BinarySaver::SerializeToByteArray(level);
    // Searches backwards for the last 0x0B, the record type that ends an NRBF message; the zero
    // fill behind it cannot match. The distance from there to rend() counts the bytes up to and
    // including it: with the last 0x0B at index 6 of 10 bytes, contentSize is 7.
    const auto messageEnd = std::find(payload.rbegin(), payload.rend(), 0x0B);
    const auto contentSize = static_cast<std::size_t>(payload.rend() - messageEnd);
    // Without any fill in the original, the variant with no fill would equal the writer's own
    // payload and prove nothing.
    ASSERT_LT(contentSize, payload.size()) << "the writer's payload carries zero fill";
    for (std::size_t fill : {std::size_t{0}, std::size_t{1}, std::size_t{5000}}) {
        std::vector<std::uint8_t> variant(payload.begin(), payload.begin() + contentSize);
        variant.resize(contentSize + fill, 0);
        EXPECT_EQ(BinarySaver::GetObject(LzfBlock::Compress(variant)), level) << "fill " << fill;
    }
}

// A saved list is a backing array, _items, plus a count, and the array may have unused slots at
// its end. The loader has to stop at the count: five objects are written in eight slots and must
// load as five.
TEST(TwoLayerForm, ListItemsLongerThanSizeYieldExactlySizeElements) {
    for (std::size_t count : {0u, 1u, 4u, 5u, 9u, 300u}) {
        LevelClass level;
        for (std::size_t i = 0; i < count; ++i) level.levelObjects.push_back(Box(static_cast<std::int32_t>(i)));
        const auto payload = BinarySaver::SerializeToByteArray(level);
        const Nrbf::Graph graph = Nrbf::NrbfReader::Read(payload);
        const auto& root = std::get<Nrbf::ClassObject>(*graph.Root());
        const Nrbf::ArrayObject* items = graph.ArrayAt(*graph.ClassAt(*root.Member("levelObjects"))->Member("_items"));
        // Expected capacity starts at 4 and doubles until the count fits: 5 gives 8, 9 gives 16,
        // 300 gives 512. The expression jumps from 16 straight to 512, so it holds only for the
        // counts listed above; adding, say, 20 needs a further step for 32.
        const std::size_t capacity = count == 0 ? 0 : (count <= 4 ? 4 : (count <= 8 ? 8 : (count <= 16 ? 16 : 512)));
        EXPECT_EQ(items->elements.size(), capacity) << count;
        EXPECT_EQ(BinarySaver::DeserializeFromByteArray(payload).levelObjects.size(), count);
    }
}

// LoadLevel takes a bare level name and Load a full path with its extension. Both report a missing
// file as an empty optional, not as an exception.
TEST(LevelFiles, LoadOfAMissingFileIsNone) {
    TempDirectory dir;
    LevelFileOperations files(dir.str());
    EXPECT_FALSE(files.LoadLevel("nothing-here").has_value());
    EXPECT_FALSE(BinarySaver::Load(dir / "nothing.lvl").has_value());
}

// The text has neither layer of the format, so unpacking fails. The failure must surface as an
// empty result, and the file must stay where it is for its owner.
TEST(LevelFiles, CorruptFileIsLoggedAsNoneAndLeftOnDisk) {
    TempDirectory dir;
    WriteText(dir / "broken.lvl", "not a level at all");
    LevelFileOperations files(dir.str());
    EXPECT_FALSE(files.LoadLevel("broken").has_value());
    EXPECT_TRUE(fs::exists(dir / "broken.lvl"));
}

TEST(LevelFiles, ListsOnlyLevelFilesWithTheirExtension) {
    TempDirectory dir;
    // The names are written out of order while the expected list is sorted. The files are empty,
    // so listing cannot depend on their content, and x.lvl.bak shows that the extension must stand
    // at the end.
    for (const char* name : {"b.lvl", "a.lvl", "player.dat", "notes.txt", "x.lvl.bak"}) WriteText(dir / name, "");
    // A directory whose name ends like a level must not be listed either.
    fs::create_directories(dir / "folder.lvl");
    LevelFileOperations files(dir.str());
    EXPECT_EQ(files.GetLevelsInDirectory(), (std::vector<std::string>{"a.lvl", "b.lvl"}));
}

TEST(LevelFiles, RenameMovesAndIgnoresMissingFilesAndDeleteRemoves) {
    TempDirectory dir;
    LevelFileOperations files(dir.str());
    LevelClass level = LevelWithSettings();
    level.name = "-20250101010101AMD";
    // With the second and third arguments empty, the level goes into the documents folder under
    // its own name plus .lvl. The last argument selects the binary form; false writes text.
    ASSERT_TRUE(files.SaveLevel(level, "", "", true));
    EXPECT_TRUE(files.ChangeLevelName(level.name, "Hill" + level.name));
    EXPECT_EQ(files.GetLevelsInDirectory(), std::vector<std::string>{"Hill" + level.name + ".lvl"});
    // Renaming a level that has no file counts as success, since there is nothing to move.
    EXPECT_TRUE(files.ChangeLevelName("missing", "other"));
    // DeleteLevel takes the file name with its extension, as GetLevelsInDirectory returns it,
    // whereas ChangeLevelName takes names without one.
    EXPECT_TRUE(files.DeleteLevel("Hill" + level.name + ".lvl"));
    EXPECT_TRUE(files.GetLevelsInDirectory().empty());
}

TEST(LevelFiles, RenameNeverReplacesAnotherLevel) {
    TempDirectory dir;
    LevelFileOperations files(dir.str());
    LevelClass first = LevelWithSettings();
    first.name = "First-20250101010101AMD";
    LevelClass second = LevelWithSettings();
    second.name = "Second-20250101010101AMD";
    // With no objects in the second level, the object counts checked after the refused rename tell
    // which content each file holds.
    second.levelObjects.clear();
    ASSERT_TRUE(files.SaveLevel(first, "", "", true));
    ASSERT_TRUE(files.SaveLevel(second, "", "", true));
    // The target name is taken, so the rename must report failure and leave both files as they
    // were.
    EXPECT_FALSE(files.ChangeLevelName(first.name, second.name));
    EXPECT_EQ(files.LoadLevel(first.name)->levelObjects.size(), first.levelObjects.size());
    EXPECT_TRUE(files.LoadLevel(second.name)->levelObjects.empty());
    // Keeping the name is no conflict.
    EXPECT_TRUE(files.ChangeLevelName(first.name, first.name));
    EXPECT_TRUE(files.LoadLevel(first.name).has_value());
}

// Names from other players' files become file names: none may reach outside the documents folder.
TEST(LevelFiles, HostileNamesNeverLeaveTheDocumentsFolder) {
    // The documents folder is placed one level down, so that a name starting with ../ points at a
    // real file the test can watch.
    TempDirectory outer;
    const std::string docs = outer / "docs";
    fs::create_directories(docs);
    WriteText(outer / "victim.lvl", "someone else's file");
    LevelFileOperations files(docs + "/");
    LevelClass level = LevelWithSettings();
    level.name = "Mine-20250101010101AMD";
    ASSERT_TRUE(files.SaveLevel(level, "", "", true));
    const std::string mine = level.name;
    // Covers steps to the parent, a subfolder, an absolute path, an embedded NUL, the two dot
    // names and an empty name. The explicit length 7 keeps the bytes after the NUL; without it the
    // string would end up as just "a".
    const std::vector<std::string> hostile = {"../victim", "../escaped", "sub/level", "/tmp/vantoro-escaped",
                                              std::string("a\0/../b", 7), ".", "..", ""};
    for (const std::string& name : hostile) {
        SCOPED_TRACE(name);
        level.name = name;
        EXPECT_FALSE(files.SaveLevel(level, "", "", true));
        EXPECT_FALSE(files.LoadLevel(name).has_value());
        // Each bad name is tried both as target and as source. As source it must be refused
        // outright, unlike an ordinary missing name, for which a rename returns true.
        EXPECT_FALSE(files.ChangeLevelName(mine, name));
        EXPECT_FALSE(files.ChangeLevelName(name, "taken"));
        EXPECT_FALSE(files.DeleteLevel(name));
    }
    // In the loop the name lacked the extension, so no such file existed. Here the first path
    // names the real victim file and the second an existing folder, so a delete that went through
    // would be noticed.
    EXPECT_FALSE(files.DeleteLevel("../victim.lvl"));
    EXPECT_FALSE(files.DeleteLevel("../docs"));
    // Return values alone could hide a side effect, so the disk is checked as well: the victim
    // remains, nothing new appeared, and the one legitimate level is still the whole listing.
    EXPECT_TRUE(fs::exists(outer / "victim.lvl"));
    EXPECT_FALSE(fs::exists(outer / "escaped.lvl"));
    EXPECT_FALSE(fs::exists("/tmp/vantoro-escaped.lvl"));
    EXPECT_FALSE(fs::exists(docs + "/taken.lvl"));
    EXPECT_TRUE(fs::is_directory(docs));
    EXPECT_EQ(files.GetLevelsInDirectory(), std::vector<std::string>{mine + ".lvl"});
}

// The location is a plain integer so that the table can also hold 3 and -1, which stand for no
// known location and must give an empty code.
struct LocationCase {
    std::int32_t location;
    const char* code;
};

class LocationCodes : public testing::TestWithParam<LocationCase> {};

TEST_P(LocationCodes, GiveTheLetterOrNothing) {
    LevelClass level;
    level.levelLocation = static_cast<LevelLocation>(GetParam().location);
    EXPECT_EQ(LevelFileOperations::GetLevelLocationCode(level), GetParam().code);
}

INSTANTIATE_TEST_SUITE_P(All, LocationCodes,
                         testing::Values(LocationCase{0, "D"}, LocationCase{1, "A"}, LocationCase{2, "F"},
                                         LocationCase{3, ""}, LocationCase{-1, ""}));

// A fixed time keeps the expected names independent of the clock. std::tm counts years from 1900
// and months from 0, so 125 and 2 mean March 2025.
std::tm March7At150405() {
    std::tm time{};
    time.tm_year = 2025 - 1900;
    time.tm_mon = 2;
    time.tm_mday = 7;
    time.tm_hour = 15;
    time.tm_min = 4;
    time.tm_sec = 5;
    return time;
}

TEST(LevelNames, StampUsesTheTwelveHourClockAndTheDesignator) {
    // The stamp is year, month, day, hour, minute and second, then AM or PM, then the location
    // letter: 15:04:05 becomes 030405PM, followed by D. The title in front of the dash is empty
    // for a new level.
    EXPECT_EQ(LevelNames::CreateLevelName(March7At150405(), LevelLocation::Desert), "-20250307030405PMD");
    std::tm midnight = March7At150405();
    // Hour 0 is the edge of the twelve-hour clock and must be written as 12 AM, not 00.
    midnight.tm_hour = 0;
    EXPECT_EQ(LevelNames::CreateLevelName(midnight, LevelLocation::Arctic), "-20250307120405AMA");
}

// Only the first dash counts, so a title that itself contains a dash is cut short. A name with no
// dash gives an empty title, not the whole name.
TEST(LevelNames, TitleIsTheTextBeforeTheFirstDash) {
    EXPECT_EQ(LevelNames::ParseLevelName("Big-Jump-20250307030405PMD"), "Big");
    EXPECT_EQ(LevelNames::ParseLevelName("-20250307030405PMD"), "");
    EXPECT_EQ(LevelNames::ParseLevelName("NoDash"), "");
}

TEST(LevelFiles, CreateLevelCopiesTheShippedDefaultUnderAStampedName) {
    // Both objects share one folder, because its name depends only on the process and the test,
    // and the second constructor empties it. Both must therefore exist before the first file is
    // written.
    TempDirectory assets;
    TempDirectory documents;
    LevelClass shipped;
    shipped.name = "default";
    shipped.levelLocation = LevelLocation::Forest;
    shipped.bikePos = MyVector(0, 1, 0);
    BinarySaver::Save(shipped, assets / "Levels/Def/default.lvl");
    // The roots are static state shared with the other tests in this process. They are put back
    // right after CreateLevel and before the first ASSERT, which would leave the test early on
    // failure.
    BinarySaver::SetAssetRoots({assets / ""});
    LevelFileOperations files(documents.str());
    const auto name = files.CreateLevel(March7At150405());
    BinarySaver::SetAssetRoots({VANTORO_TEST_GENERATED_ASSETS_DIR, VANTORO_TEST_ASSETS_DIR});
    // The final F comes from the shipped level's Forest location, the rest from the time passed
    // in.
    ASSERT_EQ(name, std::optional<std::string>("-20250307030405PMF"));
    const auto created = files.LoadLevel(*name);
    ASSERT_TRUE(created.has_value());
    EXPECT_EQ(created->name, *name);
    EXPECT_EQ(created->bikePos, shipped.bikePos);
}

TEST(LevelFiles, FullPathLoadReadsTextWheneverThePathContainsTxt) {
    TempDirectory dir;
    LevelFileOperations files(dir.str());
    LevelClass level = LevelWithSettings();
    // The third argument is a full path, used in place of the documents folder. The second path
    // below ends in .lvl yet contains .txt, so it must be read as text too; only the third has no
    // .txt in it and is written as binary.
    ASSERT_TRUE(files.SaveLevel(level, "", dir / "level.txt.d/copy.txt", false));
    ASSERT_TRUE(files.SaveLevel(level, "", dir / "my.txtlevels.lvl", false));
    ASSERT_TRUE(files.SaveLevel(level, "", dir / "binary.lvl", true));
    for (const std::string& text : {dir / "level.txt.d/copy.txt", dir / "my.txtlevels.lvl"}) {
        const auto loaded = files.LoadFullPathLevel(text);
        ASSERT_TRUE(loaded.has_value()) << text;
        EXPECT_FALSE(loaded->levelObjects[1].data.has_value()) << "the text form carries no settings tables";
        EXPECT_EQ(loaded->data, level.data) << "the folded settings come back in data";
    }
    const auto binary = files.LoadFullPathLevel(dir / "binary.lvl");
    ASSERT_TRUE(binary.has_value());
    EXPECT_EQ(binary->levelObjects, level.levelObjects);
}

TEST(TextForm, FoldsSettingsIntoDataAndKeepsThemInTheRecord) {
    LevelClass level = LevelWithSettings();
    const std::string text = LevelTextForm::Export(level);
    // Export changes the level it is given: the earlier entries of data are replaced by one string
    // per object with settings. The string starts with _1, which matches the mover's index and not
    // its uid 7, then joins keys and values. The vector and the integer array appear only as type
    // names, so their values cannot be recovered from it.
    EXPECT_EQ(level.data, std::vector<std::string>{"_1speed2.5loopTruecount-3targetLevel+MyVectorlinksSystem.Int32[]"});
    const LevelClass back = LevelTextForm::Import(text);
    EXPECT_EQ(back.name, level.name);
    EXPECT_EQ(back.bikeRot, level.bikeRot);
    EXPECT_EQ(back.finish->uid, -1);
    EXPECT_EQ(text.find('\n'), std::string::npos) << "compact";
}

TEST(TextForm, ReadsUtf8AndUtf16WithByteOrderMarks) {
    EXPECT_EQ(LevelTextForm::DecodeText("\xEF\xBB\xBF{\"a\":1}"), "{\"a\":1}");
    // The strings contain zero bytes, so their lengths are given explicitly. FF FE marks
    // little-endian UTF-16: E9 00 is U+00E9, which becomes the two UTF-8 bytes C3 A9. FE FF on the
    // next line marks the big-endian order.
    EXPECT_EQ(LevelTextForm::DecodeText(std::string("\xFF\xFE{\0\xE9\0}\0", 8)), "{\xC3\xA9}");
    EXPECT_EQ(LevelTextForm::DecodeText(std::string("\xFE\xFF\0{\0}", 6)), "{}");
}

TEST(PlayerFile, SaveBestTimeKeepsTheBetterTimeOfTheFirstMatchAndAlwaysSaves) {
    TempDirectory dir;
    LevelFileOperations files(dir.str());
    files.receivedData().uid = 77;
    files.receivedData().pass = "secret";
    files.receivedData().tkn = "not stored";
    PlayerRecord::LevelFile a;
    a.id = 5;
    a.bestTime = 30.0f;
    // Two entries share id 5, so the test can tell an update of the first match from an update of
    // both.
    PlayerRecord::LevelFile b = a;
    b.bestTime = 0.0f;
    files.receivedData().loadedUserLevels = {a, b};

    // 31 is slower than the stored 30 and is dropped, yet the call still succeeds; the later 12.5
    // is faster and replaces it.
    EXPECT_TRUE(files.SaveBestTime(31.0f, 5));
    EXPECT_EQ(files.receivedData().loadedUserLevels[0].bestTime, 30.0f);
    EXPECT_TRUE(files.SaveBestTime(12.5f, 5));
    EXPECT_EQ(files.receivedData().loadedUserLevels[0].bestTime, 12.5f);
    EXPECT_EQ(files.receivedData().loadedUserLevels[1].bestTime, 0.0f) << "only the first match";
    // With the file gone and an id that matches no entry, only an unconditional save can bring
    // player.dat back.
    fs::remove(dir / "player.dat");
    EXPECT_TRUE(files.SaveBestTime(1.0f, 999));
    ASSERT_TRUE(fs::exists(dir / "player.dat"));

    // Takes the layers off by hand, outer wrapping, then LZF, then NRBF, so the checks see the
    // stored members themselves and not what a loader makes of them.
    const auto payload = LzfBlock::Decompress(BinarySaver::UnwrapOuter(BinarySaver::ReadFile(dir / "player.dat")));
    const Nrbf::Graph graph = Nrbf::NrbfReader::Read(payload);
    const auto& d = std::get<Nrbf::ClassObject>(*graph.Root());
    EXPECT_EQ(d.layout->name, "LevelFileManager+d");
    EXPECT_EQ(d.layout->memberNames.size(), 13u);
    EXPECT_EQ(std::get<std::int32_t>(*d.Member("uid")), 77);
    // The record in memory still holds "secret" at this point; the blanking must happen on the way
    // to the file.
    EXPECT_EQ(*graph.StringAt(*d.Member("pass")), "") << "the password never reaches the disk";
    EXPECT_EQ(*graph.StringAt(*d.Member("tkn")), "");
    EXPECT_EQ(graph.ArrayAt(*d.Member("files"))->elements.size(), 0u);
    const auto* list = graph.ClassAt(*d.Member("loadedUserLevels"));
    EXPECT_EQ(list->layout->name,
              "System.Collections.Generic.List`1[[LevelFileManager+files, VantoroTrials, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null]]");
    EXPECT_EQ(std::get<std::int32_t>(*list->Member("_size")), 2);
    // Follows the stored list from the object to its _items array to the first element, which must
    // hold the improved time of 12.5.
    const auto* first = graph.ClassAt(graph.ArrayAt(*list->Member("_items"))->elements[0]);
    EXPECT_EQ(std::get<float>(*first->Member("bestTime")), 12.5f);
    EXPECT_EQ(graph.ClassAt(*d.Member("session"))->layout->name, "LevelFileManager+session");
}

}  // namespace
}  // namespace Vantoro::Level
