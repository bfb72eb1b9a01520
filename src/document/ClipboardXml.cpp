/*
 * Turns a table, or loose entries put into a nameless holder table, into the XML of a whole
 * document file, and turns such text back through readTables. The empty Name is what marks entries
 * on the way back. A refused text yields a message id and no table.
 */
#include "document/ClipboardXml.h"

#include "document/TableReading.h"
#include "model/Entries.h"
#include "resources/StringTable.h"

namespace lootforge {
namespace {

constexpr std::string_view kHeader =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
    "<lootforge-data>\r\n";
constexpr std::string_view kFooter = "</lootforge-data>\r\n";

Clipping refused(int id) {
    Clipping c;
    c.errorId = id;
    return c;
}

}  // namespace

std::string tableClipXml(const Table& table) {
    std::string out(kHeader);
    table.writeXml(out);
    out.append(kFooter);
    return out;
}

std::string entriesClipXml(const Table& owner, const std::vector<const TableEntry*>& entries) {
    Table holder(owner.Type);
    holder.Command = owner.Command;
    // The holder owns clones, so its end leaves the owner's entries untouched.
    for (const TableEntry* e : entries) holder.entries.push_back(e->clone(&holder));
    return tableClipXml(holder);
}

std::vector<const TableEntry*> Clipping::entries() const {
    std::vector<const TableEntry*> out;
    if (table)
        for (const auto& e : table->entries) out.push_back(e.get());
    return out;
}

Clipping readClipping(std::string_view text) {
    if (text.size() > kMaxClipboardBytes) return refused(strings::ClipboardTooLarge);
    std::vector<std::unique_ptr<Table>> tables;
    if (readTables(text, tables) || tables.size() != 1) return refused(strings::NothingToPaste);
    const int type = static_cast<int>(tables.front()->Type);
    // Compared as a number, because outside text chooses the type.
    if (type < 0 || type > 3) return refused(strings::NothingToPaste);
    Clipping c;
    c.table = std::move(tables.front());
    // A nameless table without entries fits neither kind.
    if (!c.holdsTable() && !c.holdsEntries()) return refused(strings::NothingToPaste);
    return c;
}

}  // namespace lootforge
