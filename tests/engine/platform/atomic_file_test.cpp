/*
 * Tests file replacement, backup copies and the clean-up of temporaries on real scratch
 * directories, then reads back contents, names and permission bits. Listing the directory after a
 * call is what shows that no temporary was left behind. Two guard classes change settings of the
 * whole process, the file size limit and the umask, and restore them in their destructors. They
 * live in inner blocks so that the checks afterwards run under the normal settings.
 */
#include "engine/platform/atomic_file.h"

#include <csignal>
#include <filesystem>

#include <sys/resource.h>
#include <sys/stat.h>

#include <gmock/gmock.h>

#include "support/test_support.h"

namespace Vantoro::Engine {
namespace {

using Testing::LogCapture;
using Testing::ReadText;
using Testing::ScratchDirectory;
using Testing::WriteText;

// Simulates a full disk: writes beyond `bytes` fail with EFBIG while the object lives.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        // The default action of SIGXFSZ ends the process. It has to be ignored before the limit
        // drops, so that the write returns an error instead.
        previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &previous_);
        rlimit limited = previous_;
        // Only the soft limit is lowered. A process without privileges can raise it again up to
        // the hard limit, but could not raise a lowered hard limit.
        limited.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limited);
    }
    ~FileSizeLimit() {
        // Undone in reverse order, so the low limit is never in force with the old signal
        // handling.
        setrlimit(RLIMIT_FSIZE, &previous_);
        std::signal(SIGXFSZ, previousHandler_);
    }

private:
    rlimit previous_{};
    void (*previousHandler_)(int) = nullptr;
};

TEST(AtomicFile, ReplacesContentAndLeavesNoTemporaryFile) {
    ScratchDirectory dir;
    const std::string path = dir.File("save.json");
    WriteText(path, "old");
    ASSERT_TRUE(WriteFileAtomically(path, std::string_view("new content")));
    EXPECT_EQ(ReadText(path), "new content");
    EXPECT_EQ(dir.FileNames(), std::vector<std::string>{"save.json"});
}

TEST(AtomicFile, WritesBinaryBytes) {
    ScratchDirectory dir;
    // Zero bytes would cut short anything treated as a C string, and 10 and 13 would show any
    // line-ending translation.
    const std::vector<std::uint8_t> bytes{0, 255, 10, 13, 0};
    ASSERT_TRUE(WriteFileAtomically(dir.File("level.lvl"), bytes));
    const std::string stored = ReadText(dir.File("level.lvl"));
    EXPECT_EQ(std::vector<std::uint8_t>(stored.begin(), stored.end()), bytes);
}

TEST(AtomicFile, FailedWriteKeepsTheOldFile) {
    ScratchDirectory dir;
    const std::string path = dir.File("prefs.json");
    WriteText(path, "previous");
    LogCapture log;
    bool written = true;
    {
        // The old file is written before the limit applies. The new content of 4096 bytes is far
        // over 16, so the write cannot finish.
        FileSizeLimit diskFull(16);
        written = WriteFileAtomically(path, std::string(4096, 'x'));
    }
    EXPECT_FALSE(written);
    EXPECT_EQ(ReadText(path), "previous");
    EXPECT_EQ(dir.FileNames(), std::vector<std::string>{"prefs.json"});
    // The failure is logged exactly once, with the target's path and not the name of a temporary.
    EXPECT_EQ(log.CountContaining("AtomicFile::Write>> " + path), 1);
}

TEST(AtomicFile, DirectoryInTheWayIsReportedAndLeftAlone) {
    ScratchDirectory dir;
    const std::string path = dir.File("blocked");
    std::filesystem::create_directory(path);
    // A file inside makes the directory non-empty, so the test also shows that its content
    // survives.
    WriteText(dir.File("blocked/inside"), "kept");
    EXPECT_FALSE(WriteFileAtomically(path, std::string_view("data")));
    EXPECT_EQ(ReadText(dir.File("blocked/inside")), "kept");
    EXPECT_EQ(dir.FileNames(), std::vector<std::string>{"blocked"});
}

TEST(AtomicFile, MissingFolderIsReported) {
    ScratchDirectory dir;
    // Missing folders are not created on the way; the write just fails.
    EXPECT_FALSE(WriteFileAtomically(dir.File("no/such/folder.txt"), std::string_view("data")));
}

TEST(AtomicFile, ReplacedFileKeepsItsPermissions) {
    ScratchDirectory dir;
    const std::string path = dir.File("shared.txt");
    WriteText(path, "old");
    namespace fs = std::filesystem;
    // The mode is set outright as 0644, so the result does not depend on the umask in force when
    // the file was made.
    fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::others_read);
    ASSERT_TRUE(WriteFileAtomically(path, std::string_view("new")));
    EXPECT_EQ(fs::status(path).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::others_read);
}

