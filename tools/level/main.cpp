// vantoro-level: inspect, build and convert level files.
// Exit codes: 0 success, 1 the file is not a valid level (or cannot be written), 2 usage error.
#include <CLI/CLI.hpp>

#include <array>
#include <cstdio>
#include <iostream>
#include <sstream>
#include <string_view>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <optional>

#include "engine/platform/atomic_file.h"
#include "level/binary_saver.h"
#include "level/level_dump_json.h"
#include "level/level_file_error.h"
#include "level/level_format_error.h"
#include "level/level_text_form.h"
#include "level/stored_type_names.h"

namespace {

using namespace Vantoro::Level;

constexpr int EXIT_INVALID = 1;
constexpr int EXIT_USAGE = 2;

struct SubcommandHelp {
    const char* name;
    const char* arguments;
    const char* what;
};

// Feeds both the usage text and UnknownSubcommand, while main registers the same names with the
// parser. A subcommand added only in main would be turned away as unknown before parsing.
constexpr std::array<SubcommandHelp, 5> SUBCOMMANDS = {{
    {"dump", "FILE", "print a level file as JSON, settings with their types"},
    {"pack", "FILE.json OUT.lvl", "build a level file from its JSON source"},
    {"check", "FILE", "exit 0 when the file loads as a level, else 1 with the reason"},
    {"export-text", "FILE.lvl OUT.txt", "write the game's JSON text form of a level file"},
    {"import-text", "FILE.txt OUT.lvl", "build a level file from the game's JSON text form"},
}};

std::string Usage() {
    std::ostringstream text;
    text << "usage: vantoro-level [--library NAME] SUBCOMMAND ARGUMENTS\n";
    for (const auto& command : SUBCOMMANDS) {
        std::string call = std::string(command.name) + " " + command.arguments;
        // Pads each call to 30 columns so the descriptions line up: "dump FILE" has 9 characters
        // and gets 21 spaces. A call of 30 or more still gets one space.
        call.resize(std::max<std::size_t>(call.size() + 1, 30), ' ');
        text << "  " << call << command.what << "\n";
    }
    text << "  --library NAME                library name the game's classes are stored under (default "
         << StoredTypeNames::DEFAULT_LIBRARY_NAME << ")\n";
    text << "  --help                        print this text and exit\n";
    return text.str();
}

// Texts from a file (level and object names) printed with their control characters escaped,
// so a name cannot move the cursor or rewrite the terminal.
std::string Printable(std::string_view text) {
    std::string out;
    for (const char c : text) {
        // Without the cast, bytes above 0x7F could be negative and count as control characters.
        // This way UTF-8 text passes through unchanged, while a line feed becomes \x0A.
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F) {
            char escaped[8];
            std::snprintf(escaped, sizeof(escaped), "\\x%02X", byte);
            out += escaped;
        } else {
            out += c;
        }
    }
    return out;
}

// The first word that is not an option, when it names no subcommand.
std::optional<std::string> UnknownSubcommand(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view word = argv[i];
        // The library name is a separate word and must not be taken for a subcommand: in
        // "--library Foo dump x", Foo is skipped and dump is found. The form "--library=Foo" is
        // one word and falls under the next test.
        if (word == "--library") {
            ++i;
            continue;
        }
        if (word.starts_with("-")) continue;
        for (const auto& command : SUBCOMMANDS) {
            if (word == command.name) return std::nullopt;
        }
        return std::string(word);
    }
    // With no such word at all, the parser reports the missing subcommand.
    return std::nullopt;
}

// Returns the exit code instead of exiting, so main can return it directly.
int UsageError(const std::string& problem) {
    std::cerr << "vantoro-level: " << problem << "\n" << Usage();
    return EXIT_USAGE;
}

std::string ReadText(const std::string& path) {
    // DecodeText gets a view into these bytes, so they need a name that outlives the call.
    const auto bytes = BinarySaver::ReadFile(path);
    return LevelTextForm::DecodeText({reinterpret_cast<const char*>(bytes.data()), bytes.size()});
}

// ReadFile says what the path is when it is no regular file (missing, a folder, a pipe, a device).
LevelClass LoadBinary(const std::string& path) { return BinarySaver::FromFileBytes(BinarySaver::ReadFile(path)); }

// Atomically, like every file the game writes: a failed export keeps the previous file.
void WriteText(const std::string& path, const std::string& text) {
    // Throwing sends a failed write down the same path as an invalid level, to exit code 1 in
    // main.
    if (!Vantoro::Engine::WriteFileAtomically(path, text)) throw LevelFileError("cannot write " + path);
}

