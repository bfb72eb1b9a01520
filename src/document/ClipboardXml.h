#pragma once
// What the clipboard holds for a copy: the document file's own XML for the
// copied table, or for the copied entries inside one table without a name
// (a name no table can have), which carries the type and decision mode of
// the table they came from. Reading it back goes through the loader's
// readers with the limits that outside text needs.

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "model/Table.h"

namespace lootforge {

// The MIME type under which the editor puts its XML on the clipboard (the
// same XML goes beside it as plain text).
inline constexpr const char* kClipboardMimeType = "application/x-lootforge-xml";
// The most bytes of clipboard text that are read at all.
inline constexpr std::size_t kMaxClipboardBytes = 16u << 20;

std::string tableClipXml(const Table& table);
// `entries` of `owner`, in the order given.
std::string entriesClipXml(const Table& owner, const std::vector<const TableEntry*>& entries);

struct Clipping {
    // The table read, or the holder of the entries read (its Name empty).
    std::unique_ptr<Table> table;
    // 0, or the string-table id of the message that refuses the text.
    int errorId = 0;

    bool holdsTable() const { return table && !table->Name.empty(); }
    bool holdsEntries() const { return table && table->Name.empty() && !table->entries.empty(); }
    std::vector<const TableEntry*> entries() const;
};

// Reads clipboard text: exactly one table of a known type in a document
// file's XML, no larger than kMaxClipboardBytes. Anything else is refused.
Clipping readClipping(std::string_view text);

}  // namespace lootforge
