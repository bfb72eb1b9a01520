#pragma once
// The four fixed NWScript texts that the export writes around the generated
// code, embedded into the program at build time from templates/*.nss.

#include <string_view>

namespace lootforge {

inline constexpr int kStoredTextSupport = 201;         // first in every export
inline constexpr int kStoredTextContainers = 202;      // after the generated code
inline constexpr int kStoredTextRespawnMain = 203;     // respawn style, last
inline constexpr int kStoredTextRespawnSupport = 204;  // respawn style, after 201

// The bytes of stored text `id`, or an empty view when there is none.
std::string_view storedText(int id);

}  // namespace lootforge
