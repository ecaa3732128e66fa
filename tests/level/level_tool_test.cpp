// The level tool as a level author meets it: every mistake on the command line prints the one
// usage text and exits 2, --help exits 0, and what it prints about a file says what went wrong.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <ostream>
#include <string>

#include "level/binary_saver.h"

namespace Vantoro::Level {
namespace {

// The exit code stays -1 when the tool could not be started or did not exit normally, a value no
// expected code equals.
struct ToolRun {
    int exitCode = -1;
    std::string output;
};

// The arguments go to a shell as they are, so it splits them at spaces and a caller must quote
// where needed. Error output is merged into the same pipe, so checks need not know which stream a
// message used.
ToolRun RunTool(const std::string& arguments) {
    ToolRun run;
    FILE* pipe = ::popen((std::string(VANTORO_LEVEL_TOOL) + " " + arguments + " 2>&1").c_str(), "r");
    if (!pipe) return run;
    char buffer[4096];
    while (const std::size_t got = std::fread(buffer, 1, sizeof(buffer), pipe)) run.output.append(buffer, got);
    // Called only after the output has been read to its end: a tool still writing would otherwise
    // find the pipe closed. pclose returns a wait status, from which the exit code has to be
    // extracted.
    const int status = ::pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

struct ToolCase {
    const char* name;
    std::string arguments;
    int exitCode;
    std::string mustPrint;
};
// GoogleTest finds this overload by argument-dependent lookup and shows a case by its name instead
// of dumping its bytes.
void PrintTo(const ToolCase& c, std::ostream* out) { *out << c.name; }

class LevelTool : public testing::TestWithParam<ToolCase> {};

TEST_P(LevelTool, ExitsAndPrintsAsDocumented) {
    const ToolRun run = RunTool(GetParam().arguments);
    EXPECT_EQ(run.exitCode, GetParam().exitCode) << run.output;
    EXPECT_NE(run.output.find(GetParam().mustPrint), std::string::npos) << run.output;
}

// Must match the usage text exactly, column spacing included.
const std::string USAGE_LINE = "  check FILE                    exit 0 when the file loads as a level";

// Exit code 2 marks a mistake on the command line and 1 a path that cannot be read as a level
// file. The case names become part of the test names, so they must be unique and use only letters
// and digits.
INSTANTIATE_TEST_SUITE_P(
    CommandLines, LevelTool,
    testing::Values(ToolCase{"Help", "--help", 0, USAGE_LINE},
                    ToolCase{"HelpOfASubcommand", "check --help", 0, USAGE_LINE},
                    ToolCase{"UnknownSubcommand", "frobnicate x", 2, "unknown subcommand \"frobnicate\""},
                    ToolCase{"UnknownSubcommandListsThemAll", "frobnicate", 2, "  import-text FILE.txt OUT.lvl"},
                    ToolCase{"UnknownFlag", "--frob check x", 2, USAGE_LINE},
                    ToolCase{"MissingArgument", "pack only-one.json", 2, USAGE_LINE},
                    ToolCase{"NoSubcommand", "", 2, USAGE_LINE},
                    ToolCase{"Folder", "check /tmp", 1, "is a folder, not a file"},
                    ToolCase{"Device", "check /dev/null", 1, "is a character device, not a file"},
                    ToolCase{"Missing", "check /nonexistent/level.lvl", 1, "does not exist"}),
    [](const testing::TestParamInfo<ToolCase>& info) { return std::string(info.param.name); });

// Opening a FIFO for reading blocks until a writer appears, and none ever does here, so a tool
// that opened it would hang the test.
TEST(LevelToolFiles, APipeIsNamedAndNeverOpenedForAWait) {
    const std::string fifo = (std::filesystem::temp_directory_path() / ("vantoro-fifo-" + std::to_string(::getpid()))).string();
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const ToolRun run = RunTool("check " + fifo);
    // Removed before the checks, so a failed one leaves nothing behind.
    std::filesystem::remove(fifo);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.output.find("is a pipe (FIFO), not a file"), std::string::npos) << run.output;
}

TEST(LevelToolFiles, ControlCharactersInANameArePrintedEscaped) {
    LevelClass level;
    // An escape sequence that clears a terminal, and a line break that could fake a further line
    // of output.
    level.name = "evil\x1B[2J\r\nname";
    const std::string file = (std::filesystem::temp_directory_path() / ("vantoro-escape-" + std::to_string(::getpid()) + ".lvl")).string();
    BinarySaver::Save(level, file);
    const ToolRun run = RunTool("check " + file);
    std::filesystem::remove(file);
    // Such a name is still a valid level; only its printed form changes.
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_NE(run.output.find("\"evil\\x1B[2J\\x0D\\x0Aname\""), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find('\x1B'), std::string::npos);
}

}  // namespace
}  // namespace Vantoro::Level