int Dump(const std::string& file) {
    // Indents by two spaces and keeps non-ASCII characters as they are. Invalid UTF-8 in a name is
    // replaced; the default handler would throw and the dump would fail.
    std::cout << LevelDumpJson::ToJson(LoadBinary(file)).dump(2, ' ', false, nlohmann::json::error_handler_t::replace) << "\n";
    return 0;
}

int Pack(const std::string& source, const std::string& out) {
    nlohmann::json document;
    try {
        document = nlohmann::json::parse(ReadText(source));
    } catch (const nlohmann::json::exception& error) {
        // Only JSON library errors raised while reading and parsing get this prefix. FromJson runs
        // outside the try block, so its errors keep their own wording.
        throw LevelFormatError(std::string("not JSON: ") + error.what());
    }
    BinarySaver::Save(LevelDumpJson::FromJson(document), out);
    return 0;
}

int Check(const std::string& file) {
    // An unreadable or invalid file throws here and main turns that into exit code 1, so reaching
    // the next line means the level loaded.
    const LevelClass level = LoadBinary(file);
    std::cout << file << ": ok (\"" << Printable(level.name) << "\", " << level.levelObjects.size() << " objects)\n";
    return 0;
}

int ExportText(const std::string& file, const std::string& out) {
    LevelClass level = LoadBinary(file);
    WriteText(out, LevelTextForm::Export(level));
    return 0;
}

int ImportText(const std::string& file, const std::string& out) {
    // The text is read and imported in full before Save is called, so bad input leaves an existing
    // output file untouched.
    BinarySaver::Save(LevelTextForm::Import(ReadText(file)), out);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Inspect, build and convert Vantoro Trials level files"};
    // Exactly one subcommand is needed; the dispatch at the end relies on it.
    app.require_subcommand(1);
    // The one usage text, for --help and for every mistake.
    app.set_help_flag();
    // Shared by the top-level flag and the one on each subcommand, so "--help" and "dump --help"
    // set the same variable.
    bool help = false;
    app.add_flag("-h,--help", help, "print this text and exit");
    std::string library = std::string(StoredTypeNames::DEFAULT_LIBRARY_NAME);
    app.add_option("--library", library, "library name the game's classes are stored under")->capture_default_str();
    // All subcommands write their positional arguments to these two strings, which cannot clash
    // because only one subcommand runs.
    std::string file;
    std::string out;

    auto* dump = app.add_subcommand("dump", "print a level file as JSON, settings with their types");
    dump->add_option("FILE", file, "level file")->required();
    auto* pack = app.add_subcommand("pack", "build a level file from its JSON source");
    pack->add_option("FILE.json", file, "JSON source (as printed by dump)")->required();
    pack->add_option("OUT.lvl", out, "level file to write")->required();
    auto* check = app.add_subcommand("check", "exit 0 when the file loads as a level, else 1 with the reason");
    check->add_option("FILE", file, "level file")->required();
    auto* exportText = app.add_subcommand("export-text", "write the game's JSON text form of a level file");
    exportText->add_option("FILE.lvl", file, "level file")->required();
    exportText->add_option("OUT.txt", out, "text file to write")->required();
    auto* importText = app.add_subcommand("import-text", "build a level file from the game's JSON text form");
    importText->add_option("FILE.txt", file, "text file")->required();
    importText->add_option("OUT.lvl", out, "level file to write")->required();

    // The empty filter returns every registered subcommand; the call without an argument would
    // list only the parsed ones, and there are none yet.
    for (auto* command : app.get_subcommands({})) {
        command->set_help_flag();
        command->add_flag("-h,--help", help, "print this text and exit");
    }
    // Runs before the parser so that the message can name the wrong word. It also comes before
    // help: "frob --help" is a usage error.
    if (const auto unknown = UnknownSubcommand(argc, argv)) {
        return UsageError("unknown subcommand \"" + Printable(*unknown) + "\"");
    }
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        // A bare --help also ends up here, since the required subcommand is missing, so the flag
        // is checked before the error is reported.
        if (help) {
            std::cout << Usage();
            return 0;
        }
        return UsageError(Printable(error.what()));
    }
    // Reached when the rest of the command line was complete, as in "check FILE --help"; the help
    // is printed and the file is not opened.
    if (help) {
        std::cout << Usage();
        return 0;
    }
    // Set before any handler runs, so the whole run uses one library name.
    BinarySaver::SetLibraryName(library);
    try {
        if (*dump) return Dump(file);
        if (*pack) return Pack(file, out);
        if (*check) return Check(file);
        if (*exportText) return ExportText(file, out);
        // No test is needed: one subcommand was required and the other four are ruled out.
        return ImportText(file, out);
    } catch (const std::exception& error) {
        std::cerr << "vantoro-level: " << Printable(file) << ": " << Printable(error.what()) << "\n";
        return EXIT_INVALID;
    }
}
