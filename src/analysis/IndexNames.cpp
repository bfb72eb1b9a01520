/*
 * Looks a name up in an index list by scanning its rows from 1 upwards and comparing both parts of
 * each row's text, so the lowest matching row wins when several carry the name.
 */
#include "analysis/IndexNames.h"


namespace lootforge {

namespace {

bool sameIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
        if (x != y) return false;
    }
    return true;
}

}  // namespace

int findIndexRow(IndexList list, std::string_view name) {
    // An empty name would otherwise match a row whose text has an empty part.
    if (name.empty()) return -1;
    for (int row = 1; row <= list.highest; ++row) {
        const std::string_view text = loadString(list.base + row);
        if (sameIgnoringCase(firstLine(text), name) || sameIgnoringCase(afterFirstLine(text), name)) return row;
    }
    return -1;
}

}  // namespace lootforge
