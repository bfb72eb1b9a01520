#pragma once
// Everything that an export of the document would refuse, in any style and
// with any debug setting: the names that cannot go into the script as they
// are and the numbers that the script's integers cannot hold. The same
// checks that the export runs, so that a document that passes here exports.

#include <string>
#include <vector>

namespace lootforge {

class TableDocument;

// One line per refusal, names first, then numbers, each in export order;
// a refusal that several styles share is listed once.
std::vector<std::string> findExportRefusals(const TableDocument& doc);

}  // namespace lootforge
