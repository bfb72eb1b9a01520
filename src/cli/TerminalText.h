#pragma once
// Text from files (names in documents, palettes and talk tables) on its way
// to the terminal. Its control characters are written as escapes, so that
// none of them acts on the terminal and a name stays on its line.

#include <string>
#include <string_view>

namespace lootforge::cli {

// The text with every control character escaped: C0 controls and DEL as
// \n, \r, \t or \xNN; C1 controls, whether UTF-8 encoded or lone bytes, as
// \xNN per byte. Every other byte is kept.
std::string terminalText(std::string_view text);

// A text of the game's files (Windows-1252) in UTF-8, its control
// characters and the five bytes the code page leaves undefined escaped as
// terminalText escapes them.
std::string terminalGameText(std::string_view text);

// The same for a message of several lines: line ends (LF, and CR before LF)
// and tabs are kept.
std::string terminalMessage(std::string_view text);

}  // namespace lootforge::cli
