/*
 * Finds a standard category's row by comparing table names one by one.
 */
#include "model/StandardCategory.h"

namespace lootforge {

const StandardCategory* findStandardCategory(std::string_view name) {
    for (const auto& row : kStandardCategories)
        if (name == row.tableName) return &row;
    return nullptr;
}

}  // namespace lootforge
