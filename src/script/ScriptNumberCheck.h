#pragma once
// The check that every number an export would write fits the script's
// integers (32 bits, signed). A document file is outside input and its
// loader takes numbers as they are; each number fits an int, but the export
// also writes sums of them: the total weight of a Pick One Of table, drawn as
// Random (total), and the running totals its branches compare against.

#include <string>
#include <vector>

namespace lootforge {

class Table;
enum class ExportStyle : int;

// One line per table whose written numbers would not fit, in export order;
// empty when every number fits. `exportList` is the export list in export
// order.
std::vector<std::string> checkScriptNumbers(const std::vector<const Table*>& exportList, ExportStyle style);

}  // namespace lootforge
