/*
 * Turns the tree's selection into clipboard XML, and clipboard data back into tables and entries
 * of the document. Copy and cut share selectionXml, which prefers a selected table and falls back
 * to the selected entries. Paste reads the clipboard into a Clipping, while duplicate takes its
 * nodes straight from the selection; both then add them through pasteTable or pasteEntries and
 * select the result. The document, model and tree are held by reference, so they must outlive this
 * object.
 */
#include "ui/window/ClipboardCommands.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QItemSelectionModel>
#include <QMimeData>

#include <algorithm>

#include "document/ClipboardXml.h"
#include "model/Entries.h"
#include "model/PasteRules.h"
#include "model/Table.h"
#include "model/TableDocument.h"
#include "resources/StringTable.h"
#include "ui/MessageBoxes.h"
#include "ui/Texts.h"
#include "ui/tree/TableTree.h"
#include "ui/tree/TableTreeModel.h"

namespace lootforge::ui {
namespace {

QString mimeType() { return QString::fromLatin1(kClipboardMimeType); }

// What the clipboard holds for a paste: the editor's own format first, else
// plain text (from a text file, another program); empty when neither.
QByteArray clipboardBytes() {
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    if (!data) return {};
    if (data->hasFormat(mimeType())) return data->data(mimeType());
    if (data->hasText()) return data->text().toUtf8();
    return {};
}

}  // namespace

ClipboardCommands::ClipboardCommands(TableDocument& doc, TableTreeModel& model, TableTree& tree, QWidget* window)
    : doc_(doc), model_(model), tree_(tree), window_(window) {}

// The profile table is excluded here and again in selectedTable. The two must agree, or Copy would
// be enabled for a table that selectionXml then turns into nothing.
bool ClipboardCommands::canCopy(const TreeNode* selected) {
    if (!selected) return false;
    if (selected->asEntry()) return true;
    const Table* table = selected->asTable();
    return table && table->Type != TableType::Profile;
}

// Looks only at the formats on offer, not at the content, so paste can still refuse what this
// accepts.
bool ClipboardCommands::clipboardHasText() {
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    return data && (data->hasFormat(mimeType()) || data->hasText());
}

// The result has no parent: the caller owns it until it passes it on, as copy and cut do with
// setMimeData.
QMimeData* ClipboardCommands::mimeFor(const std::string& xml) {
    auto* data = new QMimeData;
    const QByteArray bytes = QByteArray::fromStdString(xml);
    data->setData(mimeType(), bytes);
    // The same XML goes out as text, so a paste that finds only plain text still reads the same
    // document fragment.
    data->setText(QString::fromUtf8(bytes));
    return data;
}

std::vector<TableEntry*> ClipboardCommands::selectedEntries() const {
    const QModelIndex current = tree_.currentIndex();
    TreeNode* node = model_.nodeAt(current);
    if (!node || !node->asEntry()) return {};
    const Table* owner = node->asEntry()->table;
    // Every selected entry beside the current one, in table order.
    QModelIndexList rows = tree_.selectionModel()->selectedIndexes();
    // The current item need not be part of the selection (Ctrl+click can deselect it), but it
    // decides the table, so it is counted in.
    if (!rows.contains(current)) rows << current;
    std::vector<TableEntry*> entries;
    for (const QModelIndex& index : rows) {
        // A table can be shown at several places in the tree. Only siblings of the current item
        // count, not the same table's entries under another parent.
        if (index.parent() != current.parent()) continue;
        TreeNode* n = model_.nodeAt(index);
        if (n && n->asEntry() && n->asEntry()->table == owner) entries.push_back(static_cast<TableEntry*>(n));
    }
    // The selection lists items in no dependable order: entries picked as 4, 1, 2 come out as 1,
    // 2, 4. Sorting also puts equal pointers side by side, which the std::unique below needs to
    // drop repeats.
    std::sort(entries.begin(), entries.end(),
              [owner](const TableEntry* a, const TableEntry* b) { return owner->indexOf(*a) < owner->indexOf(*b); });
    entries.erase(std::unique(entries.begin(), entries.end()), entries.end());
    return entries;
}

Table* ClipboardCommands::selectedTable() const {
    TreeNode* node = model_.nodeAt(tree_.currentIndex());
    if (!node || node->getKind() != NodeKind::Table) return nullptr;
    auto* table = static_cast<Table*>(node);
    return table->Type == TableType::Profile ? nullptr : table;
}

std::string ClipboardCommands::selectionXml() const {
    if (Table* table = selectedTable()) return tableClipXml(*table);
    const std::vector<TableEntry*> entries = selectedEntries();
    if (entries.empty()) return {};
    // The first entry's table can stand for all of them because selectedEntries keeps only entries
    // with one owner.
    return entriesClipXml(*entries.front()->table, {entries.begin(), entries.end()});
}

bool ClipboardCommands::copy() {
    const std::string xml = selectionXml();
    // With nothing to copy, the clipboard keeps what it held.
    if (!xml.empty()) QGuiApplication::clipboard()->setMimeData(mimeFor(xml));
    return false;
}

bool ClipboardCommands::cut() {
    // The XML must be made before anything is deleted, since the nodes it describes are gone
    // afterwards.
    const std::string xml = selectionXml();
    if (xml.empty()) return false;
    bool deleted = false;
    if (Table* table = selectedTable()) {
        deleted = table->deleteNode(doc_, true);
    } else {
        // Each entry asks what Delete asks; a Cancel keeps the rest.
        for (TableEntry* entry : selectedEntries()) {
            // The loop walks the list made before the first deletion, so changes to the tree's
            // selection meanwhile do not alter which entries are asked about.
            if (!entry->deleteNode(doc_, true)) break;
            deleted = true;
        }
    }
    // Written only after a deletion went through; a Cancel at the first question leaves the
    // earlier clipboard content in place.
    if (deleted) QGuiApplication::clipboard()->setMimeData(mimeFor(xml));
    return deleted;
}

bool ClipboardCommands::paste() {
    const QModelIndex current = tree_.currentIndex();
    TreeNode* node = model_.nodeAt(current);
    if (!node) return false;
    const QByteArray bytes = clipboardBytes();
    const Clipping clip = readClipping(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
    // A nonzero errorId is the string id of the message to show; nothing in the document has been
    // touched yet.
    if (clip.errorId) {
        refuse(clip.errorId);
        return false;
    }
    // A pasted table goes into the document as a whole, so the selected node does not influence
    // where it lands.
    if (clip.holdsTable()) {
        Table* added = pasteTable(doc_, *clip.table);
        if (added) selectTable(*added);
        return added != nullptr;
    }
    // Entries: at the end of a selected table, or behind a selected entry.
    Table* into = nullptr;
    std::size_t at = 0;
    QModelIndex parent;
    if (node->getKind() == NodeKind::Table) {
        into = static_cast<Table*>(node);
        at = into->entries.size();
        parent = current;
    } else if (const TableEntry* entry = node->asEntry()) {
        into = entry->table;
        // One past the selected entry: with entry 2 selected, the first pasted entry gets position
        // 3.
        at = static_cast<std::size_t>(into->indexOf(*entry)) + 1;
        parent = current.parent();
    }
    if (!into) {
        refuse(strings::NothingToPaste);
        return false;
    }
    const std::vector<const TableEntry*> entries = clip.entries();
    if (!pasteEntries(doc_, *into, entries, at)) return false;
    // Entry positions double as row numbers under the table's item, so `at` is also the row of the
    // first pasted entry.
    selectPasted(parent, static_cast<int>(at), static_cast<int>(entries.size()));
    return true;
}

bool ClipboardCommands::duplicate() {
    if (Table* table = selectedTable()) {
        Table* added = pasteTable(doc_, *table);
        if (added) selectTable(*added);
        return added != nullptr;
    }
    const std::vector<TableEntry*> entries = selectedEntries();
    if (entries.empty()) return false;
    Table& into = *entries.front()->table;
    // Copies go behind the last selected entry and stay together: duplicating entries 1, 2 and 4
    // inserts at 5, giving copies at 5, 6 and 7.
    const auto at = static_cast<std::size_t>(into.indexOf(*entries.back())) + 1;
    const QModelIndex parent = tree_.currentIndex().parent();
    if (!pasteEntries(doc_, into, {entries.begin(), entries.end()}, at)) return false;
    selectPasted(parent, static_cast<int>(at), static_cast<int>(entries.size()));
    return true;
}

void ClipboardCommands::selectPasted(const QModelIndex& parent, int row, int count) {
    if (!parent.isValid()) return;
    tree_.expand(parent);
    // Children may not be loaded yet; without this fetch the index for `row` could be invalid and
    // nothing would be selected.
    if (model_.canFetchMore(parent)) model_.fetchMore(parent);
    const QModelIndex first = model_.index(row, 0, parent);
    if (!first.isValid()) return;
    // The end is clamped to the rows present: row 3 with count 4 ends at row 6, but at row 5 if
    // the parent has only 6 rows.
    const QModelIndex last = model_.index(std::min(row + count, model_.rowCount(parent)) - 1, 0, parent);
    // The current item is set first because that also resets the selection; the range selected
    // afterwards would otherwise shrink to one item.
    tree_.setCurrentIndex(first);
    tree_.selectionModel()->select(QItemSelection(first, last), QItemSelectionModel::ClearAndSelect);
}

void ClipboardCommands::selectTable(const Table& table) {
    const QModelIndexList shown = model_.indexesOf(&table);
    if (!shown.isEmpty()) tree_.setCurrentIndex(shown.front());
}

void ClipboardCommands::refuse(int stringId) { MessageBoxes::show(window_, text(stringId), Buttons::Ok); }

}  // namespace lootforge::ui
