#pragma once
// The game's two-layer file form and the file system around it. A file is an outer stream whose
// root is a byte array; the bytes are an LZF block; the block expands to the payload, a second
// stream whose root is the record. Files are written atomically, so a failed save keeps the
// previous file.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "level/level_class.h"
#include "level/player_record.h"

namespace Vantoro::Level {

class BinarySaver {
public:
    // The library name the game's classes are stored under; must match the files to be read
    // by other programs (this reader accepts any).
    static void SetLibraryName(std::string name);
    static const std::string& LibraryName();
    // Folders searched in order for shipped assets ("<root>/<asset path>.lvl").
    static void SetAssetRoots(std::vector<std::string> roots);

    // Layer 3: the payload with the zero fill of its memory stream.
    static std::vector<std::uint8_t> SerializeToByteArray(const LevelClass& level);
    static std::vector<std::uint8_t> SerializeToByteArray(const PlayerRecord& player);
    static LevelClass DeserializeFromByteArray(std::span<const std::uint8_t> payload);
    // Layers 2 and 3: the compressed payload.
    static std::vector<std::uint8_t> GetBinary(const LevelClass& level);
    static std::vector<std::uint8_t> GetBinary(const PlayerRecord& player);
    static LevelClass GetObject(std::span<const std::uint8_t> block);
    // Layer 1: the outer stream around a compressed block, and back.
    static std::vector<std::uint8_t> WrapOuter(std::span<const std::uint8_t> block);
    static std::vector<std::uint8_t> UnwrapOuter(std::span<const std::uint8_t> fileBytes);
    // All three layers, as the file holds them.
    static std::vector<std::uint8_t> ToFileBytes(const LevelClass& level);
    static LevelClass FromFileBytes(std::span<const std::uint8_t> fileBytes);
    // The same, letting go of the file's bytes once the block is expanded, so a large level never
    // holds its file, its payload and its record at once.
    static LevelClass FromFileBytes(std::vector<std::uint8_t>&& fileBytes);

    // Throws LevelFileError when the file cannot be written.
    static void Save(const LevelClass& level, const std::string& fileName);
    static void Save(const PlayerRecord& player, const std::string& fileName);
    // None when the file does not exist; LevelFormatError when it is not a level,
    // LevelFileError when it cannot be read.
    static std::optional<LevelClass> Load(const std::string& fileName);
    // None (logged) when no asset root holds the asset.
    static std::optional<LevelClass> LoadResources(const std::string& assetPath);
    static std::optional<std::string> FindResource(const std::string& assetPath);

    static std::vector<std::uint8_t> ReadFile(const std::string& fileName);
    // Names (with extension) of the directory's own files matching a pattern of "*" and "?".
    static std::vector<std::string> GetFiles(const std::string& directory, const std::string& pattern);
    // Asset paths of the shipped assets in a folder, each also logged.
    static std::vector<std::string> GetTextResources(const std::string& folder);
    static bool Exist(const std::string& fileName);
    // Does nothing when the file is missing; LevelFileError when another file has the new name.
    static void Rename(const std::string& fileName, const std::string& newFileName);
    static void Delete(const std::string& fileName);
    static std::string pathForDocumentsFile(const std::string& fileName);
    // Joins two path pieces; an absolute second piece stands alone.
    static std::string Combine(const std::string& first, const std::string& second);
};

}  // namespace Vantoro::Level
