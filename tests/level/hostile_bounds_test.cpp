// Files made to cost the reader far more than their size: each loads or is refused cleanly in a
// child process whose address space is capped at the reader's stated bound over what the process
// already had, so an unbounded allocation fails the test instead of the machine.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <functional>

#include "hostile_files.h"
#include "level/binary_saver.h"
#include "level/level_format_error.h"
#include "level/lzf/lzf_block.h"
#include "level/nrbf/nrbf_error.h"
#include "level/nrbf/nrbf_reader.h"

namespace Vantoro::Level {
namespace {

using Testing::HostileFiles;

// The bound docs/level_files.md states for a file of S bytes.
constexpr std::size_t BOUND_PER_FILE_BYTE = 600;
// The fixed part leaves room for small files: a file of 1,000 bytes may add 64 MiB plus 600,000
// bytes.
constexpr std::size_t BOUND_FIXED = 64u << 20;

// These values are the child's exit codes, all below 128, so they cannot be mistaken for a death
// by signal, which LoadUnderCap reports as 128 plus the signal number.
enum Outcome { LOADED = 0, REFUSED = 3, OTHER_ERROR = 4 };

#if defined(__SANITIZE_ADDRESS__)
constexpr bool ADDRESS_SPACE_CAPPABLE = false;  // the sanitizer's shadow memory is address space too
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
// Clang reports the sanitizer through __has_feature. The check sits in an inner #if because a
// compiler without that macro could not parse the call.
constexpr bool ADDRESS_SPACE_CAPPABLE = false;
#else
constexpr bool ADDRESS_SPACE_CAPPABLE = true;
#endif
#else
constexpr bool ADDRESS_SPACE_CAPPABLE = true;
#endif

// The first field of statm is the process's total virtual size in pages, so 5,000 pages of 4,096
// bytes give 20,480,000 bytes.
std::size_t AddressSpaceInUse() {
    std::ifstream statm("/proc/self/statm");
    std::size_t pages = 0;
    statm >> pages;
    return pages * static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
}

// Loads the file in a child under the cap; the child's exit code is its Outcome.
int LoadUnderCap(const std::vector<std::uint8_t>& file, const std::function<bool(const LevelClass&)>& isWhole) {
    // A child is needed because the lowered limit sticks to its process, and the parent has more
    // tests to run. It inherits the file through fork and leaves through _exit, which skips the
    // exit handlers and buffered output copied from the parent.
    const pid_t child = ::fork();
    if (child == 0) {
        if (ADDRESS_SPACE_CAPPABLE) {
            // RLIMIT_AS counts the whole address space, so what the child inherited is added to
            // the bound.
            const rlim_t cap = AddressSpaceInUse() + BOUND_FIXED + BOUND_PER_FILE_BYTE * file.size();
            const rlimit limit{cap, cap};
            ::setrlimit(RLIMIT_AS, &limit);
        }
        int outcome = OTHER_ERROR;
        try {
            // A load with the wrong content counts as OTHER_ERROR, as does a std::bad_alloc that
            // escapes after hitting the cap; only LevelFormatError is a refusal.
            outcome = isWhole(BinarySaver::FromFileBytes(file)) ? LOADED : OTHER_ERROR;
        } catch (const LevelFormatError&) {
            outcome = REFUSED;
        } catch (...) {
            outcome = OTHER_ERROR;
        }
        ::_exit(outcome);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

struct HostileShape {
    const char* name;
    // A function, so the file is built when its test runs and not when the cases are registered.
    std::function<std::vector<std::uint8_t>()> make;
    Outcome expected;
};

void PrintTo(const HostileShape& shape, std::ostream* out) { *out << shape.name; }

class HostileShapes : public testing::TestWithParam<HostileShape> {};

TEST_P(HostileShapes, LoadOrAreRefusedWithinTheMemoryBound) {
    // Built in the parent before the fork, so the builder's own work is not under the cap.
    const auto file = GetParam().make();
    const auto isWhole = [](const LevelClass& level) {
        return level.levelObjects.size() == 1 && level.levelObjects[0].data->size() == 100000 &&
               level.levelObjects[0].data->Get<std::int32_t>("key99999") == 99999;
    };
    EXPECT_EQ(LoadUnderCap(file, isWhole), GetParam().expected) << file.size() << " bytes";
}

// Only the key table must load. The null runs declare 20,000 * 100,000 = 2 billion slots, and the
// 200,000-member class has 41 instances, or 8.2 million slots.
INSTANTIATE_TEST_SUITE_P(
    Files, HostileShapes,
    testing::Values(HostileShape{"TableOf100000Keys", [] { return HostileFiles::ManyKeyTable(100000); }, LOADED},
                    HostileShape{"NullRunAmplifier", [] { return HostileFiles::NullRunAmplifier(20000); }, REFUSED},
                    HostileShape{"MemberCountAmplifier", [] { return HostileFiles::MemberCountAmplifier(200000, 40); }, REFUSED},
                    HostileShape{"ObjectFlood", [] { return HostileFiles::ObjectFlood(2000000); }, REFUSED},
                    HostileShape{"LzfBomb", [] { return HostileFiles::LzfBomb(64u << 20); }, REFUSED}),
    [](const testing::TestParamInfo<HostileShape>& info) { return std::string(info.param.name); });

// Matching the text shows which bound refused the file: the null runs get past decompression and
// fail on slots, while the other two fail on expansion.
TEST(HostileShapes, TheRefusalsSayWhatWasTooMuch) {
    const std::pair<std::vector<std::uint8_t>, const char*> cases[] = {
        {HostileFiles::NullRunAmplifier(2000), "exceeds what this stream can hold"},
        {HostileFiles::MemberCountAmplifier(200000, 1), "expands to more than"},
        {HostileFiles::LzfBomb(8u << 20), "expands to more than"}};
    for (const auto& [file, message] : cases) {
        try {
            BinarySaver::FromFileBytes(file);
            ADD_FAILURE() << "accepted: " << message;
        } catch (const LevelFormatError& error) {
            EXPECT_NE(std::string(error.what()).find(message), std::string::npos) << error.what();
        }
    }
}

TEST(HostileShapes, DeclaredMembersAndObjectsAreBudgetedLikeArraySlots) {
    // Streams within the decompression cap still meet the slot budget of their block.
    const auto classOfManyMembers = LzfBlock::Decompress(BinarySaver::UnwrapOuter(HostileFiles::MemberCountAmplifier(20000, 0)));
    // Here the class definition of 100 members fits the budget, and the refusal falls on an object
    // of it.
    const auto manyObjects = LzfBlock::Decompress(BinarySaver::UnwrapOuter(HostileFiles::MemberCountAmplifier(100, 400)));
    const auto flood = LzfBlock::Decompress(BinarySaver::UnwrapOuter(HostileFiles::ObjectFlood(20000)));
    const std::pair<const std::vector<std::uint8_t>*, const char*> cases[] = {
        {&classOfManyMembers, "class of 20000 slots exceeds"},
        {&manyObjects, "object of 100 slots exceeds"},
        {&flood, "more objects than this stream can hold"}};
    for (const auto& [payload, message] : cases) {
        Nrbf::ReadLimits limits;
        // Calling the reader directly on the unpacked block allows a budget of 4,000 bytes, small
        // enough for each of these streams to exceed.
        limits.budgetBytes = 4000;
        try {
            Nrbf::NrbfReader::Read(*payload, limits);
            ADD_FAILURE() << "accepted: " << message;
        } catch (const Nrbf::NrbfError& error) {
            EXPECT_NE(std::string(error.what()).find(message), std::string::npos) << error.what();
        }
    }
}

}  // namespace
}  // namespace Vantoro::Level
