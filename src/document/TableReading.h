#pragma once
// Reading document-format bytes into tables that belong to no document: the
// clipboard reads what it holds with the loader's own readers, so that a
// paste can never hold what a file could not.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/Table.h"

namespace lootforge {

// Appends the tables of `bytes` (a whole document file) to `tables`, in
// file order, their references not counted. Answers nothing on success,
// else the parser's or reader's error text, `tables` then left empty.
std::optional<std::string> readTables(std::string_view bytes, std::vector<std::unique_ptr<Table>>& tables);

}  // namespace lootforge
