#pragma once
// DocumentChange: one recorded step of editing a document, able to take the
// document back to the state before the step and forward again. It holds
// only what the step touched: the tables it added or removed, and for each
// table it changed the header before and after and the range of entries
// that differs.

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "model/Enums.h"

namespace lootforge {

class Table;
class TableDocument;
class TableEntry;

class DocumentChange {
public:
    ~DocumentChange();
    DocumentChange(const DocumentChange&) = delete;
    DocumentChange& operator=(const DocumentChange&) = delete;

    // Bring the document from the state after the step back to the state
    // before it, or forward again. Both leave the document exactly as it
    // was then (the same file bytes), with its references counted as a fresh
    // load counts them, and tell the observer documentRestored(). Tables and
    // entries the step did not touch keep their objects.
    void undo(TableDocument& doc) const;
    void redo(TableDocument& doc) const;

    // Bytes held by the step.
    std::size_t memoryUse() const;

private:
    friend class ChangeRecorder;
    DocumentChange();

    // A table's own fields, without its entries.
    struct Header {
        std::string Name;
        DecisionMode Command = DecisionMode::PickOneOf;
        bool Global = false;
        int Number = -1;
        TableType Type = TableType::Treasure;
        bool operator==(const Header&) const = default;
    };
    // A table as a header and copies of its entries (owned by no table).
    struct TableCopy {
        Header header;
        std::vector<std::unique_ptr<TableEntry>> entries;
    };
    // A table that stays in the document through the step but changes: its
    // positions before and after, its header, and the entries that differ
    // (from `prefix` on, less the common tail).
    struct TableEdit {
        std::size_t beforeIndex = 0;
        std::size_t afterIndex = 0;
        Header headerBefore, headerAfter;
        std::size_t prefix = 0;
        std::vector<std::unique_ptr<TableEntry>> entriesBefore, entriesAfter;
    };
    // A whole table that joins or leaves the document, at its position.
    struct WholeTable {
        std::size_t index = 0;
        TableCopy copy;
    };

    static Header headerOf(const Table& table);
    static void setHeader(Table& table, const Header& header);
    // Copies of entries, owned by `owner` (none for the step's own copies).
    static std::vector<std::unique_ptr<TableEntry>> copyEntries(
        const std::vector<std::unique_ptr<TableEntry>>& entries, std::size_t from, std::size_t to, Table* owner);
    static TableCopy copyOf(const Table& table);
    static std::unique_ptr<Table> makeTable(const TableCopy& copy);

    // Brings the document from one side to the other; `forward` redoes.
    void apply(TableDocument& doc, bool forward) const;

    std::size_t tablesBefore_ = 0, tablesAfter_ = 0;
    std::vector<WholeTable> removed_;  // by index before, ascending
    std::vector<WholeTable> added_;    // by index after, ascending
    std::vector<TableEdit> edits_;
};

}  // namespace lootforge
