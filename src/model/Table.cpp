#include "model/Table.h"

#include <atomic>

#include "model/Entries.h"
#include "model/ExportOrder.h"
#include "model/TableDocument.h"
#include "resources/StringTable.h"

namespace lootforge {

namespace {
// Tables are made on worker threads too (loading a file for a check).
std::atomic<std::uint64_t> revisions{0};
}  // namespace

std::uint64_t Table::nextRevision() { return ++revisions; }

std::uint64_t Table::latestRevision() { return revisions.load(); }

int Table::indexOf(const TableEntry& entry) const {
    // Each entry remembers where it was last found, so that sorting the
    // tree's items asks in constant time. A hint is trusted only when the
    // entry is still there; otherwise one walk renews the hints of all.
    const std::size_t hint = entry.positionHint_;
    if (hint < entries.size() && entries[hint].get() == &entry) return static_cast<int>(hint);
    int found = -1;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (!entries[i]) continue;
        entries[i]->positionHint_ = i;
        if (entries[i].get() == &entry) found = static_cast<int>(i);
    }
    return found;
}

std::unique_ptr<TableEntry> Table::takeEntry(const TableEntry& entry) {
    int i = indexOf(entry);
    if (i < 0) return nullptr;
    auto taken = std::move(entries[static_cast<std::size_t>(i)]);
    entries.erase(entries.begin() + i);
    return taken;
}

std::string Table::getLabel(const TableDocument&) const {
    if (Type == lootforge::TableType::Profile) return Name;
    int mode = toInt(Command);
    // Modes outside the known ones read as the list's "Error" text.
    int id = (mode >= 0 && mode <= 9) ? 13001 + mode : 13000;
    std::string label = Name;
    label += " - ";
    label += loadString(id);
    return label;
}

ImageKind Table::getImage() const {
    if (Global) return ImageKind::GlobalTable;
    return referenceCount > 0 ? ImageKind::TableReference : ImageKind::UnreferencedTable;
}

bool Table::hasChildren(const TableDocument&) const { return !entries.empty(); }

std::vector<TreeNode*> Table::children(const TableDocument&) const {
    std::vector<TreeNode*> nodes;
    nodes.reserve(entries.size());
    for (const auto& e : entries) nodes.push_back(e.get());
    return nodes;
}

int Table::compareChildren(const TableDocument&, const TreeNode& a, const TreeNode& b) const {
    // An entry of another table has no position here; its owner tells so
    // without a walk over the entries.
    auto position = [this](const TreeNode& n) {
        const TableEntry* entry = n.asEntry();
        return entry && entry->table == this ? indexOf(*entry) : -1;
    };
    int pa = position(a), pb = position(b);
    return pa < pb ? -1 : (pa > pb ? 1 : 0);
}

void Table::afterLoad(TableDocument& doc) {
    for (auto& e : entries) e->afterLoad(doc);
}

bool Table::canEditTableProperties() const { return Type != lootforge::TableType::Profile; }
bool Table::canDelete() const { return Type != lootforge::TableType::Profile; }
bool Table::canCreateTable() const { return Type != lootforge::TableType::Profile; }

Table* Table::tablePropertiesTarget(const TableDocument&) const {
    return canEditTableProperties() ? const_cast<Table*>(this) : nullptr;
}

bool Table::deleteNode(TableDocument& doc, bool ask) { return doc.deleteTable(*this, ask); }

void Table::moveChild(TableDocument& doc, TreeNode& child, int direction) {
    auto* entry = dynamic_cast<TableEntry*>(&child);
    if (entry && entry->table == this) doc.moveEntry(*this, *entry, direction);
}

void Table::renameReferences(const std::string& oldName, const std::string& newName) {
    for (auto& e : entries) e->renameReferences(oldName, newName);
}

void Table::collectReachable(const TableDocument& doc, ReachableList& list) const {
    // Depth first, each table appended when first met and before the tables
    // its entries reach. An explicit stack keeps long chains of references
    // from exhausting the native stack.
    if (list.contains(this)) return;
    struct Frame {
        const Table* table;
        std::size_t next;
    };
    std::vector<Frame> stack;
    list.append(this);
    stack.push_back({this, 0});
    while (!stack.empty()) {
        Frame& top = stack.back();
        if (top.next >= top.table->entries.size()) {
            stack.pop_back();
            continue;
        }
        Table* target = referencedTable(doc, *top.table->entries[top.next++]);
        if (!target || list.contains(target)) continue;
        list.append(target);
        stack.push_back({target, 0});
    }
}

}  // namespace lootforge
