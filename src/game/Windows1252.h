#pragma once
// The game's texts (talk tables, palettes, module files) are Windows-1252:
// the code page of the Windows versions the game was written for. These
// turn them into Unicode.

#include <optional>
#include <string>
#include <string_view>

namespace lootforge {

// The character of a Windows-1252 byte; nothing for the five bytes the code
// page leaves undefined (0x81, 0x8D, 0x8F, 0x90 and 0x9D).
std::optional<char32_t> windows1252Char(unsigned char byte);

// Appends `c` to `out` in UTF-8.
void appendUtf8(std::string& out, char32_t c);

// A game text in UTF-8; each undefined byte becomes U+FFFD, the
// replacement character.
std::string windows1252ToUtf8(std::string_view text);

}  // namespace lootforge
