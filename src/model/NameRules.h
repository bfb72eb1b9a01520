#pragma once
// The name rules of tables, blueprints and profiles.

#include <string_view>

namespace lootforge {

// Not empty; ASCII letters, digits and underscores only. Tables and
// blueprints follow this rule.
bool isValidName(std::string_view name);

// As isValidName, but one asterisk may stand anywhere.
bool isValidProfileName(std::string_view name);

// A keyword, type or constant of NWScript ("while", "object", "TRUE"),
// compared exactly, as the script compiler does. Names that come from
// outside the editor (the clipboard) may not be one.
bool isScriptKeyword(std::string_view name);

}  // namespace lootforge
