#include "level/binary_saver.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/platform/atomic_file.h"
#include "engine/platform/log.h"
#include "engine/platform/platform_paths.h"
#include "level/level_file_error.h"
#include "level/level_format_error.h"
#include "level/level_graph_reader.h"
#include "level/level_graph_writer.h"
#include "level/lzf/lzf_block.h"
#include "level/nrbf/byte_writer.h"
#include "level/nrbf/nrbf_error.h"
#include "level/nrbf/nrbf_reader.h"
#include "level/nrbf/nrbf_writer.h"
#include "level/stored_type_names.h"

namespace Vantoro::Level {

namespace fs = std::filesystem;
using Engine::Log;

namespace {

// Level files come from other players; nothing the game writes comes near this size.
constexpr std::uintmax_t MAX_FILE_SIZE = 64u * 1024u * 1024u;
constexpr const char* SHIPPED_LEVEL_EXTENSION = ".lvl";

std::string& LibraryNameSetting() {
    static std::string name(StoredTypeNames::DEFAULT_LIBRARY_NAME);
    return name;
}

std::vector<std::string>& AssetRoots() {
    static std::vector<std::string> roots = {VANTORO_GENERATED_ASSETS_DIR, VANTORO_ASSETS_DIR};
    return roots;
}

std::vector<std::uint8_t> Payload(const Nrbf::Graph& graph) {
    Nrbf::ByteWriter stream;
    Nrbf::NrbfWriter::Write(graph, stream);
    return stream.BackingBuffer();
}

bool MatchesPattern(std::string_view name, std::string_view pattern) {
    if (pattern.empty()) return name.empty();
    if (pattern.front() == '*') {
        for (std::size_t skip = 0; skip <= name.size(); ++skip) {
            if (MatchesPattern(name.substr(skip), pattern.substr(1))) return true;
        }
        return false;
    }
    if (name.empty()) return false;
    if (pattern.front() != '?' && pattern.front() != name.front()) return false;
    return MatchesPattern(name.substr(1), pattern.substr(1));
}

void CreateParentDirectory(const std::string& fileName) {
    const fs::path parent = fs::path(fileName).parent_path();
    std::error_code error;
    if (!parent.empty()) fs::create_directories(parent, error);
    if (error) throw LevelFileError("cannot create the folder " + parent.string() + ": " + error.message());
}

void WriteFile(const std::string& fileName, const std::vector<std::uint8_t>& bytes) {
    CreateParentDirectory(fileName);
    if (!Engine::WriteFileAtomically(fileName, bytes)) throw LevelFileError("cannot write " + fileName);
}

template <typename Record>
std::vector<std::uint8_t> CompressRecord(const Record& record) {
    try {
        return LzfBlock::Compress(BinarySaver::SerializeToByteArray(record));
    } catch (const std::exception& error) {
        Log::Error("BinarySaver::GetBinary", "GetBinary: Failed to serialize. Reason: {}", error.what());
        throw;
    }
}

template <typename Record>
void SaveRecord(const Record& record, const std::string& fileName) {
    std::vector<std::uint8_t> bytes;
    try {
        bytes = BinarySaver::WrapOuter(BinarySaver::GetBinary(record));
    } catch (const std::exception& error) {
        Log::Error("BinarySaver::Save", "Save: Failed to serialize. Reason: {}", error.what());
        throw;
    }
    WriteFile(fileName, bytes);
}

}  // namespace

void BinarySaver::SetLibraryName(std::string name) { LibraryNameSetting() = std::move(name); }

const std::string& BinarySaver::LibraryName() { return LibraryNameSetting(); }

void BinarySaver::SetAssetRoots(std::vector<std::string> roots) { AssetRoots() = std::move(roots); }

std::vector<std::uint8_t> BinarySaver::SerializeToByteArray(const LevelClass& level) {
    return Payload(LevelGraphWriter::Build(level, LibraryName()));
}

std::vector<std::uint8_t> BinarySaver::SerializeToByteArray(const PlayerRecord& player) {
    return Payload(LevelGraphWriter::Build(player, LibraryName()));
}

LevelClass BinarySaver::DeserializeFromByteArray(std::span<const std::uint8_t> payload) {
    try {
        return LevelGraphReader::ReadLevel(Nrbf::NrbfReader::Read(payload));
    } catch (const Nrbf::NrbfError& error) {
        throw LevelFormatError(std::string("payload stream ") + error.what());
    }
}

std::vector<std::uint8_t> BinarySaver::GetBinary(const LevelClass& level) { return CompressRecord(level); }

std::vector<std::uint8_t> BinarySaver::GetBinary(const PlayerRecord& player) { return CompressRecord(player); }

LevelClass BinarySaver::GetObject(std::span<const std::uint8_t> block) {
    std::vector<std::uint8_t> payload;
    try {
        payload = LzfBlock::Decompress(block);
    } catch (const LzfError& error) {
        throw LevelFormatError(error.what());
    }
    return DeserializeFromByteArray(payload);
}

std::vector<std::uint8_t> BinarySaver::WrapOuter(std::span<const std::uint8_t> block) {
    Nrbf::ArrayObject array;
    array.lengths = {static_cast<std::int32_t>(block.size())};
    array.element = Nrbf::MemberType::Primitive(Nrbf::PrimitiveType::Byte);
    array.bytes.assign(block.begin(), block.end());
    Nrbf::Graph graph;
    graph.rootId = std::get<Nrbf::Reference>(graph.Add(std::move(array))).id;
    Nrbf::ByteWriter stream;
    Nrbf::NrbfWriter::Write(graph, stream);
    auto content = stream.Content();
    return {content.begin(), content.end()};
}

std::vector<std::uint8_t> BinarySaver::UnwrapOuter(std::span<const std::uint8_t> fileBytes) {
    Nrbf::Graph graph;
    try {
        graph = Nrbf::NrbfReader::Read(fileBytes);
    } catch (const Nrbf::NrbfError& error) {
        throw LevelFormatError(std::string("outer stream ") + error.what());
    }
    const auto* array = std::get_if<Nrbf::ArrayObject>(graph.Root());
    if (!array || !array->IsByteArray()) throw LevelFormatError("the outer stream's root is not a byte array");
    return array->bytes;
}

std::vector<std::uint8_t> BinarySaver::ToFileBytes(const LevelClass& level) { return WrapOuter(GetBinary(level)); }

LevelClass BinarySaver::FromFileBytes(std::span<const std::uint8_t> fileBytes) {
    return GetObject(UnwrapOuter(fileBytes));
}

void BinarySaver::Save(const LevelClass& level, const std::string& fileName) { SaveRecord(level, fileName); }

void BinarySaver::Save(const PlayerRecord& player, const std::string& fileName) { SaveRecord(player, fileName); }

std::vector<std::uint8_t> BinarySaver::ReadFile(const std::string& fileName) {
    std::error_code error;
    const auto size = fs::file_size(fileName, error);
    if (error) throw LevelFileError("cannot read " + fileName + ": " + error.message());
    if (size > MAX_FILE_SIZE) throw LevelFileError(fileName + " is too large to be a level (" + std::to_string(size) + " bytes)");
    std::ifstream in(fileName, std::ios::binary);
    if (!in) throw LevelFileError("cannot open " + fileName);
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) throw LevelFileError("cannot read " + fileName);
    return bytes;
}

