#pragma once
// Paste, duplicate and drop: copies and moves of entries and tables, each
// checked against the rules a user adding the same things by hand meets,
// so that nothing they create breaks them. Every operation checks first
// and changes nothing when it refuses (the message is shown through the
// document's prompter) or when the user declines a question.

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace lootforge {

class Table;
class TableDocument;
class TableEntry;

// `name` when no table of the document has it, else the first of name_2,
// name_3, ... that none has (gems -> gems_2).
std::string nextFreeTableName(const TableDocument& doc, std::string_view name);

// Whether a copy of `entry` may stand in `into`, asking nothing: its kind
// must be one the table offers, its names must follow the name rules, and
// a table reference must not close a cycle or name a table of another
// type. 0 when it may, else the string-table id of the message.
int checkEntryFor(const TableDocument& doc, const Table& into, const TableEntry& entry);
// The same for a table that would be added under its root under the name
// `name`; 0 when it may.
int checkTableFor(const TableDocument& doc, const Table& table, std::string_view name);

// Copies of `entries`, in their order, into `into`, the first at index
// `at` (the end when past it). A reference whose target does not exist asks,
// as a new reference does, whether to create it; No pastes nothing. False
// when nothing was pasted.
bool pasteEntries(TableDocument& doc, Table& into, const std::vector<const TableEntry*>& entries, std::size_t at);

// A copy of `source` (a table of no document or of this one) with its
// entries, under its root with the next free name. Its Global flag stays
// while a number is free for it. The new table, or none when refused.
Table* pasteTable(TableDocument& doc, const Table& source);

// Moves `entries` (of one table of the document) in front of index `at` of
// `into`: a new order when `into` is their own table, else they leave
// their table for `into`. False when nothing moved.
bool moveEntries(TableDocument& doc, const std::vector<TableEntry*>& entries, Table& into, std::size_t at);

// Whether the moves and copies above would be refused, asking nothing:
// 0 when allowed, else the message id.
int checkEntriesFor(const TableDocument& doc, const Table& into, const std::vector<const TableEntry*>& entries);

// A new reference to `target` in `into` at index `at`: "use this table
// here". Refused as the Move-to-Table page refuses its target.
bool addReferenceTo(TableDocument& doc, Table& into, const Table& target, std::size_t at);
int checkReferenceTo(const TableDocument& doc, const Table& into, const Table& target);

}  // namespace lootforge
