#pragma once
// The name rules of tables, blueprints and profiles.

#include <string_view>

namespace lootforge {

// Not empty; ASCII letters, digits and underscores only. Tables and
// blueprints follow this rule.
bool isValidName(std::string_view name);

// As isValidName, but one asterisk may stand anywhere.
bool isValidProfileName(std::string_view name);

}  // namespace lootforge
