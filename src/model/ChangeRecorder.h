#pragma once
// ChangeRecorder: records what one user command does to a document, as one
// DocumentChange that can undo and redo it. The document tells the recorder
// of every table it is about to change; dialogs that write fields in place
// go through TableDocument::aboutToChange. One recorder at a time, living
// within the command (never longer than its document); undo and redo are
// not recorded.

#include <cstddef>
#include <memory>
#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "model/DocumentChange.h"

namespace lootforge {

class Table;
class TableDocument;
class TableEntry;

class ChangeRecorder {
public:
    // Starts recording (the document's recorder is this one until finish).
    explicit ChangeRecorder(TableDocument& doc);
    // Stops recording if finish() was not called; the step is forgotten.
    ~ChangeRecorder();
    ChangeRecorder(const ChangeRecorder&) = delete;
    ChangeRecorder& operator=(const ChangeRecorder&) = delete;

    // Before `table`'s fields or entries change. The first call for a table
    // that was in the document when recording started keeps a copy of it;
    // later calls, and calls for tables new to the document, cost a lookup
    // (a walk over the table list for the first few tables of a step, a
    // hash lookup once the step has touched more).
    void aboutToChange(const Table& table);
    // The document is about to take `table` out of its list (to destroy it).
    void tableLeaving(const Table& table);

    // Stops recording and hands back the step; nothing when the document is
    // as it was at the start.
    std::unique_ptr<DocumentChange> finish();

private:
    void stop();
    // The position at the start of a table that was in the document then
    // and has stayed; none for the others.
    std::optional<std::size_t> startPosition(const Table* table);
    // The table that was at start position `index`, as it was then.
    DocumentChange::TableCopy copyOfStart(std::size_t index, const Table* now);

    TableDocument* doc_;
    std::vector<const Table*> start_;  // the tables at the start, in document order
    // Start positions of the tables told of so far; of every table of the
    // start once the list is indexed.
    std::unordered_map<const Table*, std::size_t> positions_;
    bool indexed_ = false;
    std::size_t walks_ = 0;  // walks over start_ so far
    // Tables of the start that have left the document since, and their
    // start positions (their address may come back as a new table).
    std::unordered_set<const Table*> departed_;
    std::unordered_set<std::size_t> departedAt_;
    // Copies of the tables as they were at the start, by start position.
    std::unordered_map<std::size_t, DocumentChange::TableCopy> saved_;
};

}  // namespace lootforge
