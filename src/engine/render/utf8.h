#pragma once
// UTF-8 helpers for text layout and text input. Malformed bytes decode as U+FFFD, one per byte,
// so a broken string still shows where it went wrong instead of vanishing.
#include <string>
#include <string_view>

namespace Vantoro::Engine {

std::u32string DecodeUtf8(std::string_view utf8);
std::string EncodeUtf8(std::u32string_view codepoints);
// The byte length of `utf8` without its last character (for backspace); 0 for an empty string.
std::size_t Utf8DropLast(std::string_view utf8);

}  // namespace Vantoro::Engine
