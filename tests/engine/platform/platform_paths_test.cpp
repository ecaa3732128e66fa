/*
 * Checks how the data directory is chosen, created and reported, and how the device identifier
 * stored in it behaves. PlatformPaths keeps process-wide state: Configure sets the folder that the
 * path getters and DeviceIdentifier use afterwards, and SetReadOnly decides whether anything may
 * be written there. Tests that turn read-only mode on therefore turn it off again before they end,
 * and tests that depend on a folder configure their own first. Environment variables are shared by
 * the whole process too, so a scope guard puts them back.
 */
#include "engine/platform/platform_paths.h"

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <ostream>

#include "support/test_support.h"

namespace Vantoro::Engine {
namespace {

using Testing::ReadText;
using Testing::ScratchDirectory;
using Testing::WriteText;

// Sets (or unsets) an environment variable and restores it afterwards.
class EnvironmentValue {
public:
    EnvironmentValue(const char* name, std::optional<std::string> value) : name_(name) {
        // Copies the old text, because the pointer from getenv may stop being valid once the
        // variable changes. A variable that was unset leaves previous_ empty, and the destructor
        // then unsets it again instead of leaving an empty value.
        if (const char* old = std::getenv(name)) previous_ = old;
        if (value) ::setenv(name, value->c_str(), 1);
        else ::unsetenv(name);
    }
    ~EnvironmentValue() {
        if (previous_) ::setenv(name_, previous_->c_str(), 1);
        else ::unsetenv(name_);
    }
    // A copy would restore the variable a second time, at a moment nobody expects.
    EnvironmentValue(const EnvironmentValue&) = delete;
    EnvironmentValue& operator=(const EnvironmentValue&) = delete;

private:
    // Not owned, so the name must outlive the object. The string literals used here do.
    const char* name_;
    std::optional<std::string> previous_;
};

struct DataDirCase {
    const char* name;
    bool flag, environment;
    const char* xdg;  // "" unsets XDG_DATA_HOME; "relative" sets a relative value; "absolute" a scratch folder
    const char* expected;  // which folder wins: "flag", "env", "xdg/vantoro" or "home/.local/share/vantoro"
};
void PrintTo(const DataDirCase& c, std::ostream* out) { *out << c.name; }

class DataDirChoice : public testing::TestWithParam<DataDirCase> {};

TEST_P(DataDirChoice, PicksTheRightFolderAndCreatesIt) {
    const DataDirCase& c = GetParam();
    ScratchDirectory root;
    // The scratch folder is known only at run time, so the table holds a word that becomes a path
    // here.
    const std::string xdgValue = std::string(c.xdg) == "absolute" ? root.File("xdg")
                                 : std::string(c.xdg) == "relative" ? "relative/xdg" : "";
    // Each case sets or clears all three variables, so the environment of whoever runs the tests
    // cannot decide the result. HOME points into the scratch folder, which keeps the fallback away
    // from the real home directory.
    EnvironmentValue data("VANTORO_DATA_DIR", c.environment ? std::optional(root.File("env")) : std::nullopt);
    EnvironmentValue xdg("XDG_DATA_HOME", xdgValue.empty() ? std::nullopt : std::optional(xdgValue));
    EnvironmentValue home("HOME", root.File("home"));

    // Has to follow the three guards, because the choice depends on the variables they set. An
    // empty argument stands for no flag.
    PlatformPaths::Configure(c.flag ? root.File("flag") : std::string());

    const std::string expected = root.File(c.expected);
    EXPECT_EQ(PlatformPaths::persistentDataPath(), expected);
    EXPECT_EQ(PlatformPaths::documentsDirectory(), expected);
    EXPECT_EQ(PlatformPaths::applicationDataPath(), expected + "/Data");
    EXPECT_EQ(PlatformPaths::prefsFile(), expected + "/prefs.json");
    EXPECT_EQ(PlatformPaths::logFile(), expected + "/vantoro.log");
    // Configure has to create missing parents as well: in the fallback case nothing below the
    // scratch home exists beforehand.
    EXPECT_TRUE(std::filesystem::is_directory(expected + "/Data"));
}

INSTANTIATE_TEST_SUITE_P(
    Paths, DataDirChoice,
    testing::Values(DataDirCase{"FlagBeatsEnvironment", true, true, "absolute", "flag"},
                    DataDirCase{"EnvironmentBeatsXdg", false, true, "absolute", "env"},
                    DataDirCase{"XdgDataHome", false, false, "absolute", "xdg/vantoro"},
                    DataDirCase{"RelativeXdgIsIgnored", false, false, "relative", "home/.local/share/vantoro"},
                    DataDirCase{"HomeFallback", false, false, "", "home/.local/share/vantoro"}),
    [](const testing::TestParamInfo<DataDirCase>& info) { return info.param.name; });

TEST(PlatformPaths, AnUnusableDataDirectoryIsReportedWithItsReason) {
    const struct {
        const char* name;
        const char* folder;   // under the scratch folder
        bool readOnly;
        const char* reason;   // part of the message
    } cases[] = {
        {"a file", "plain", false, "it is a file"},
        {"a folder under a file", "plain/data", false, "Not a directory"},
        {"a name over 255 bytes", nullptr, false, "File name too long"},
        {"missing, read-only", "absent", true, "does not exist"},
    };
    for (const auto& c : cases) {
        ScratchDirectory root;
        // This is the obstacle in the first two cases. It is read back in all of them to show that
        // a failed Configure leaves it untouched.
        WriteText(root.File("plain"), "x");
        // A null folder selects a name of 300 characters, more than the 255 bytes common Linux
        // file systems allow for one name.
        const std::string folder = c.folder ? root.File(c.folder) : root.File(std::string(300, 'n'));
        PlatformPaths::SetReadOnly(c.readOnly);
        std::string error;
        EXPECT_FALSE(PlatformPaths::Configure(folder, &error)) << c.name;
        // The flag is process-wide. Left on, it would carry over into the next case and the tests
        // after it.
        PlatformPaths::SetReadOnly(false);
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.name << ": " << error;
        EXPECT_EQ(ReadText(root.File("plain")), "x") << c.name;
    }
}

TEST(PlatformPaths, AReadOnlyRunWritesNothingIntoTheDataDirectory) {
    ScratchDirectory root;
    PlatformPaths::SetReadOnly(true);
    std::string error;
    const bool configured = PlatformPaths::Configure(root.path().string(), &error);
    // A read-only run still gets a full identifier although it cannot be stored. The empty folder
    // checked below shows that neither device_id nor Data was created.
    const std::string id = DeviceIdentifier();
    PlatformPaths::SetReadOnly(false);
    EXPECT_TRUE(configured) << error;
    EXPECT_EQ(id.size(), 32u);
    EXPECT_TRUE(root.FileNames().empty());
}

TEST(PlatformPaths, RelativeFlagBecomesAbsolute) {
    ScratchDirectory root;
    const auto previous = std::filesystem::current_path();
    std::filesystem::current_path(root.path());
    PlatformPaths::Configure("relative/data/");
    // Going back before the check proves that the path was made absolute inside Configure. If it
    // were resolved only when read, it would now start at the wrong folder.
    std::filesystem::current_path(previous);
    // The trailing slash is dropped as well: "relative/data/" ends up as the scratch path followed
    // by "relative/data".
    EXPECT_EQ(PlatformPaths::persistentDataPath(), root.File("relative/data"));
}

TEST(DeviceIdentifier, StablePerDataDirectory) {
    ScratchDirectory root;
    PlatformPaths::Configure(root.File("first"));
    const std::string first = DeviceIdentifier();
    EXPECT_EQ(first.size(), 32u);
    EXPECT_EQ(DeviceIdentifier(), first);

    // An identifier remembered without regard to its folder would be returned again here and fail
    // the comparison.
    PlatformPaths::Configure(root.File("second"));
    const std::string second = DeviceIdentifier();
    EXPECT_NE(second, first);

    // Returning to the first folder must bring back the stored identifier and not make a third
    // one.
    PlatformPaths::Configure(root.File("first"));
    EXPECT_EQ(DeviceIdentifier(), first);
    EXPECT_EQ(ReadText(root.File("first/device_id")), first + "\n");
}

TEST(DeviceIdentifier, DamagedFileIsKeptAsideAndReplaced) {
    ScratchDirectory root;
    PlatformPaths::Configure(root.File("data"));
    WriteText(root.File("data/device_id"), "not an id");
    Testing::LogCapture log;
    const std::string id = DeviceIdentifier();
    EXPECT_EQ(id.size(), 32u);
    EXPECT_EQ(ReadText(root.File("data/device_id")), id + "\n");
    EXPECT_EQ(log.CountContaining("PlatformPaths::DeviceIdentifier>>"), 1);
    int keptAside = 0;
    // rfind with start position 0 matches a prefix only, and the comparison adds 0 or 1 to the
    // count.
    for (const auto& entry : std::filesystem::directory_iterator(root.File("data")))
        keptAside += entry.path().filename().string().rfind("device_id.corrupt-", 0) == 0;
    EXPECT_EQ(keptAside, 1);
}

TEST(DeviceIdentifier, AnUnreadableFileGivesAnIdentifierForThisRunAndIsLeftAlone) {
    ScratchDirectory root;
    PlatformPaths::Configure(root.File("data"));
    // A directory where the file belongs makes the read itself fail, which differs from damaged
    // content: it must be neither moved aside nor replaced. The inner folder shows that what it
    // holds survives too.
    std::filesystem::create_directories(root.File("data/device_id/inside"));
    Testing::LogCapture log;
    EXPECT_EQ(DeviceIdentifier().size(), 32u);
    EXPECT_EQ(log.CountContaining("PlatformPaths::DeviceIdentifier>> cannot read " + root.File("data/device_id") +
                                  ": it is a directory"),
              1);
    EXPECT_TRUE(std::filesystem::is_directory(root.File("data/device_id/inside")));
}

TEST(ApplicationVersion, IsTheProjectVersion) {
    EXPECT_EQ(ApplicationVersion(), VANTORO_EXPECTED_VERSION);
}

}  // namespace
}  // namespace Vantoro::Engine
