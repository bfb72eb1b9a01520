/*
 * Replays a recorded step on a document in either direction, and builds and measures the copies
 * the step holds. Undo and redo share one routine, which takes the table list out of the document,
 * rewrites the edited tables, builds the new order and hands the list back. The step's own entries
 * have no owner and are cloned on the way into a document, so the step stays intact and can be
 * applied again.
 */
#include "model/DocumentChange.h"

#include <iterator>
#include <string>

#include "model/Entries.h"
#include "model/Table.h"
#include "model/TableDocument.h"

namespace lootforge {
namespace {

// Counts heap bytes only, the terminator included: a capacity of 31 gives 32, one of 15 gives 0.
std::size_t stringBytes(const std::string& s) {
    // Short strings live inside the object.
    return s.capacity() > 15 ? s.capacity() + 1 : 0;
}

// The size has to come from the kind, since sizeof on the base type would miss the fields of the
// derived entry.
std::size_t entryBytes(const TableEntry& e) {
    std::size_t bytes = stringBytes(e.Name);
    switch (e.getKind()) {
    case NodeKind::None: return bytes + sizeof(NoneEntry);
    case NodeKind::Gold: return bytes + sizeof(GoldEntry);
    case NodeKind::Item: return bytes + sizeof(ItemEntry);
    case NodeKind::Encounter: return bytes + sizeof(EncounterEntry);
    case NodeKind::Placeable: return bytes + sizeof(PlaceableEntry);
    case NodeKind::TableRef: return bytes + sizeof(TableRefEntry);
    case NodeKind::Profile: {
        const auto& p = static_cast<const ProfileEntry&>(e);
        return bytes + sizeof(ProfileEntry) + stringBytes(p.RespawnName) + stringBytes(p.DeathOpenSpawn) +
               stringBytes(p.DeathOpenSound) + stringBytes(p.TreasureTable);
    }
    case NodeKind::Table:
    case NodeKind::Category: break;
    }
    return bytes;
}

std::size_t entriesBytes(const std::vector<std::unique_ptr<TableEntry>>& entries) {
    // Capacity rather than size, because unused slots take memory too. The sizeof does not
    // evaluate entries[0], so an empty list is fine.
    std::size_t bytes = entries.capacity() * sizeof(entries[0]);
    for (const auto& e : entries) bytes += entryBytes(*e);
    return bytes;
}

}  // namespace

// Defined here, where TableEntry is complete: the header only declares it, and destroying the
// unique_ptr members needs the full type.
DocumentChange::DocumentChange() = default;
DocumentChange::~DocumentChange() = default;

DocumentChange::Header DocumentChange::headerOf(const Table& table) {
    // The values follow the order in which Header declares its members.
    return {table.Name, table.Command, table.Global, table.Number, table.Type};
}

void DocumentChange::setHeader(Table& table, const Header& header) {
    table.Name = header.Name;
    table.Command = header.Command;
    table.Global = header.Global;
    table.Number = header.Number;
    table.Type = header.Type;
}

std::vector<std::unique_ptr<TableEntry>> DocumentChange::copyEntries(
    const std::vector<std::unique_ptr<TableEntry>>& entries, std::size_t from, std::size_t to, Table* owner) {
    std::vector<std::unique_ptr<TableEntry>> copies;
    // Needs from <= to, as the unsigned difference would otherwise wrap to a huge count.
    copies.reserve(to - from);
    for (std::size_t i = from; i < to; ++i) copies.push_back(entries[i]->clone(owner));
    return copies;
}

DocumentChange::TableCopy DocumentChange::copyOf(const Table& table) {
    return {headerOf(table), copyEntries(table.entries, 0, table.entries.size(), nullptr)};
}

std::unique_ptr<Table> DocumentChange::makeTable(const TableCopy& copy) {
    auto table = std::make_unique<Table>(copy.header.Type);
    setHeader(*table, copy.header);
    // The clones get the new table as owner; its address stays the same when the unique_ptr is
    // moved into the list.
    table->entries = copyEntries(copy.entries, 0, copy.entries.size(), table.get());
    return table;
}

void DocumentChange::undo(TableDocument& doc) const { apply(doc, false); }
void DocumentChange::redo(TableDocument& doc) const { apply(doc, true); }

void DocumentChange::apply(TableDocument& doc, bool forward) const {
    const std::vector<WholeTable>& leaving = forward ? removed_ : added_;
    const std::vector<WholeTable>& joining = forward ? added_ : removed_;
    const std::size_t targetCount = forward ? tablesAfter_ : tablesBefore_;

    // The document's list is taken out here, so each way out of this function has to give one back
    // through restoreTables.
    std::vector<std::unique_ptr<Table>> current = doc.releaseTables();
    if (current.size() != (forward ? tablesBefore_ : tablesAfter_)) {
        // Not the state this step starts from (undone twice, or another
        // document): leave the document as it is rather than tear it.
        doc.restoreTables(std::move(current));
        return;
    }
    // What leaves the document is destroyed only after the observer has
    // heard of the restored state, so that the tree may still compare its
    // items' addresses with the document's objects.
    std::vector<std::unique_ptr<Table>> goneTables;
    std::vector<std::unique_ptr<TableEntry>> goneEntries;

    // The tables that stay: their headers and the range of entries that differs.
    for (const TableEdit& edit : edits_) {
        // Edits come before any table is moved, while the positions of the starting side still
        // index `current`.
        Table& table = *current[forward ? edit.beforeIndex : edit.afterIndex];
        const auto& from = forward ? edit.entriesBefore : edit.entriesAfter;
        const auto& to = forward ? edit.entriesAfter : edit.entriesBefore;
        table.markChanged();
        setHeader(table, forward ? edit.headerAfter : edit.headerBefore);
        auto first = table.entries.begin() + static_cast<std::ptrdiff_t>(edit.prefix);
        // Only the length of `from` is used. With entries A B C, prefix 1, one entry in `from` and
        // X Y in `to`, B is erased and the result is A X Y C.
        auto last = first + static_cast<std::ptrdiff_t>(from.size());
        // Moved out first, so that the erase below drops empty pointers and the entries themselves
        // live on.
        for (auto it = first; it != last; ++it) goneEntries.push_back(std::move(*it));
        // Erasing invalidates the old iterators; the returned one marks where the replacements go.
        first = table.entries.erase(first, last);
        auto copies = copyEntries(to, 0, to.size(), &table);
        table.entries.insert(first, std::make_move_iterator(copies.begin()), std::make_move_iterator(copies.end()));
    }

    // The new order: the tables that join at their positions, the staying
    // ones in their order in the free places.
    std::vector<bool> leaves(current.size(), false);
    for (const WholeTable& w : leaving) leaves[w.index] = true;
    std::vector<std::unique_ptr<Table>> target(targetCount);
    for (const WholeTable& w : joining) target[w.index] = makeTable(w.copy);
    // Joining tables already fill their slots, so an empty slot is a free one. With A B C, B
    // leaving and D joining at 0, A goes to slot 1 and C to slot 2.
    std::size_t slot = 0;
    for (std::size_t i = 0; i < current.size(); ++i) {
        if (leaves[i]) {
            goneTables.push_back(std::move(current[i]));
            continue;
        }
        while (target[slot]) ++slot;
        target[slot++] = std::move(current[i]);
    }
    doc.restoreTables(std::move(target));
}

std::size_t DocumentChange::memoryUse() const {
    std::size_t bytes = sizeof(*this);
    // The header and the vector object are already counted in sizeof(WholeTable); this adds what
    // they hold on the heap.
    auto copyBytes = [](const TableCopy& c) { return stringBytes(c.header.Name) + entriesBytes(c.entries); };
    bytes += removed_.capacity() * sizeof(WholeTable) + added_.capacity() * sizeof(WholeTable);
    for (const WholeTable& w : removed_) bytes += copyBytes(w.copy);
    for (const WholeTable& w : added_) bytes += copyBytes(w.copy);
    bytes += edits_.capacity() * sizeof(TableEdit);
    for (const TableEdit& e : edits_)
        bytes += stringBytes(e.headerBefore.Name) + stringBytes(e.headerAfter.Name) + entriesBytes(e.entriesBefore) +
                 entriesBytes(e.entriesAfter);
    return bytes;
}

}  // namespace lootforge