TEST(KeepAside, CopiesTheFileUnderAFreshNameEachTime) {
    ScratchDirectory dir;
    const std::string path = dir.File("prefs.json");
    WriteText(path, "{broken");
    const std::string first = KeepAside(path);
    const std::string second = KeepAside(path);
    ASSERT_FALSE(first.empty());
    ASSERT_FALSE(second.empty());
    EXPECT_NE(first, second);
    EXPECT_THAT(first, testing::MatchesRegex(".*/prefs\\.json\\.corrupt-[0-9]{8}-[0-9]{6}"));
    // Within the same second the second copy takes a number; past a second boundary, a new stamp.
    EXPECT_THAT(second, testing::MatchesRegex(".*/prefs\\.json\\.corrupt-[0-9]{8}-[0-9]{6}(-1)?"));
    // Two extra characters mean the second name got a "-1", and then its time stamp must equal the
    // first one.
    if (second.size() == first.size() + 2) {
        EXPECT_EQ(second, first + "-1");
    }
    EXPECT_EQ(ReadText(first), "{broken");
    EXPECT_EQ(ReadText(second), "{broken");
    // The original stays in place: it is copied, not moved.
    EXPECT_EQ(ReadText(path), "{broken");
}

TEST(KeepAside, ADirectoryIsReportedNotCopied) {
    ScratchDirectory dir;
    std::filesystem::create_directory(dir.File("prefs.json"));
    LogCapture log;
    // An empty path is how failure is reported, so callers must check for it before using the
    // result.
    EXPECT_EQ(KeepAside(dir.File("prefs.json")), "");
    EXPECT_EQ(log.CountContaining("AtomicFile::KeepAside>> cannot read " + dir.File("prefs.json") + ": it is a directory"), 1);
    EXPECT_EQ(dir.FileNames(), std::vector<std::string>{"prefs.json"});
}

TEST(KeepAside, MissingFileGivesEmptyPath) {
    ScratchDirectory dir;
    EXPECT_EQ(KeepAside(dir.File("absent.json")), "");
    EXPECT_TRUE(dir.FileNames().empty());
}

// Sets the process umask for the object's life.
class Umask {
public:
    // umask returns the mask it replaces, so one call both sets the new value and saves the old.
    explicit Umask(mode_t mask) : previous_(::umask(mask)) {}
    ~Umask() { ::umask(previous_); }

private:
    mode_t previous_;
};

TEST(AtomicFile, NewFilesGetTheModeTheUmaskAllows) {
    const struct {
        mode_t umask;
        // The mode is 0666 without the bits in the mask: 0666 without 022 is 0644, and without 077
        // it is 0600.
        mode_t mode;
    } cases[] = {{022, 0644}, {002, 0664}, {077, 0600}, {0, 0666}};
    for (const auto& c : cases) {
        // A new directory per case makes each write create its file; a replaced file would keep
        // its earlier mode.
        ScratchDirectory dir;
        {
            Umask mask(c.umask);
            ASSERT_TRUE(WriteFileAtomically(dir.File("default.lvl"), std::string_view("level")));
        }
        struct stat info {};
        ASSERT_EQ(::stat(dir.File("default.lvl").c_str(), &info), 0);
        // The mask 07777 also covers the set-user, set-group and sticky bits, which must be clear.
        EXPECT_EQ(info.st_mode & 07777, c.mode) << "umask " << std::oct << c.umask;
    }
}

TEST(AtomicFile, TemporariesOfAnInterruptedWriteAreRemovedAndNothingElse) {
    ScratchDirectory dir;
    const std::vector<std::string> stale{"prefs.json.tmp-Ab3dE9", "default.lvl.tmp-000000", ".write-check.tmp-zzzzzz"};
    // Near misses of the pattern, which is ".tmp-" and six letters or digits at the very end: too
    // short, followed by another extension, five characters, and a dash among the six.
    const std::vector<std::string> kept{"prefs.json", "notes.tmp-abc", "prefs.json.tmp-Ab3dE9.bak", "my.tmp-level",
                                        "prefs.json.tmp-Ab-dE9"};
    for (const auto& name : stale) WriteText(dir.File(name), std::string(1000, 'x'));
    for (const auto& name : kept) WriteText(dir.File(name), "mine");
    // The name matches but it is a directory, so it must stay and not be counted.
    std::filesystem::create_directory(dir.File("folder.tmp-AAAAAA"));

    EXPECT_EQ(RemoveStaleTemporaries(dir.path().string()), static_cast<int>(stale.size()));
    std::vector<std::string> expected = kept;
    expected.push_back("folder.tmp-AAAAAA");
    // Sorted to match the order in which FileNames lists the directory.
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(dir.FileNames(), expected);
}

TEST(AtomicFile, WritesOnlyLeaveTheTargetSoTheTemporaryPatternMatchesWhatWasLeft) {
    ScratchDirectory dir;
    ASSERT_TRUE(WriteFileAtomically(dir.File("a.json"), std::string_view("1")));
    EXPECT_FALSE(IsAtomicTemporaryName("a.json"));
    // Judged by the name alone; no such file exists here.
    EXPECT_TRUE(IsAtomicTemporaryName("a.json.tmp-q1W2e3"));
    std::string error;
    EXPECT_TRUE(CanCreateFilesIn(dir.path().string(), error)) << error;
    EXPECT_EQ(dir.FileNames(), std::vector<std::string>{"a.json"}) << "the write check leaves nothing";
    EXPECT_FALSE(CanCreateFilesIn(dir.File("missing"), error));
    EXPECT_FALSE(error.empty());
}

}  // namespace
}  // namespace Vantoro::Engine
