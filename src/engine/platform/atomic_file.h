#pragma once
// Every file the game writes goes through here: written to a temporary file in the same folder,
// flushed, then renamed over the target, so a failure never destroys the previous file.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Vantoro::Engine {

// Returns false (and logs "AtomicFile::Write>> ...") when the file could not be written.
bool WriteFileAtomically(const std::string& path, std::string_view bytes);
bool WriteFileAtomically(const std::string& path, const std::vector<std::uint8_t>& bytes);
// Copies a file that could not be read to "<path>.corrupt-<timestamp>" so the player's data is kept.
// Returns the new path, or empty on failure.
std::string KeepAside(const std::string& path);

}  // namespace Vantoro::Engine
