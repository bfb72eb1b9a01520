#pragma once
// The program's version, "MAJOR.MINOR", set once by the build from the
// project's version and shown by the About box and lootforge-cli --version.

#include <string_view>

namespace lootforge {

std::string_view programVersion();

}  // namespace lootforge
