#pragma once
// The Find and where-used commands of the main window. Find opens the find
// bar over the tree; typing selects the first match at or after the current
// item, Find Next and Find Previous go from match to match and wrap around.
// Find References lists the references to the selected table (or to the
// target of the selected reference) in the References panel, and Go to
// Table selects the own row of a reference's target.

#include <QObject>
#include <QTimer>

#include <cstddef>
#include <string>
#include <vector>

#include "ui/tree/TreeNavigator.h"

class QTreeView;

namespace lootforge {
class Table;
class TableDocument;
class TableRefEntry;
class TreeNode;
}  // namespace lootforge

namespace lootforge::ui {

class FindBar;
class ReferencesPanel;
class TableTreeModel;

class SearchCommands : public QObject {
    Q_OBJECT
public:
    SearchCommands(const TableDocument& doc, TableTreeModel& model, QTreeView& tree, FindBar& bar,
                   ReferencesPanel& panel, QObject* parent = nullptr);

    // Runs command `id`; does nothing where it does not apply.
    void run(int id);
    bool hasFindText() const;
    // The table that Find References works on for `node`: the table itself,
    // or the target of a reference; none for other nodes and dangling references.
    static const Table* tableOf(const TableDocument& doc, const TreeNode* node);

signals:
    // The find text changed, and with it whether Find Next and Find Previous apply.
    void findTextChanged();

private:
    void openBar();
    void closeBar();
    void searchNow();
    void step(int direction);
    void updateMatches();
    void showCount();
    void findReferences();
    void goToTable();
    void showReference(const TableRefEntry& reference);
    void documentChanged();
    const TreeNode* selectedNode() const;

    const TableDocument& doc_;
    TableTreeModel& model_;
    QTreeView& tree_;
    FindBar& bar_;
    ReferencesPanel& panel_;
    TreeNavigator navigator_;
    QTimer typing_;  // coalesces a burst of keystrokes into one search
    // The matches of matchedText_ in the document as it was at matchedGeneration_.
    std::string matchedText_;
    std::vector<std::size_t> matches_;
    unsigned matchedGeneration_ = 0;
    bool matchesValid_ = false;
};

}  // namespace lootforge::ui
