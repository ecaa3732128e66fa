/*
 * Exercises the Prefs key-value store: typed values, the JSON file behind them, delayed saving,
 * damaged files and the shared instance. Round-trip tests write through one store and read through
 * a second one opened on the same path, so they check what is on disk and not what is in memory.
 * Stores made without a path serve the tests that need no file. LogCapture counts messages from
 * the moment it exists, so it is declared before the store whose loading is being watched.
 */
#include "engine/prefs/prefs.h"

#include <cmath>
#include <filesystem>
#include <limits>
#include <ostream>

#include <gmock/gmock.h>

#include "support/test_support.h"

namespace Vantoro::Engine {
namespace {

using Testing::LogCapture;
using Testing::ReadText;
using Testing::ScratchDirectory;
using Testing::WriteText;

TEST(Prefs, ValuesSurviveASaveAndReloadWithTheirTypes) {
    ScratchDirectory dir;
    const std::string path = dir.File("prefs.json");
    {
        Prefs prefs(path);
        prefs.SetInt("LeftOrRight", -7);
        prefs.SetInt("largest", std::numeric_limits<int>::max());
        prefs.SetInt("smallest", std::numeric_limits<int>::min());
        prefs.SetFloat("music_Vol", 0.25f);
        prefs.SetFloat("whole", 3.0f);
        // Quotes and the line break need escaping inside the JSON file, and the text outside ASCII
        // must come back byte for byte.
        prefs.SetString("gamesave", "{\"levels\":[1,2]}\n\"quoted\" ünïcode");
        ASSERT_TRUE(prefs.Save());
    }
    Prefs reloaded(path);
    EXPECT_EQ(reloaded.GetInt("LeftOrRight"), -7);
    EXPECT_EQ(reloaded.GetInt("largest"), std::numeric_limits<int>::max());
    EXPECT_EQ(reloaded.GetInt("smallest"), std::numeric_limits<int>::min());
    EXPECT_EQ(reloaded.GetFloat("music_Vol"), 0.25f);
    EXPECT_EQ(reloaded.GetFloat("whole", -1.0f), 3.0f);  // a whole float must not come back as an int
    EXPECT_EQ(reloaded.GetString("gamesave"), "{\"levels\":[1,2]}\n\"quoted\" ünïcode");
}

TEST(Prefs, ReadingWithTheOtherTypeGivesTheFallback) {
    Prefs prefs;
    prefs.SetInt("count", 3);
    prefs.SetFloat("volume", 0.5f);
    // The text looks like a number, but values are not converted on reading, so GetInt gives its
    // fallback.
    prefs.SetString("name", "7");
    EXPECT_EQ(prefs.GetInt("volume", -1), -1);
    EXPECT_EQ(prefs.GetInt("name", -1), -1);
    EXPECT_EQ(prefs.GetFloat("count", -1.0f), -1.0f);
    EXPECT_EQ(prefs.GetString("count", "none"), "none");
    EXPECT_EQ(prefs.GetInt("missing", 42), 42);
    // A type mismatch is not absence: the key is still reported although GetInt refused it.
    EXPECT_TRUE(prefs.HasKey("volume"));
}

TEST(Prefs, SettingAKeyWithAnotherTypeReplacesIt) {
    Prefs prefs;
    prefs.SetInt("key", 1);
    prefs.SetString("key", "text");
    // A key holds one value, so the int must be gone and not hidden beside the text.
    EXPECT_EQ(prefs.GetInt("key", -1), -1);
    EXPECT_EQ(prefs.GetString("key"), "text");
}

TEST(Prefs, DeleteKeyAndDeleteAll) {
    Prefs prefs;
    prefs.SetInt("a", 1);
    prefs.SetInt("b", 2);
    prefs.DeleteKey("a");
    EXPECT_FALSE(prefs.HasKey("a"));
    EXPECT_TRUE(prefs.HasKey("b"));
    prefs.DeleteAll();
    EXPECT_FALSE(prefs.HasKey("b"));
}

TEST(Prefs, UnstorableValuesAreRefusedSoTheFileStaysReadable) {
    ScratchDirectory dir;
    const std::string path = dir.File("prefs.json");
    LogCapture log;
    Prefs prefs(path);
    prefs.SetFloat("volume", 0.5f);
    // JSON has no form for NaN or infinity. The refused call must leave the 0.5 set above in
    // place, not remove it.
    prefs.SetFloat("volume", std::numeric_limits<float>::quiet_NaN());
    prefs.SetFloat("speed", std::numeric_limits<float>::infinity());
    // The bytes FF and FE cannot occur in UTF-8, and the lone C3 below begins a two-byte sequence
    // that never ends. JSON text has to be valid UTF-8, so both the value and the key are refused.
    prefs.SetString("name", std::string("\xff\xfe", 2));
    prefs.SetInt(std::string("\xc3", 1), 1);
    ASSERT_TRUE(prefs.Save());
    // One message for each refused call: NaN, infinity, the bad text and the bad key.
    EXPECT_EQ(log.CountContaining("not stored"), 4);

    Prefs reloaded(path);
    EXPECT_EQ(reloaded.GetFloat("volume"), 0.5f);
    EXPECT_FALSE(reloaded.HasKey("speed"));
    EXPECT_FALSE(reloaded.HasKey("name"));
}

TEST(Prefs, BurstsOfChangesAreWrittenAtMostOnceASecond) {
    ScratchDirectory dir;
    const std::string path = dir.File("prefs.json");
    Prefs prefs(path);
    // Opens a new store on each call so that the value comes from the file. A result of -1 would
    // mean the key was never written.
    auto stored = [&] { return Prefs(path).GetFloat("music_Vol", -1.0f); };
    EXPECT_TRUE(prefs.SaveIfDue(0.0));
    EXPECT_FALSE(std::filesystem::exists(path)) << "nothing changed, nothing written";

    // The write at 10.0 holds back 10.3 and 10.9. At 11.0 exactly one second has passed, so 0.4 is
    // written, and 11.5 is held back again. The clock is an argument, so the test never has to
    // wait.
    const struct {
        double now;
        float value;
        float expectedOnDisk;
    } ticks[] = {{10.0, 0.1f, 0.1f}, {10.3, 0.2f, 0.1f}, {10.9, 0.3f, 0.1f}, {11.0, 0.4f, 0.4f}, {11.5, 0.5f, 0.4f}};
    for (const auto& tick : ticks) {
        prefs.SetFloat("music_Vol", tick.value);
        prefs.SaveSoon();
        EXPECT_TRUE(prefs.SaveIfDue(tick.now));
        EXPECT_EQ(stored(), tick.expectedOnDisk) << "at " << tick.now;
    }
    // There is no new SaveSoon call: the request from 11.5 must still be pending and go out now,
    // 1.6 seconds after the last write.
    EXPECT_TRUE(prefs.SaveIfDue(12.6));
    EXPECT_EQ(stored(), 0.5f) << "a pending change is written once the second has passed";
}

TEST(Prefs, MissingFileIsAnEmptyStoreWithoutErrors) {
    ScratchDirectory dir;
    LogCapture log;
    Prefs prefs(dir.File("prefs.json"));
    EXPECT_FALSE(prefs.HasKey("anything"));
    EXPECT_EQ(log.CountContaining("Prefs::"), 0);
    // Opening a store must not create its file; that is left to a save.
    EXPECT_TRUE(dir.FileNames().empty());
}

TEST(Prefs, FailedSaveIsReportedAndKeepsTheOldFile) {
    ScratchDirectory dir;
    const std::string path = dir.File("prefs.json");
    {
        Prefs prefs(path);
        prefs.SetInt("kept", 1);
        ASSERT_TRUE(prefs.Save());
    }
    const std::string before = ReadText(path);
    Prefs prefs(path);
    prefs.SetInt("kept", 2);
    // Moving the folder away leaves the path without a parent, so the save has nowhere to create
    // its file. Unlike removing permissions, this also stops root.
    std::filesystem::rename(dir.path(), dir.path().string() + "-moved");
    EXPECT_FALSE(prefs.Save());
    std::filesystem::rename(dir.path().string() + "-moved", dir.path());
    EXPECT_EQ(ReadText(path), before);
}

struct CorruptCase {
    const char* name;
    const char* content;
};
void PrintTo(const CorruptCase& c, std::ostream* out) { *out << c.name; }

class CorruptPrefsFile : public testing::TestWithParam<CorruptCase> {};

TEST_P(CorruptPrefsFile, IsLoggedKeptAsideAndReplacedByAnEmptyStore) {
    ScratchDirectory dir;
    const std::string path = dir.File("prefs.json");
    WriteText(path, GetParam().content);
    LogCapture log;

    Prefs prefs(path);

    // Several cases define "a" in a wrong form. The whole file is rejected, so no part of it may
    // reach the store.
    EXPECT_FALSE(prefs.HasKey("a"));
    EXPECT_EQ(log.CountContaining("Prefs::Load>> " + path + " is corrupt"), 1);
    const std::vector<std::string> files = dir.FileNames();
    // The index checks below rely on sorted names: "prefs.json" is a prefix of the kept copy's
    // name and so comes first.
    ASSERT_EQ(files.size(), 2u);
    EXPECT_EQ(files[0], "prefs.json");
    EXPECT_THAT(files[1], testing::StartsWith("prefs.json.corrupt-"));
    // The copy must hold the original bytes, so that its content can still be recovered by hand.
    EXPECT_EQ(ReadText(dir.File(files[1])), GetParam().content);

    // The replacement is a valid empty store, so the next start does not keep another copy.
    LogCapture secondStart;
    Prefs reloaded(path);
    EXPECT_EQ(secondStart.CountContaining("corrupt"), 0);
    EXPECT_EQ(dir.FileNames().size(), 2u);
}

// Some cases guard against silent conversion. 4294967296 is 2 to the power of 32 and would become
// 0 if cut to 32 bits, and 1e300 fits a double but lies far above the largest float, about 3.4e38.
// NotJson stops before its closing braces, as an interrupted write could leave it.
INSTANTIATE_TEST_SUITE_P(
    Prefs, CorruptPrefsFile,
    testing::Values(CorruptCase{"Empty", ""},
                    CorruptCase{"NotJson", "{\"a\": {\"type\": \"int\", \"value\": 1"},
                    CorruptCase{"TopLevelArray", "[1, 2]"},
                    CorruptCase{"UntypedValue", "{\"a\": 1}"},
                    CorruptCase{"UnknownType", "{\"a\": {\"type\": \"bool\", \"value\": true}}"},
                    CorruptCase{"IntHoldingFloat", "{\"a\": {\"type\": \"int\", \"value\": 1.5}}"},
                    CorruptCase{"IntOutOfRange", "{\"a\": {\"type\": \"int\", \"value\": 4294967296}}"},
                    CorruptCase{"FloatOutOfRange", "{\"a\": {\"type\": \"float\", \"value\": 1e300}}"},
                    CorruptCase{"TextHoldingNumber", "{\"a\": {\"type\": \"text\", \"value\": 5}}"},
                    CorruptCase{"ExtraField", "{\"a\": {\"type\": \"int\", \"value\": 1, \"x\": 0}}"},
                    CorruptCase{"FloatNull", "{\"a\": {\"type\": \"float\", \"value\": null}}"}),
    [](const testing::TestParamInfo<CorruptCase>& info) { return info.param.name; });

TEST(Prefs, HandWrittenFileInTheDocumentedFormLoads) {
    ScratchDirectory dir;
    const std::string path = dir.File("prefs.json");
    // The float is written as 1, without a decimal point. The type field decides how it loads, not
    // the look of the number.
    WriteText(path, R"({"sfx_Vol": {"type": "float", "value": 1}, "LeftOrRight": {"type": "int", "value": 1},
                        "gamesave": {"type": "text", "value": "{}"}})");
    Prefs prefs(path);
    EXPECT_EQ(prefs.GetFloat("sfx_Vol", -1.0f), 1.0f);
    EXPECT_EQ(prefs.GetInt("LeftOrRight"), 1);
    EXPECT_EQ(prefs.GetString("gamesave"), "{}");
}

TEST(Prefs, InstanceWithoutAStoreUsesOneInMemoryAndWarnsOnce) {
    Prefs::SetInstance(nullptr);
    LogCapture log;
    Prefs::Instance().SetInt("fallbackKey", 5);
    EXPECT_EQ(Prefs::Instance().GetInt("fallbackKey"), 5);
    EXPECT_FALSE(Prefs::HasInstance());
    // At most one, not exactly one: if something earlier in the same process already used the
    // fallback, the warning has been given and the count here is zero.
    EXPECT_LE(log.CountContaining("Prefs::Instance>>"), 1);

    Prefs owned;
    Prefs::SetInstance(&owned);
    EXPECT_TRUE(Prefs::HasInstance());
    // The installed store takes over without inheriting values from the fallback.
    EXPECT_FALSE(Prefs::Instance().HasKey("fallbackKey"));
    // owned is a local variable, so the shared pointer has to be cleared before it goes out of
    // scope, or it would dangle.
    Prefs::SetInstance(nullptr);
}

}  // namespace
}  // namespace Vantoro::Engine
