#pragma once
// TableDocument: the open document, its tables and category roots, and the
// rules that span it: names, numbers, references, recursion, creation and
// deletion, loading and saving.

#include <array>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "model/CategoryNode.h"
#include "model/Entries.h"
#include "model/Prompter.h"
#include "model/Table.h"

namespace lootforge {

class ChangeRecorder;
class DocumentChange;
class DocumentObserver;

class TableDocument {
public:
    TableDocument();
    ~TableDocument();
    TableDocument(const TableDocument&) = delete;
    TableDocument& operator=(const TableDocument&) = delete;

    // The file the document was loaded from or last saved to; empty when none.
    std::string path;
    // True when the document differs from its file.
    bool modified = false;

    const std::vector<std::unique_ptr<Table>>& tables() const { return tables_; }
    CategoryNode& categoryRoot(TableType type) const;
    const std::array<std::unique_ptr<CategoryNode>, 4>& categoryRoots() const { return roots_; }

    // Who answers questions and who hears of changes. Neither is owned; both
    // may be null (questions are then answered by a SilentPrompter).
    void setPrompter(Prompter* prompter) { prompter_ = prompter; }
    void setObserver(DocumentObserver* observer) { observer_ = observer; }
    Prompter& prompter() const;
    DocumentObserver* observer() const { return observer_; }

    // Undo and redo. While a recorder is set, the document tells it of every
    // table it is about to change, so that the whole command becomes one
    // step (ChangeRecorder sets and clears itself). Code that writes a
    // table's fields or its entries' fields in place calls aboutToChange
    // first; that also renews the table's revision.
    void setRecorder(ChangeRecorder* recorder);
    ChangeRecorder* recorder() const { return recorder_; }
    void aboutToChange(const Table& table);
    // True while a step is being recorded that has announced `table` (or
    // made it): its fields may still change before the step ends, as a
    // modal dialog writes them only when it is accepted, without another
    // announcement. A copy taken now must not be trusted afterwards.
    bool isChanging(const Table& table) const { return recorder_ && table.revision() > stepStart_; }
    // What a copy of a table, or anything worked out of it, is taken at.
    struct TableVersion {
        std::uint64_t revision = 0;
        bool changing = false;  // isChanging then
    };
    TableVersion versionOf(const Table& table) const { return {table.revision(), isChanging(table)}; }
    // Whether what was taken at `version` still shows the table: the same
    // revision, and for what was taken while a step had announced the
    // table, that step still open.
    bool isCurrent(const Table& table, TableVersion version) const {
        return version.revision == table.revision() && (!version.changing || isChanging(table));
    }

    // Lookup: the first table in document order with exactly this name and
    // type (AnyTableType: any type). Constant time on average.
    Table* findTable(std::string_view name, TableType type) const;
    int indexOf(const Table& table) const;

    // Empties the document and rebuilds its four roots; with the profile table
    // when asked. Clears path and modified.
    void newDocument(bool withProfileTable);
    // Adds a global table "Profiles" of type Profile when there is no Profile table.
    void ensureProfilesTable();

    // Appends a complete table (new table, loaded table). The references
    // that already carry its name count toward it, so it is shown at its
    // root only when none do (or it is global); its own references count
    // toward their targets.
    Table& addTable(std::unique_ptr<Table> table);

    // Checks a dialog runs before it applies anything. Each answers 0 when
    // the value may be applied, else the string-table id of the message to
    // show; they ask nothing and change nothing.
    //
    // A name for `table` (none for a table not yet in the document) of
    // `type`: the table-name rule, then no other table of any type may have
    // it. A table keeping its own name passes the second test.
    int checkTableName(const Table* table, TableType type, std::string_view name) const;
    // `number` as the Number of global `table`: the range, then no other
    // global table of any type may have it.
    int checkTableNumber(const Table& table, int number) const;
    // `target` as the table that `entry` (none for a new entry) of table
    // `owner` runs: the table-name rule; a table of that name and of the
    // owner's type must not reach the owner by references (the owner itself
    // included); unless the name is the entry's own, no table of another
    // type may be all that has it.
    int checkReferenceTarget(const TableRefEntry* entry, const Table& owner, std::string_view target) const;

    // Name and number rules. renameTable shows the message of checkTableName
    // and refuses a name it refuses.
    bool renameTable(Table& table, const std::string& newName);
    void setGlobal(Table& table, bool global);

    // Entries. A table reference counts once it stands in its table
    // (insertEntry) and stops counting when it is deleted.
    // Inserts at the end (no position) or right behind entry `after`.
    std::size_t insertEntry(Table& table, std::unique_ptr<TableEntry> entry,
                            std::optional<std::size_t> after = std::nullopt);
    void moveEntry(Table& table, const TableEntry& entry, int direction);
    // Inserts several entries at once, the first at index `at` (at most the
    // end), in their order; the tree hears of them in one event. Answers the
    // index of the first.
    std::size_t insertEntries(Table& table, std::vector<std::unique_ptr<TableEntry>> entries, std::size_t at);
    // Puts `moved` (entries of `table`, in the order given) in front of the
    // entry that stands at index `before` (the end when past it), keeping
    // the order of the others. False when the order stays as it was.
    bool placeEntries(Table& table, const std::vector<const TableEntry*>& moved, std::size_t before);
    bool deleteEntry(TableEntry& entry, bool ask);
    bool deleteTable(Table& table, bool ask);