std::optional<LevelClass> BinarySaver::Load(const std::string& fileName) {
    if (!Exist(fileName)) return std::nullopt;
    const auto bytes = ReadFile(fileName);
    try {
        return FromFileBytes(bytes);
    } catch (const LevelFormatError& error) {
        Log::Error("BinarySaver::Load", "Load: Failed to deserialize. Reason: {} ({})", error.what(), fileName);
        throw;
    }
}

std::optional<std::string> BinarySaver::FindResource(const std::string& assetPath) {
    for (const auto& root : AssetRoots()) {
        const std::string candidate = root + "/" + assetPath + SHIPPED_LEVEL_EXTENSION;
        if (fs::is_regular_file(candidate)) return candidate;
    }
    return std::nullopt;
}

std::optional<LevelClass> BinarySaver::LoadResources(const std::string& assetPath) {
    const auto file = FindResource(assetPath);
    if (!file) {
        Log::Error("BinarySaver::LoadResources", "shipped asset {} not found", assetPath);
        return std::nullopt;
    }
    const auto bytes = ReadFile(*file);
    try {
        return FromFileBytes(bytes);
    } catch (const LevelFormatError& error) {
        Log::Error("BinarySaver::LoadResources", "Load: Failed to deserialize. Reason: {} ({})", error.what(), *file);
        throw;
    }
}

std::vector<std::string> BinarySaver::GetFiles(const std::string& directory, const std::string& pattern) {
    std::vector<std::string> names;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(directory, error)) {
        const std::string name = entry.path().filename().string();
        if (entry.is_regular_file() && MatchesPattern(name, pattern)) names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    return names;
}

std::vector<std::string> BinarySaver::GetTextResources(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& root : AssetRoots()) {
        for (const auto& name : GetFiles(root + "/" + folder, std::string("*") + SHIPPED_LEVEL_EXTENSION)) {
            std::string asset = Combine(folder, fs::path(name).stem().string());
            if (std::find(names.begin(), names.end(), asset) == names.end()) names.push_back(std::move(asset));
        }
    }
    for (const auto& name : names) Log::Info("BinarySaver::GetTextResources", "{}", name);
    return names;
}

bool BinarySaver::Exist(const std::string& fileName) {
    std::error_code error;
    return fs::is_regular_file(fileName, error);
}

void BinarySaver::Rename(const std::string& fileName, const std::string& newFileName) {
    if (!Exist(fileName)) return;
    std::error_code error;
    const std::string target = pathForDocumentsFile(newFileName);
    // A move never replaces another file: renaming a level to the name of an existing one would
    // otherwise destroy that level.
    if (fs::exists(target, error) && !fs::equivalent(fileName, target, error)) {
        throw LevelFileError("cannot rename " + fileName + " to " + target + ": that file already exists");
    }
    fs::rename(fileName, target, error);
    if (error) throw LevelFileError("cannot rename " + fileName + " to " + target + ": " + error.message());
}

void BinarySaver::Delete(const std::string& fileName) {
    std::error_code error;
    fs::remove(fileName, error);
    if (error) throw LevelFileError("cannot delete " + fileName + ": " + error.message());
}

std::string BinarySaver::pathForDocumentsFile(const std::string& fileName) {
    if (fs::path(fileName).is_absolute()) return fileName;
    return Combine(Engine::PlatformPaths::documentsDirectory(), fileName);
}

std::string BinarySaver::Combine(const std::string& first, const std::string& second) {
    if (fs::path(second).is_absolute() || first.empty()) return second;
    if (first.back() == '/') return first + second;
    return first + "/" + second;
}

}  // namespace Vantoro::Level
