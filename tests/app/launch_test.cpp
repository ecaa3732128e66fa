// The game started as a player or a script starts it: what it refuses before the first frame
// (exit code 2 and the reason), what it survives, and what it keeps of the player's data.
#include <climits>
#include <csignal>
#include <filesystem>

#include <sys/resource.h>
#include <unistd.h>

#include <gmock/gmock.h>

#include "support/test_support.h"
#include "engine/platform/data_dir_lock.h"
#include "engine/prefs/prefs.h"
#include "game_process.h"

namespace Vantoro::App {
namespace {

using Engine::Testing::ReadText;
using Engine::Testing::ScratchDirectory;
using Engine::Testing::WriteText;
using Testing::GameLaunch;
using Testing::GameRun;
using Testing::RunGame;
using ::testing::HasSubstr;
namespace fs = std::filesystem;

// RunGame waits until the game ends, so the frame count makes sure that a start which is wrongly
// accepted still comes back.
const std::vector<std::string> SHORT_RUN{"--headless", "--frames", "2"};

std::vector<std::string> ShortRunWith(std::vector<std::string> more) {
    std::vector<std::string> arguments = SHORT_RUN;
    arguments.insert(arguments.end(), more.begin(), more.end());
    return arguments;
}

// The environment of a run whose data directory is the flag's, or one picked from the environment.
GameLaunch InDataDir(const std::string& dataDir, std::vector<std::string> more = {}) {
    GameLaunch launch;
    // `more` is this call's own copy. With {"--read-only"} the game gets --headless --frames 2
    // --data-dir DIR --read-only.
    more.insert(more.begin(), {"--data-dir", dataDir});
    launch.arguments = ShortRunWith(more);
    return launch;
}

// Builds a hook for GameLaunch::inChild. It runs after the fork, so the limit binds the game and
// not the test process, which has files of its own to write.
std::function<void()> FileSizeLimit(rlim_t bytes) {
    return [bytes] {
        // By default SIGXFSZ ends the process. An ignored signal stays ignored across execv, so a
        // write past the limit fails with an error that the game has to handle.
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{bytes, bytes};
        ::setrlimit(RLIMIT_FSIZE, &limit);
    };
}

// One start the game must turn down. `make` prepares what it needs inside the scratch directory
// and returns the launch. It is a plain function pointer, so the lambdas in the table cannot
// capture anything. `reason` is a part of the expected output, not the whole message.
struct RefusedStart {
    const char* name;
    GameLaunch (*make)(const ScratchDirectory& dir);
    const char* reason;
};

// "plain" in these cases is a regular file that the test body writes before it calls `make`.
const RefusedStart REFUSED_STARTS[] = {
    {"data dir flag is a file", [](const ScratchDirectory& dir) { return InDataDir(dir.File("plain")); },
     "is not a usable folder: it is a file"},
    {"VANTORO_DATA_DIR is a file", [](const ScratchDirectory& dir) {
         GameLaunch launch;
         launch.arguments = SHORT_RUN;
         launch.environment = {{"VANTORO_DATA_DIR", dir.File("plain")}};
         return launch;
     }, "is not a usable folder: it is a file"},
    {"XDG_DATA_HOME is a file", [](const ScratchDirectory& dir) {
         GameLaunch launch;
         launch.arguments = SHORT_RUN;
         // The empty optional removes VANTORO_DATA_DIR from the child, so a value set on the
         // machine that runs the tests cannot decide the folder instead of XDG_DATA_HOME.
         launch.environment = {{"VANTORO_DATA_DIR", std::nullopt}, {"XDG_DATA_HOME", dir.File("plain")}};
         return launch;
     }, "Not a directory"},
    {"home is a file", [](const ScratchDirectory& dir) {
         GameLaunch launch;
         launch.arguments = SHORT_RUN;
         // Both other variables are removed so that HOME is the one left to decide.
         launch.environment = {{"VANTORO_DATA_DIR", std::nullopt}, {"XDG_DATA_HOME", std::nullopt},
                               {"HOME", dir.File("plain")}};
         return launch;
     }, "Not a directory"},
    {"data dir name over 255 bytes",
     [](const ScratchDirectory& dir) { return InDataDir(dir.File(std::string(300, 'n'))); }, "File name too long"},
    {"data dir path over PATH_MAX", [](const ScratchDirectory& dir) {
         // Each round adds 201 bytes, and each added name stays under the 255-byte limit, so only
         // the total length is at fault. With a PATH_MAX of 4096 and a 40-byte scratch path, the
         // loop stops after 21 rounds at 40 + 21 * 201 = 4261 bytes.
         std::string path = dir.path().string();
         while (path.size() <= PATH_MAX) path += "/" + std::string(200, 'd');
         return InDataDir(path);
     }, "File name too long"},
    {"data dir is a symlink loop", [](const ScratchDirectory& dir) {
         // The first argument is the target and the second the link, so "a" leads to "b" and "b"
         // back to "a". The first link may be made while its target does not exist yet.
         fs::create_symlink(dir.File("b"), dir.File("a"));
         fs::create_symlink(dir.File("a"), dir.File("b"));
         return InDataDir(dir.File("a"));
     }, "Too many levels of symbolic links"},
    {"disk full", [](const ScratchDirectory& dir) {
         GameLaunch launch = InDataDir(dir.File("data"));
         // One byte per file is too little for even empty preferences, while folders can still be
         // created, so the start gets as far as its first write.
         launch.inChild = FileSizeLimit(1);
         return launch;
     }, "the preferences cannot be written"},
    {"prefs file is a directory", [](const ScratchDirectory& dir) {
         // The path exists but cannot be read as a file, which must not be taken for a first start
         // without preferences.
         fs::create_directories(dir.File("data/prefs.json"));
         return InDataDir(dir.File("data"));
     }, "the preferences cannot be read"},
    {"recording into a missing folder",
     [](const ScratchDirectory& dir) { return InDataDir(dir.File("data"), {"--record-input", dir.File("no/run.input")}); },
     "--record-input cannot write in"},
    {"screenshot into a missing folder",
     [](const ScratchDirectory& dir) { return InDataDir(dir.File("data"), {"--screenshot", dir.File("no/shot.png")}); },
     "--screenshot cannot write in"},
    {"no such scene",
     [](const ScratchDirectory& dir) { return InDataDir(dir.File("data"), {"--scene", "NoSuchScene"}); },
     "--scene NoSuchScene: there is no scene of that name"},
    {"level file that is not a level", [](const ScratchDirectory& dir) {
         // The file exists and can be read, so the refusal has to come from its content.
         WriteText(dir.File("broken.lvl"), "this is no level");
         return InDataDir(dir.File("data"), {"--level", dir.File("broken.lvl")});
     }, "is not a level file the game can read"},
    {"data dir not writable", [](const ScratchDirectory& dir) {
         fs::create_directories(dir.File("data"));
         // Replaces the whole mode: the owner may list and enter the folder but not create
         // anything in it.
         fs::permissions(dir.File("data"), fs::perms::owner_read | fs::perms::owner_exec);
         return InDataDir(dir.File("data"));
     }, "cannot write in"},
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name on a failure,
// where it would otherwise dump the struct's bytes.
void PrintTo(const RefusedStart& start, std::ostream* out) { *out << start.name; }

class RefusedLaunch : public ::testing::TestWithParam<RefusedStart> {};

TEST_P(RefusedLaunch, ExitsWithCodeTwoAndTheReasonBeforeTheFirstFrame) {
    // The case is recognised by its name in the table: renaming it there without changing this
    // line turns the skip off.
    if (std::string(GetParam().name) == "data dir not writable" && ::geteuid() == 0)
        GTEST_SKIP() << "root writes into any folder";
    ScratchDirectory dir;
    // Has to come before `make`, whose launch may use this file as a folder. The last check proves
    // that the refused start did not replace or change it.
    WriteText(dir.File("plain"), "not a folder");
    const GameRun run = RunGame(GetParam().make(dir));
    EXPECT_EQ(run.exitCode, 2) << run.output;
    EXPECT_THAT(run.output, HasSubstr("GameApp::Start>> "));
    EXPECT_THAT(run.output, HasSubstr(GetParam().reason));
    EXPECT_THAT(run.output, ::testing::Not(HasSubstr("stopped after"))) << "no frame was played";
    EXPECT_EQ(ReadText(dir.File("plain")), "not a folder");
}

INSTANTIATE_TEST_SUITE_P(Cases, RefusedLaunch, ::testing::ValuesIn(REFUSED_STARTS), [](const auto& info) {
    // GoogleTest accepts only letters, digits and underscores here, so "home is a file" becomes
    // "home_is_a_file". Two case names that differ only in punctuation would collide.
    std::string name = info.param.name;
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return name;
});

// The first run creates the preferences. After that the test process itself holds the lock in
// place of a running game, so no second process has to be timed.
TEST(Launch, ASecondCopyIsRefusedWhileTheFirstRunsAndMayReadOnly) {
    ScratchDirectory dir;
    ASSERT_EQ(RunGame(InDataDir(dir.path())).exitCode, 0);
    const std::string prefsBefore = ReadText(dir.File("prefs.json"));
    // Declared at test scope so that the lock is held through both launches below.
    std::optional<Engine::DataDirLock> firstCopy;
    std::string error;
    ASSERT_EQ(Engine::DataDirLock::Acquire(dir.path(), firstCopy, error), Engine::DataDirLock::Outcome::Locked);

    const GameRun second = RunGame(InDataDir(dir.path()));
    EXPECT_EQ(second.exitCode, 2);
    EXPECT_THAT(second.output, HasSubstr("the game is already running with the data directory " + dir.path().string()));

    const GameRun reader = RunGame(InDataDir(dir.path(), {"--read-only"}));
    EXPECT_EQ(reader.exitCode, 0) << reader.output;
    EXPECT_EQ(ReadText(dir.File("prefs.json")), prefsBefore) << "a read-only copy writes nothing";
    // The first run left this log behind. A line from the read-only copy in it would show that the
    // copy had written to the folder.
    const std::string log = ReadText(dir.File("vantoro.log"));
    EXPECT_THAT(log, ::testing::Not(HasSubstr("read-only")));
}

TEST(Launch, AReadOnlyRunLeavesADamagedFolderAsItIs) {
    // The damage sits at two depths: the first text is not JSON at all, the second is valid JSON
    // whose "gamesave" entry holds no save.
    const char* damaged[] = {"{broken", R"({"gamesave": {"type": "text", "value": "not a save"}})"};
    for (const char* prefs : damaged) {
        ScratchDirectory dir;
        WriteText(dir.File("prefs.json"), prefs);
        // Made beforehand so that the exact listing below can be checked: a log, a temporary or a
        // copy set aside would show up as an extra name.
        fs::create_directories(dir.File("Data"));
        const GameRun run = RunGame(InDataDir(dir.path(), {"--read-only"}));
        EXPECT_EQ(run.exitCode, 0) << run.output;
        EXPECT_EQ(ReadText(dir.File("prefs.json")), prefs);
        EXPECT_EQ(dir.FileNames(), (std::vector<std::string>{"Data", "prefs.json"})) << prefs;
    }
}

TEST(Launch, TheLogKeepsEveryRunsLines) {
    ScratchDirectory dir;
    ASSERT_EQ(RunGame(InDataDir(dir.path())).exitCode, 0);
    ASSERT_EQ(RunGame(InDataDir(dir.path())).exitCode, 0);
    const std::string log = ReadText(dir.File("vantoro.log"));
    const auto starts = [&] {
        std::size_t count = 0;
        // Each search begins one past the last match, so no match is counted twice. A log emptied
        // at start-up would give 1 instead of 2.
        for (std::size_t at = log.find("GameApp::Start>> Vantoro Trials"); at != std::string::npos;
             at = log.find("GameApp::Start>> Vantoro Trials", at + 1))
            ++count;
        return count;
    }();
    EXPECT_EQ(starts, 2u) << log;
}

TEST(Launch, TemporariesOfAKilledRunAreRemovedAtTheNextStart) {
    ScratchDirectory dir;
    fs::create_directories(dir.File("Data"));
    // The first two names are those of game files followed by ".tmp-" and six characters, one at
    // the top and one under Data. The third only resembles them and belongs to the player, so the
    // clean-up must leave it.
    WriteText(dir.File("prefs.json.tmp-Q2w3E4"), std::string(10000, 'x'));
    WriteText(dir.File("Data/default.lvl.tmp-abcdef"), "x");
    WriteText(dir.File("my notes.tmp-1"), "kept");
    ASSERT_EQ(RunGame(InDataDir(dir.path())).exitCode, 0);
    EXPECT_FALSE(fs::exists(dir.File("prefs.json.tmp-Q2w3E4")));
    EXPECT_FALSE(fs::exists(dir.File("Data/default.lvl.tmp-abcdef")));
    EXPECT_EQ(ReadText(dir.File("my notes.tmp-1")), "kept");
}

TEST(Launch, ALegacySaveThatIsADirectoryIsReportedAndTheGameBoots) {
    ScratchDirectory dir;
    // A new folder has no "gamesave" text, so the loader goes on to the earlier version's file and
    // meets the directory. That is reported but does not stop the start.
    fs::create_directories(dir.File("gamesave.bin"));
    const GameRun run = RunGame(InDataDir(dir.path()));
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_THAT(run.output, HasSubstr("SaveGameLoader::ReadLegacyFile>> '" + dir.File("gamesave.bin") +
                                      "' cannot be read (it is a directory)"));
}

TEST(Launch, AWriteThatFailsWhilePlayingIsShownAndMakesTheExitCodeNonZero) {
    ScratchDirectory dir;
    GameLaunch launch = InDataDir(dir.path());
    // The "disk full" case allows 1 byte and is refused with code 2. This limit lets the game
    // start, so the failure comes during play and must end in code 1.
    launch.inChild = FileSizeLimit(100);  // the first, empty preferences fit; the save does not
    const GameRun run = RunGame(launch);
    EXPECT_EQ(run.exitCode, 1) << run.output;
    EXPECT_THAT(run.output, HasSubstr("SaveFailureNoticeUI::Show>> "));
    EXPECT_THAT(run.output, HasSubstr("write(s) of the player's data failed"));
}

TEST(Launch, AClosedPipeOnStderrDoesNotKillTheGame) {
    ScratchDirectory dir;
    GameLaunch launch = InDataDir(dir.path());
    launch.keepStderr = true;
    // Leaves stderr as the write end of a pipe that nobody reads. Writing to it raises SIGPIPE,
    // which ends a process that has not arranged otherwise.
    launch.inChild = [] {
        int ends[2];
        if (::pipe(ends) != 0) return;
        ::close(ends[0]);
        ::dup2(ends[1], STDERR_FILENO);
    };
    EXPECT_EQ(RunGame(launch).exitCode, 0);
    // Shows that the game got as far as writing its preferences, beyond what the exit code tells.
    EXPECT_TRUE(fs::exists(dir.File("prefs.json")));
}

TEST(Launch, UnknownOrMalformedFlagsPrintTheUsageAndExitTwo) {
    // Covers text, zero, negatives and fractions. The 20-digit numbers do not fit in 64 bits
    // either: the positive one must be reported as too large, the negative one as below 1, and
    // neither may wrap into a valid count.
    const struct {
        std::vector<std::string> arguments;
        const char* problem;
    } cases[] = {
        {{"--bogus"}, "--bogus"},
        {{"--frames", "abc"}, "--frames wants a whole number of frames, 1 or more"},
        {{"--frames", "0"}, "--frames wants a whole number of frames, 1 or more"},
        {{"--frames", "-1"}, "--frames wants a whole number of frames, 1 or more"},
        {{"--frames", "99999999999999999999"}, "--frames wants at most 2147483647 frames"},
        {{"--frames", "-99999999999999999999"}, "--frames wants a whole number of frames, 1 or more"},
        {{"--at-frame", "1.5"}, "--at-frame wants a whole number of frames, 1 or more"},
        {{"--seed", "abc"}, "--seed"},
    };
    for (const auto& c : cases) {
        GameLaunch launch;
        launch.arguments = c.arguments;
        const GameRun run = RunGame(launch);
        EXPECT_EQ(run.exitCode, 2) << c.problem;
        EXPECT_THAT(run.output, HasSubstr(c.problem));
        // This list is kept by hand: a new flag is checked against the usage only once it is added
        // here.
        for (const char* flag : {"--headless", "--frames", "--data-dir", "--read-only", "--level", "--scene", "--input",
                                 "--record-input", "--screenshot", "--at-frame", "--seed"})
            EXPECT_THAT(run.output, HasSubstr(flag)) << c.problem << ": the usage lists every flag";
    }
    // Asking for the usage is not an error, so it ends with 0 where the cases above end with 2.
    GameLaunch help;
    help.arguments = {"--help"};
    const GameRun run = RunGame(help);
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_THAT(run.output, HasSubstr("--record-input"));
}

}  // namespace
}  // namespace Vantoro::App
