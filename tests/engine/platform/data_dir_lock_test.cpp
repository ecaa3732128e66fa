/*
 * Checks that a data directory admits one lock holder at a time, that a folder which cannot hold
 * the lock file gives Failed with a message, and that the log file is opened for appending. The
 * lock tests hand Acquire an empty optional, and destroying the lock it puts there is what frees
 * the folder.
 */
#include "engine/platform/data_dir_lock.h"

#include <gtest/gtest.h>

#include "engine/platform/log.h"
#include "support/test_support.h"

namespace Vantoro::Engine {
namespace {

using Testing::ReadText;
using Testing::ScratchDirectory;

// flock locks belong to an open file, so a second Acquire in one process stands for a second copy.
TEST(DataDirLock, ASecondHolderIsRefusedUntilTheFirstLetsGo) {
    ScratchDirectory dir;
    std::optional<DataDirLock> first;
    std::optional<DataDirLock> second;
    std::string error;
    ASSERT_EQ(DataDirLock::Acquire(dir.path(), first, error), DataDirLock::Outcome::Locked) << error;
    EXPECT_EQ(DataDirLock::Acquire(dir.path(), second, error), DataDirLock::Outcome::HeldByAnother);
    EXPECT_FALSE(second.has_value());
    EXPECT_NE(error.find("another copy"), std::string::npos) << error;
    // Destroying the lock object must release the folder, otherwise the retry below would still
    // get HeldByAnother.
    first.reset();
    EXPECT_EQ(DataDirLock::Acquire(dir.path(), second, error), DataDirLock::Outcome::Locked) << error;
}

TEST(DataDirLock, AFolderThatCannotHoldTheLockFileFails) {
    ScratchDirectory dir;
    std::optional<DataDirLock> lock;
    std::string error;
    EXPECT_EQ(DataDirLock::Acquire(dir.File("missing"), lock, error), DataDirLock::Outcome::Failed);
    EXPECT_FALSE(error.empty());
}

TEST(LogFile, ReopeningAppendsSoAnEarlierRunsLinesStay) {
    ScratchDirectory dir;
    const std::string path = dir.File("vantoro.log");
    Log::OpenFile(path);
    Log::Warning("LogFileTest::First", "the first run");
    // The second open of the same path stands for the next run. Truncating here would lose the
    // First line checked below.
    Log::OpenFile(path);
    Log::Warning("LogFileTest::Second", "the second run");
    Log::OpenFile("");
    const std::string text = ReadText(path);
    EXPECT_NE(text.find("LogFileTest::First>> the first run"), std::string::npos) << text;
    EXPECT_NE(text.find("LogFileTest::Second>> the second run"), std::string::npos) << text;
}

}  // namespace
}  // namespace Vantoro::Engine
