/*
 * Exercises atomic file replacement and the copying aside of files, on real files in a scratch
 * directory that each test creates for itself. The central rule is all or nothing: after a write
 * the path holds either the complete new content or the old one, and no temporary file remains.
 * FileSizeLimit forces a write to fail partway through.
 */
#include "engine/platform/atomic_file.h"

#include <csignal>
#include <filesystem>

#include <sys/resource.h>

#include <gmock/gmock.h>

#include "test_support.h"

namespace Vantoro::Engine {
namespace {

using Testing::LogCapture;
using Testing::ReadText;
using Testing::ScratchDirectory;
using Testing::WriteText;

// Simulates a full disk: writes beyond `bytes` fail with EFBIG while the object lives.
class FileSizeLimit {
public:
    // The signal is ignored before the limit is lowered, because SIGXFSZ ends the process by
    // default; ignored, the write returns an error instead. Only the soft limit changes, so an
    // ordinary process can raise it again afterwards.
    explicit FileSizeLimit(rlim_t bytes) {
        previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &previous_);
        rlimit limited = previous_;
        limited.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limited);
    }
    // Undone in reverse order, so that the default signal action is not back while the low limit
    // still applies.
    ~FileSizeLimit() {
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
    // The whole directory listing is compared, so a leftover temporary file under whatever name
    // fails the test.
    EXPECT_EQ(dir.FileNames(), std::vector<std::string>{"save.json"});
}

TEST(AtomicFile, WritesBinaryBytes) {
    ScratchDirectory dir;
    // Zero bytes at both ends would be lost to C string handling, and 10 and 13 to newline
    // translation.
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
        // The limit applies to the whole process, so it is held just for this one call; 4096 bytes
        // against a limit of 16 cannot fit.
        FileSizeLimit diskFull(16);
        written = WriteFileAtomically(path, std::string(4096, 'x'));
    }
    EXPECT_FALSE(written);
    EXPECT_EQ(ReadText(path), "previous");
    EXPECT_EQ(dir.FileNames(), std::vector<std::string>{"prefs.json"});
    EXPECT_EQ(log.CountContaining("AtomicFile::Write>> " + path), 1);
}

TEST(AtomicFile, DirectoryInTheWayIsReportedAndLeftAlone) {
    ScratchDirectory dir;
    const std::string path = dir.File("blocked");
    std::filesystem::create_directory(path);
    // A file inside keeps the directory from being empty, so it would show if the directory had
    // been removed or replaced.
    WriteText(dir.File("blocked/inside"), "kept");
    EXPECT_FALSE(WriteFileAtomically(path, std::string_view("data")));
    EXPECT_EQ(ReadText(dir.File("blocked/inside")), "kept");
    EXPECT_EQ(dir.FileNames(), std::vector<std::string>{"blocked"});
}

TEST(AtomicFile, MissingFolderIsReported) {
    ScratchDirectory dir;
    EXPECT_FALSE(WriteFileAtomically(dir.File("no/such/folder.txt"), std::string_view("data")));
}

TEST(AtomicFile, ReplacedFileKeepsItsPermissions) {
    ScratchDirectory dir;
    const std::string path = dir.File("shared.txt");
    WriteText(path, "old");
    namespace fs = std::filesystem;
    // Mode 0644. A new file moved over the old path brings its own mode, so the old one has to be
    // carried over.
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
    // The name ends in a stamp of eight and six digits. When that name is already taken, "-1" is
    // appended so that the earlier copy is not overwritten.
    EXPECT_EQ(second, first + "-1");
    EXPECT_EQ(ReadText(first), "{broken");
    EXPECT_EQ(ReadText(second), "{broken");
    EXPECT_EQ(ReadText(path), "{broken");
}

TEST(KeepAside, MissingFileGivesEmptyPath) {
    ScratchDirectory dir;
    // An empty path tells the caller that nothing was kept, and no stray file may appear.
    EXPECT_EQ(KeepAside(dir.File("absent.json")), "");
    EXPECT_TRUE(dir.FileNames().empty());
}

}  // namespace
}  // namespace Vantoro::Engine
