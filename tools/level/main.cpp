// vantoro-level: inspect, build and convert level files.
// Exit codes: 0 success, 1 the file is not a valid level (or cannot be written), 2 usage error.
#include <CLI/CLI.hpp>

#include <fstream>
#include <iostream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "level/binary_saver.h"
#include "level/level_dump_json.h"
#include "level/level_file_error.h"
#include "level/level_format_error.h"
#include "level/level_text_form.h"
#include "level/stored_type_names.h"

namespace {

using namespace Vantoro::Level;

constexpr int EXIT_INVALID = 1;

std::string ReadText(const std::string& path) {
    const auto bytes = BinarySaver::ReadFile(path);
    return LevelTextForm::DecodeText({reinterpret_cast<const char*>(bytes.data()), bytes.size()});
}

LevelClass LoadBinary(const std::string& path) {
    if (!BinarySaver::Exist(path)) throw LevelFileError(path + " does not exist");
    return BinarySaver::FromFileBytes(BinarySaver::ReadFile(path));
}

void WriteText(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    if (!out.flush()) throw LevelFileError("cannot write " + path);
}

int Dump(const std::string& file) {
    std::cout << LevelDumpJson::ToJson(LoadBinary(file)).dump(2, ' ', false, nlohmann::json::error_handler_t::replace) << "\n";
    return 0;
}

int Pack(const std::string& source, const std::string& out) {
    nlohmann::json document;
    try {
        document = nlohmann::json::parse(ReadText(source));
    } catch (const nlohmann::json::exception& error) {
        throw LevelFormatError(std::string("not JSON: ") + error.what());
    }
    BinarySaver::Save(LevelDumpJson::FromJson(document), out);
    return 0;
}

int Check(const std::string& file) {
    const LevelClass level = LoadBinary(file);
    std::cout << file << ": ok (\"" << level.name << "\", " << level.levelObjects.size() << " objects)\n";
    return 0;
}

int ExportText(const std::string& file, const std::string& out) {
    LevelClass level = LoadBinary(file);
    WriteText(out, LevelTextForm::Export(level));
    return 0;
}

int ImportText(const std::string& file, const std::string& out) {
    BinarySaver::Save(LevelTextForm::Import(ReadText(file)), out);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Inspect, build and convert Vantoro Trials level files"};
    app.require_subcommand(1);
    std::string library = std::string(StoredTypeNames::DEFAULT_LIBRARY_NAME);
    app.add_option("--library", library, "library name the game's classes are stored under")->capture_default_str();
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

    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        const int code = app.exit(error);
        return code == 0 ? 0 : 2;
    }
    BinarySaver::SetLibraryName(library);
    try {
        if (*dump) return Dump(file);
        if (*pack) return Pack(file, out);
        if (*check) return Check(file);
        if (*exportText) return ExportText(file, out);
        return ImportText(file, out);
    } catch (const std::exception& error) {
        std::cerr << "vantoro-level: " << file << ": " << error.what() << "\n";
        return EXIT_INVALID;
    }
}
