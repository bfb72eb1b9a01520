#pragma once
// Finds a row of an index list by the name the list shows or by its script
// constant, ignoring case.

#include <string_view>

#include "resources/StringTable.h"

namespace lootforge {

// The row (1 to the list's highest) named `name`, or -1 when there is none.
// "Any" (row 0) names no race, class or feat and is not found.
int findIndexRow(IndexList list, std::string_view name);

}  // namespace lootforge
