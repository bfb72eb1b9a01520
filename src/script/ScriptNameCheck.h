#pragma once
// The check that every name an export would write can go into the script as
// it is. A document file is outside input and its loader checks no names, so
// a name could otherwise break the script's syntax or change what it does.
//
// A table name becomes part of identifiers (CI_name, CT_name,
// TREASURE_U_NAME) and must be letters, digits and underscores. A name written
// inside a string literal (blueprints, profile fields, pooled item prefixes)
// must hold no double quote, backslash or control character: the game's
// compilers take no escape sequences. Every name stays under the length that
// both compilers accept for identifiers and literals. Beyond single names,
// the check refuses what would define something twice: two tables with one
// function name, two number constants that differ only in case, and two
// tables with one case number in the same Generate function.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace lootforge {

class Table;
enum class ExportStyle : int;

// The longest name the export writes into a script. The longest prefix put in
// front of a table name is 12 characters ("ENCOUNTER_U_"), so every identifier
// and literal stays under the compilers' limit of 500 characters.
inline constexpr std::size_t kMaxScriptNameLength = 480;

// A name as the refusals show it: quoted, control characters as '?', a long
// name cut short.
std::string shownName(std::string_view name);

// One line per offending table or entry, in export order; empty when every
// name may be written. `exportList` is the export list in export order, after
// the item names have been pooled.
std::vector<std::string> checkScriptNames(const std::vector<const Table*>& exportList, ExportStyle style,
                                          bool debug);

}  // namespace lootforge
