#pragma once
// What the tree greys, and why: entries that no character can reach, and
// tables that the export writes but that no reachable entry calls.
//
// An entry's own reason depends on its table alone and is worked out on
// the window's thread for a table whose items are asked about, once per
// revision of the table. Which tables are never called depends on the
// whole document: that is worked out on a worker from the document's
// copies, after each change, and the marks follow when it is done.

#include <QObject>

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "model/TableDocument.h"

namespace lootforge {
class TreeNode;
}  // namespace lootforge

namespace lootforge::ui {

class DocumentCopies;

class DeadEntryMarks : public QObject {
    Q_OBJECT
public:
    DeadEntryMarks(const TableDocument& doc, DocumentCopies& copies, QObject* parent = nullptr);

    // Why the node can never act, as the tree's tooltip says it ("Never
    // acts: ...", "Never runs: ..."); empty when it can, or when it is not
    // an entry or a table.
    std::string reason(const TreeNode* node) const;

    // The document changed: the tables never called are worked out again.
    void documentChanged();
    // The table is about to be destroyed: nothing is kept of it.
    void tableDeleted(const Table& table);
    // The document was emptied or replaced: nothing is kept of its tables.
    void forgetTables();
    // True while the tables never called are still to be worked out anew.
    bool pending() const { return due_ || running_ > 0; }

signals:
    // The tables never called are known anew: the marks may have changed.
    void changed();

private:
    struct OwnReasons {
        TableDocument::TableVersion version;
        std::vector<std::string> reasons;
    };
    const std::vector<std::string>& ownReasons(const Table& table) const;
    void findTablesNeverCalled();
    void tablesNeverCalledFound(std::uint64_t request, const std::vector<const Table*>& found);

    const TableDocument& doc_;
    DocumentCopies& copies_;
    mutable std::unordered_map<const Table*, OwnReasons> own_;
    std::unordered_set<const Table*> neverCalled_;
    bool due_ = false;     // a change is not yet followed by a computation
    bool timed_ = false;   // findTablesNeverCalled is due on the next turn of the event loop
    int running_ = 0;      // computations under way
    std::uint64_t requests_ = 0;  // the latest computation's number; older results are dropped
};

}  // namespace lootforge::ui
