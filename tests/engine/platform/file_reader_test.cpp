/*
 * Runs one table of broken paths through FileReader and Prefs and expects Unreadable with a
 * reason, not an exception or Missing. Each case builds its path inside a fresh scratch directory,
 * and the parameterised suite runs two tests on it: one for Read and Examine, one for a Prefs
 * store opened there. A separate test covers the plain outcomes, a whole read and a missing file.
 */
#include "engine/platform/file_reader.h"

#include <climits>
#include <filesystem>

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "engine/prefs/prefs.h"
#include "support/test_support.h"

namespace Vantoro::Engine {
namespace {

using Testing::ScratchDirectory;
using Testing::WriteText;
namespace fs = std::filesystem;

// Paths that exist in some broken way: each must be reported, never thrown, and never taken for
// a missing file (which would let the caller write over it).
struct BadPath {
    const char* name;
    // Sets up the broken state and returns the path to try. Lambdas without captures convert to
    // this plain function pointer, so a case cannot carry state of its own.
    std::string (*make)(const ScratchDirectory& dir);
    bool needsUnprivileged;  // permissions do not stop root
};

const BadPath BAD_PATHS[] = {
    {"a directory", [](const ScratchDirectory& dir) {
         fs::create_directory(dir.File("prefs.json"));
         return dir.File("prefs.json");
     }, false},
    {"a name over 255 bytes", [](const ScratchDirectory& dir) { return dir.File(std::string(300, 'n')); }, false},
    {"a path over PATH_MAX", [](const ScratchDirectory& dir) {
         // Each round adds 201 characters. With the Linux PATH_MAX of 4096 the loop ends between
         // 4097 and 4297 characters, and nothing is created on disk.
         std::string path = dir.path().string();
         while (path.size() <= PATH_MAX) path += "/" + std::string(200, 'd');
         return path + "/prefs.json";
     }, false},
    {"a symlink loop", [](const ScratchDirectory& dir) {
         // A link may be made before its target exists, so the two can point at each other.
         // Resolving either one never reaches a file.
         fs::create_symlink(dir.File("b"), dir.File("a"));
         fs::create_symlink(dir.File("a"), dir.File("b"));
         return dir.File("a");
     }, false},
    {"a file used as a folder", [](const ScratchDirectory& dir) {
         WriteText(dir.File("plain"), "x");
         return dir.File("plain/prefs.json");
     }, false},
    {"a parent that cannot be searched", [](const ScratchDirectory& dir) {
         fs::create_directory(dir.File("locked"));
         // The file has to be written before the mode is cleared, since afterwards its parent
         // cannot be entered.
         WriteText(dir.File("locked/prefs.json"), "{}");
         ::chmod(dir.File("locked").c_str(), 0);
         return dir.File("locked/prefs.json");
     }, true},
};

void PrintTo(const BadPath& path, std::ostream* out) { *out << path.name; }

class BrokenPath : public testing::TestWithParam<BadPath> {};

TEST_P(BrokenPath, IsUnreadableWithAReasonForTheReaderAndTheExamination) {
    if (GetParam().needsUnprivileged && ::geteuid() == 0) GTEST_SKIP() << "root searches any folder";
    ScratchDirectory dir;
    const std::string path = GetParam().make(dir);
    for (const FileReader::Result& result : {FileReader::Read(path), FileReader::Examine(path)}) {
        EXPECT_EQ(result.status, FileReader::Status::Unreadable);
        EXPECT_FALSE(result.error.empty());
    }
}

TEST_P(BrokenPath, PreferencesThereStartEmptyAndAreNeverWrittenOver) {
    if (GetParam().needsUnprivileged && ::geteuid() == 0) GTEST_SKIP() << "root searches any folder";
    ScratchDirectory dir;
    const std::string path = GetParam().make(dir);
    Prefs prefs(path);
    EXPECT_FALSE(prefs.loadError().empty());
    EXPECT_TRUE(prefs.readOnly());
    // Gives Save something it could write. A read-only store still reports success, but the path
    // must stay as it was.
    prefs.SetInt("cash", 1);
    EXPECT_TRUE(prefs.Save());
    EXPECT_EQ(FileReader::Read(path).status, FileReader::Status::Unreadable) << "left as it was";
}

INSTANTIATE_TEST_SUITE_P(Cases, BrokenPath, testing::ValuesIn(BAD_PATHS), [](const auto& info) {
    std::string name = info.param.name;
    // GoogleTest names may hold only letters, digits and underscores, so "a symlink loop" becomes
    // "a_symlink_loop".
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return name;
});

TEST(FileReader, ReadsAFileWholeAndTellsAMissingOneApart) {
    ScratchDirectory dir;
    // A reader that stopped after one small buffer would return a shorter string and fail the
    // comparison.
    const std::string content(200000, 'z');
    WriteText(dir.File("big"), content);
    const FileReader::Result read = FileReader::Read(dir.File("big"));
    ASSERT_TRUE(read.ok());
    EXPECT_EQ(read.bytes, content);
    EXPECT_TRUE(FileReader::Examine(dir.File("big")).ok());
    EXPECT_EQ(FileReader::Read(dir.File("absent")).status, FileReader::Status::Missing);
    EXPECT_EQ(FileReader::Examine(dir.File("absent")).status, FileReader::Status::Missing);
}

}  // namespace
}  // namespace Vantoro::Engine
