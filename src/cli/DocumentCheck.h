#pragma once
// What `lootforge-cli check` finds in a loaded document: the things that the
// editor's own rules would refuse, and what the export of it would refuse.

#include <string>
#include <vector>

namespace lootforge {

class TableDocument;

// One line per problem, in document order.
std::vector<std::string> findDocumentProblems(const TableDocument& doc);

}  // namespace lootforge
