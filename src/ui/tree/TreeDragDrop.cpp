/*
 * Turns selected tree items into drag data and a drop back into one change of the document. The
 * drag carries both the clipboard XML and pointers to the nodes. refusal and drop both find the
 * target with landing and the nodes with draggedNodes, so the answer given while hovering and the
 * change made on release rest on the same reading. When draggedNodes comes back empty, the XML in
 * the same data is used instead. drop wraps its change in a closure and passes it to the step
 * runner if one is set.
 */
#include "ui/tree/TreeDragDrop.h"

#include <QMimeData>

#include <algorithm>
#include <memory>

#include "document/ClipboardXml.h"
#include "model/Entries.h"
#include "model/PasteRules.h"
#include "model/Table.h"
#include "model/TableDocument.h"
#include "resources/StringTable.h"
#include "ui/MessageBoxes.h"
#include "ui/Texts.h"
#include "ui/tree/TableTreeModel.h"

namespace lootforge::ui {
namespace {

// The nodes of a drag that started in a tree of this program, beside the
// XML that other windows and programs read.
class DraggedNodes : public QMimeData {
public:
    // Tells apart trees over different documents: a drop from another document's tree does not
    // match here and is read from its XML.
    const TableDocument* doc = nullptr;
    // These pointers may outlive their nodes while the drag lasts, so draggedNodes looks each one
    // up in the model before reading through it.
    std::vector<const TreeNode*> nodes;
};

QString xmlType() { return QString::fromLatin1(kClipboardMimeType); }

// Skips nodes that are not entries, so a result shorter than the input shows that the list was
// mixed; refusal relies on that.
std::vector<const TableEntry*> asEntries(const std::vector<TreeNode*>& nodes) {
    std::vector<const TableEntry*> entries;
    for (const TreeNode* n : nodes)
        if (const TableEntry* e = n->asEntry()) entries.push_back(e);
    return entries;
}

}  // namespace

TreeDragDrop::TreeDragDrop(TableDocument& doc, TableTreeModel& model) : doc_(doc), model_(model) {}

QStringList TreeDragDrop::mimeTypes() { return {xmlType()}; }

Qt::ItemFlags TreeDragDrop::flags(const TreeNode& node) const {
    switch (node.getKind()) {
    case NodeKind::Table:
        // The profile table takes its profiles in a new order, but is not
        // a table that references can run.
        if (static_cast<const Table&>(node).Type == TableType::Profile) return Qt::ItemIsDropEnabled;
        return Qt::ItemIsDragEnabled | Qt::ItemIsDropEnabled;
    case NodeKind::TableRef: return Qt::ItemIsDragEnabled | Qt::ItemIsDropEnabled;
    case NodeKind::Category: return Qt::NoItemFlags;
    // Entries take no drop themselves. A drop between two of them is reported by the view with the
    // item above them as parent, and that item has the drop flag.
    default: return Qt::ItemIsDragEnabled;
    }
}

QMimeData* TreeDragDrop::mimeData(const QModelIndexList& indexes) const {
    std::vector<const TreeNode*> nodes;
    for (const QModelIndex& index : indexes)
        if (const TreeNode* n = model_.nodeAt(index)) nodes.push_back(n);
    if (nodes.empty()) return nullptr;
    std::string xml;
    // Only a single table is dragged as a table. With more than one node, each must be an entry,
    // or the drag gives no data.
    if (nodes.size() == 1 && nodes.front()->asTable()) {
        const Table& table = *nodes.front()->asTable();
        if (table.Type == TableType::Profile) return nullptr;
        xml = tableClipXml(table);
    } else {
        const TableEntry* first = nodes.front()->asEntry();
        if (!first) return nullptr;
        std::vector<const TableEntry*> entries;
        for (const TreeNode* n : nodes) {
            const TableEntry* e = n->asEntry();
            if (!e || e->table != first->table) return nullptr;  // one table's entries only
            entries.push_back(e);
        }
        const Table& owner = *entries.front()->table;
        // The selection comes in any order and may hold one entry twice, through two references to
        // its table. Sorting by position restores the table's order and puts repeats side by side,
        // as std::unique needs: positions 4, 1, 4 become 1, 4, 4 and then 1, 4.
        std::sort(entries.begin(), entries.end(),
                  [&owner](const TableEntry* a, const TableEntry* b) { return owner.indexOf(*a) < owner.indexOf(*b); });
        entries.erase(std::unique(entries.begin(), entries.end()), entries.end());
        // The pointers take the same order and count as the XML, so a drop gives the same sequence
        // whichever of the two it reads.
        nodes.assign(entries.begin(), entries.end());
        xml = entriesClipXml(owner, entries);
    }
    auto* data = new DraggedNodes;
    data->doc = &doc_;
    data->nodes = std::move(nodes);
    const QByteArray bytes = QByteArray::fromStdString(xml);
    data->setData(xmlType(), bytes);
    // The same XML as plain text, for programs that do not know the editor's own type.
    data->setText(QString::fromUtf8(bytes));
    return data;
}

std::vector<TreeNode*> TreeDragDrop::draggedNodes(const QMimeData* data) const {
    // The cast also gives null for null data and for data that mimeData did not make, such as a
    // drag from another process.
    const auto* dragged = dynamic_cast<const DraggedNodes*>(data);
    if (!dragged || dragged->doc != &doc_) return {};
    std::vector<TreeNode*> nodes;
    for (const TreeNode* n : dragged->nodes) {
        // Only compared until found shown: a node deleted since has no items.
        const QModelIndexList shown = model_.indexesOf(n);
        // One missing node discards the whole list, so that a drop never acts on part of the
        // selection.
        if (shown.isEmpty()) return {};
        nodes.push_back(model_.nodeAt(shown.front()));
    }
    return nodes;
}

TreeDragDrop::Landing TreeDragDrop::landing(int row, const QModelIndex& parent) const {
    TreeNode* node = model_.nodeAt(parent);
    Landing l;
    if (!node) return l;
    if (node->getKind() == NodeKind::Table)
        l.into = static_cast<Table*>(node);
    else if (node->getKind() == NodeKind::TableRef)
        l.into = static_cast<TableRefEntry*>(node)->resolveTarget(doc_);
    // A drop on the item itself has row -1 and appends: with 5 entries it lands at 5, while row 2
    // lands before the entry now at 2. Without a target, into stays null and refusal answers
    // NothingToPaste.
    if (l.into) l.at = row < 0 ? l.into->entries.size() : static_cast<std::size_t>(row);
    return l;
}

int TreeDragDrop::refusal(const QMimeData* data, Qt::DropAction action, int row, const QModelIndex& parent) const {
    const Landing l = landing(row, parent);
    if (!l.into || !data) return strings::NothingToPaste;
    if (action != Qt::MoveAction && action != Qt::CopyAction) return strings::NothingToPaste;
    const std::vector<TreeNode*> nodes = draggedNodes(data);
    // A lone table becomes a reference whether the action is a move or a copy, so the action is
    // not looked at here.
    if (nodes.size() == 1 && nodes.front()->getKind() == NodeKind::Table)
        return checkReferenceTo(doc_, *l.into, *static_cast<Table*>(nodes.front()));
    if (!nodes.empty()) {
        const std::vector<const TableEntry*> entries = asEntries(nodes);
        if (entries.size() != nodes.size()) return strings::NothingToPaste;
        // mimeData lets only entries of one table into a drag, so the first entry's table speaks
        // for all. Reordering brings nothing new into the table and skips the entry rules; a copy
        // within the same table still goes through them.
        if (action == Qt::MoveAction && entries.front()->table == l.into) return 0;  // a new order
        return checkEntriesFor(doc_, *l.into, entries);
    }
    // From another window: entries of the editor's XML are copied in.
    if (!data->hasFormat(xmlType())) return strings::NothingToPaste;
    const QByteArray bytes = data->data(xmlType());
    const Clipping clip = readClipping(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
    if (clip.errorId) return clip.errorId;
    if (!clip.holdsEntries()) return strings::NothingToPaste;
    return checkEntriesFor(doc_, *l.into, clip.entries());
}

bool TreeDragDrop::canDrop(const QMimeData* data, Qt::DropAction action, int row, const QModelIndex& parent) const {
    return refusal(data, action, row, parent) == 0;
}

bool TreeDragDrop::drop(const QMimeData* data, Qt::DropAction action, int row, const QModelIndex& parent) {
    // The checks run again on release. The code below depends on them: the target is not null, and
    // a node list is either one table or entries only.
    if (!canDrop(data, action, row, parent)) return false;
    const Landing l = landing(row, parent);
    const std::vector<TreeNode*> nodes = draggedNodes(data);
    QString name;
    std::function<bool()> change;
    if (nodes.size() == 1 && nodes.front()->getKind() == NodeKind::Table) {
        const Table* target = static_cast<Table*>(nodes.front());
        name = QStringLiteral("Add Reference");
        change = [this, l, target] { return addReferenceTo(doc_, *l.into, *target, l.at); };
    } else if (!nodes.empty() && action == Qt::MoveAction) {
        std::vector<TableEntry*> entries;
        // This cast holds because refusal turned away lists containing anything but entries.
        for (TreeNode* n : nodes) entries.push_back(static_cast<TableEntry*>(n));
        name = QStringLiteral("Move");
        change = [this, l, entries] { return moveEntries(doc_, entries, *l.into, l.at); };
    } else if (!nodes.empty()) {
        const std::vector<const TableEntry*> entries = asEntries(nodes);
        name = QStringLiteral("Copy");
        change = [this, l, entries] { return pasteEntries(doc_, *l.into, entries, l.at); };
    } else {
        const QByteArray bytes = data->data(xmlType());
        // std::function copies its closure, so the parsed clip is shared: the copies use one
        // Clipping, and it lives until the last of them is gone.
        auto clip = std::make_shared<Clipping>(
            readClipping(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size()))));
        name = QStringLiteral("Copy");
        change = [this, l, clip] { return pasteEntries(doc_, *l.into, clip->entries(), l.at); };
    }
    return runStep_ ? runStep_(name, change) : change();
}

}  // namespace lootforge::ui