    // References. assignReference shows the message of checkReferenceTarget
    // and refuses a target it refuses; it asks before creating a missing
    // table and before releasing the last reference of the old target.
    bool assignReference(TableRefEntry& entry, const std::string& newName);
    bool releaseEntryReference(TableRefEntry& entry, bool ask);
    void releaseReference(Table* table, bool deleteIt);
    void showAtRoot(Table& table);

    // Who refers to a table. The document keeps one index of the table
    // references in its tables by the name they carry, in step with every
    // operation; each table's referenceCount is the number of references
    // that resolve to it.
    //
    // The references that resolve to `table`, in the order they were counted;
    // none when another table of its name and type comes first.
    std::vector<TableRefEntry*> referencesTo(const Table& table) const;
    // How many references in tables of `type` carry `name`, whether or not
    // a table of that name exists.
    std::size_t referenceCountOf(std::string_view name, TableType type) const;
    // Adds a reference of a table in the document to the index and counts it
    // toward its target, telling the tree nothing (loading counts this way);
    // a reference already counted is left alone.
    void countReference(TableRefEntry& entry);

    // Whether the tree shows this table directly under its root.
    static bool isShownAtRoot(const Table& table) {
        return table.Global || table.referenceCount == 0;
    }

    // Cycle guard: leaves mark 1 on exactly the tables from which
    // `start` cannot be reached by following references, 0 on the others.
    void markReferrers(Table& start);

    // Lifecycle. loadDocument reports its own errors through the prompter.
    bool loadDocument(const std::string& path);
    // As loadDocument, with the file's bytes already in memory; `path` is
    // named in error reports.
    bool loadDocumentFrom(std::string_view bytes, const std::string& path);
    bool saveDocument(const std::string& path);
    // Serialises the whole document as the file holds it.
    std::string toXml() const;

    // After a file has been read: count the references afresh, add the
    // profile table, and tell the tree that the document is complete.
    void finishLoad();

private:
    friend class DocumentChange;
    // Undo and redo: puts these tables in place of the document's, counts
    // every reference afresh as loading does (without adding a profile
    // table) and tells the observer documentRestored. The tables that are
    // handed over again keep their objects.
    void restoreTables(std::vector<std::unique_ptr<Table>> tables);
    // Takes all tables out of the document, in order, leaving its indexes
    // for restoreTables to rebuild.
    std::vector<std::unique_ptr<Table>> releaseTables();

    // What the tree shows of the tables and references that carry some
    // names, taken before an operation changes names, so that afterwards the
    // counts can be brought in step and the changes told (settle).
    struct NameSnapshot {
        std::vector<std::string> names;
        std::unordered_map<const Table*, bool> shownAtRoot;
        std::unordered_map<const TableRefEntry*, const Table*> targets;
    };
    NameSnapshot snapshotNames(std::initializer_list<std::string_view> names) const;
    // Recounts the references of every table that carries one of the
    // snapshot's names and tells the tree what changed: a table that left or
    // joined its root (a table new to the document: tableAdded when shown
    // there), a reference whose target changed.
    void settle(const NameSnapshot& before);
    // Puts a counted reference into the index, or takes it out (false when
    // it was not there). Counts are left to the caller.
    void indexReference(TableRefEntry& entry);
    bool unindexReference(TableRefEntry& entry);
    bool isCounted(const TableRefEntry& entry) const { return counted_.count(&entry) != 0; }
    // One more reference resolves to `table`: a table that was shown only at
    // its root is now shown only inside references.
    void addReferenceTo(Table& table);

    // Whether `to` can be reached from `from` by following references
    // (a table reaches itself).
    bool reaches(const Table& from, const Table& to) const;
    void indexTable(Table& table, bool appended);
    void unindexTable(Table& table);
    std::unique_ptr<Table> takeTable(Table& table);
    void destroyTable(Table& table);
    Answer ask(int stringId, Buttons buttons) const;

    std::vector<std::unique_ptr<Table>> tables_;
    std::array<std::unique_ptr<CategoryNode>, 4> roots_;
    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    // Name -> the tables of that name in document order.
    std::unordered_map<std::string, std::vector<Table*>, NameHash, std::equal_to<>> byName_;
    // Name -> the counted references that carry it, of tables of any type.
    std::unordered_map<std::string, std::vector<TableRefEntry*>, NameHash, std::equal_to<>> refsByName_;
    std::unordered_set<const TableRefEntry*> counted_;
    Prompter* prompter_ = nullptr;
    DocumentObserver* observer_ = nullptr;
    ChangeRecorder* recorder_ = nullptr;
    std::uint64_t stepStart_ = 0;  // the latest table revision when the recorder was set
};

}  // namespace lootforge
