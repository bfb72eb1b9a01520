/*
 * Carries out the Edit commands on the selected tree item and reports the selection to the
 * enabling rules. run() finds the node and its parent, checks again that the command applies, and
 * passes it to one of the private methods or to ClipboardCommands. Those methods rely on that
 * check for their casts and non-null parents, so they should be reached through run(). New entries
 * and tables are built outside the document and handed over only once their dialog was accepted.
 */
#include "ui/window/EditCommands.h"

#include <QItemSelectionModel>

#include "model/Entries.h"
#include "model/Table.h"
#include "model/TableDocument.h"
#include "resources/StringTable.h"
#include "ui/window/ClipboardCommands.h"
#include "ui/window/Commands.h"
#include "ui/EditorDialogs.h"
#include "ui/MessageBoxes.h"
#include "ui/find/SearchCommands.h"
#include "ui/tree/TableTree.h"
#include "ui/tree/TableTreeModel.h"
#include "ui/Texts.h"

namespace lootforge::ui {

EditCommands::EditCommands(TableDocument& doc, TableTreeModel& model, TableTree& tree, EditorDialogs& dialogs,
                           QWidget* window)
    : doc_(doc), model_(model), tree_(tree), dialogs_(dialogs), window_(window),
      clipboard_(std::make_unique<ClipboardCommands>(doc, model, tree, window)) {}

// Defined here because unique_ptr needs the complete ClipboardCommands type to delete it, and the
// header only declares it.
EditCommands::~EditCommands() = default;

QModelIndex EditCommands::selectedIndex() const {
    // With several items selected, the commands work on the current one.
    const QModelIndex current = tree_.currentIndex();
    // A current item that has been deselected does not count; the first selected item is used
    // instead, or an invalid index when there is none.
    if (current.isValid() && tree_.selectionModel()->isSelected(current)) return current;
    const QModelIndexList selected = tree_.selectionModel()->selectedIndexes();
    return selected.isEmpty() ? QModelIndex() : selected.front();
}

// hasFindText keeps its default of false, as the tree selection says nothing about the find bar;
// the caller has to fill it in.
TreeSelection EditCommands::selection() const {
    TreeSelection s;
    const QModelIndex index = selectedIndex();
    if (!index.isValid()) return s;
    s.selected = model_.nodeAt(index);
    const QModelIndex parent = index.parent();
    s.parent = model_.nodeAt(parent);
    s.hasPrevious = index.row() > 0;
    // In a parent with 3 rows, row 1 has a next sibling (2 < 3) and row 2 has none (3 < 3 fails).
    s.hasNext = index.row() + 1 < model_.rowCount(parent);
    s.table = SearchCommands::tableOf(doc_, s.selected);
    s.canCopy = ClipboardCommands::canCopy(s.selected);
    s.hasClipboardText = ClipboardCommands::clipboardHasText();
    return s;
}

// The conditions repeat those of isCommandEnabled, so a command that arrives while its action's
// state is out of date does nothing. Moves do not test for a neighbour here; the ends of the list
// are left to moveChild.
void EditCommands::run(int id) {
    const QModelIndex index = selectedIndex();
    TreeNode* node = model_.nodeAt(index);
    if (!node) return;  // every Edit command works on the selection
    TreeNode* parent = model_.nodeAt(index.parent());
    switch (id) {
    case command::Properties:
        if (node->canEditProperties()) properties(*node);
        break;
    case command::TableProperties:
        if (node->canEditTableProperties()) tableProperties(*node);
        break;
    case command::Delete:
        if (node->canDelete()) deleteNode(*node);
        break;
    case command::InsertNewIn:
        if (node->canCreateIn()) insertNew(*node, std::nullopt);
        break;
    case command::InsertNewAfter:
        // The row under the parent is passed as the entry position to insert behind, so rows and
        // entry positions must match.
        if (parent && parent->canCreateIn()) insertNew(*parent, static_cast<std::size_t>(index.row()));
        break;
    case command::MoveUp:
    case command::MoveDown:
        if (parent && parent->canMoveChildren()) move(index, id == command::MoveUp ? -1 : 1);
        break;
    case command::InsertTable:
        if (node->canCreateTable()) insertTable(index);
        break;
    case command::Copy: clipboard_->copy(); break;
    case command::Cut: clipboard_->cut(); break;
    case command::Paste: clipboard_->paste(); break;
    case command::Duplicate: clipboard_->duplicate(); break;
    default: break;
    }
}

void EditCommands::properties(TreeNode& node) {
    // The cast is valid only for entries: run() lets a node through when canEditProperties() is
    // true, so a node that is no entry must answer false there.
    auto& entry = static_cast<TableEntry&>(node);
    // The dialogs write the entry's fields in place.
    if (entry.table) doc_.aboutToChange(*entry.table);
    // Profiles have a dialog of their own. The last argument is false for an existing profile and
    // true for a new one, as in insertNew.
    if (node.getKind() == NodeKind::Profile)
        dialogs_.editProfile(window_, doc_, static_cast<ProfileEntry&>(entry), false);
    else if (entry.table)
        dialogs_.editEntry(window_, doc_, *entry.table, entry);
}

void EditCommands::tableProperties(TreeNode& node) {
    // For a reference the target can be missing, in which case the user gets a message and no
    // dialog opens.
    Table* table = node.tablePropertiesTarget(doc_);
    if (!table) {
        MessageBoxes::show(window_, text(strings::DanglingTableReference), Buttons::Ok);
        return;
    }
    doc_.aboutToChange(*table);  // the dialog writes mode and number in place
    dialogs_.editTable(window_, doc_, *table, false);
}

void EditCommands::deleteNode(TreeNode& node) {
    // On success the node is destroyed and its items are gone.
    node.deleteNode(doc_, true);
}

// An empty `after` comes from Insert New In, a position from Insert New After.
void EditCommands::insertNew(TreeNode& into, std::optional<std::size_t> after) {
    // A reference stands for its target; other nodes than tables hold no entries.
    Table* table = nullptr;
    if (into.getKind() == NodeKind::Table)
        table = static_cast<Table*>(&into);
    else if (into.getKind() == NodeKind::TableRef)
        table = static_cast<TableRefEntry&>(into).resolveTarget(doc_);
    if (!table) return;

    std::unique_ptr<TableEntry> entry;
    if (table->Type == TableType::Profile) {
        auto profile = std::make_unique<ProfileEntry>(table);
        // On Cancel `entry` stays null and the unfinished profile is freed with its pointer.
        if (dialogs_.editProfile(window_, doc_, *profile, true)) entry = std::move(profile);
    } else {
        entry = dialogs_.createEntry(window_, doc_, *table);
    }
    if (!entry) return;
    doc_.insertEntry(*table, std::move(entry), after);
}

// Direction is -1 for up and 1 for down. The parent is dereferenced unchecked, since run() has
// already made sure that it exists.
void EditCommands::move(const QModelIndex& index, int direction) {
    TreeNode* parent = model_.nodeAt(index.parent());
    TreeNode* node = model_.nodeAt(index);
    parent->moveChild(doc_, *node, direction);
}

void EditCommands::insertTable(const QModelIndex& index) {
    // The category of the selected item: the first category node above it.
    QModelIndex at = index;
    while (at.isValid() && model_.nodeAt(at)->getKind() != NodeKind::Category) at = at.parent();
    // No category above the item means no table type to create, so nothing happens.
    if (!at.isValid()) return;
    const TableType type = static_cast<const CategoryNode*>(model_.nodeAt(at))->shownType;
    if (type == TableType::Profile) return;
    auto table = std::make_unique<Table>(type);
    // The table is still outside the document here, so Cancel simply drops it.
    if (!dialogs_.editTable(window_, doc_, *table, true)) return;
    // addTable takes ownership and `table` is empty afterwards; only the returned reference can be
    // used to find the new item.
    Table& added = doc_.addTable(std::move(table));
    const QModelIndexList shown = model_.indexesOf(&added);
    if (!shown.isEmpty()) tree_.setCurrentIndex(shown.front());
}

}  // namespace lootforge::ui
