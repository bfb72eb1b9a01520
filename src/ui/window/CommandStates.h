#pragma once
// Which commands apply: each Edit command asks the selected node (or its
// parent) whether it applies; the file commands always apply, but for Save,
// which waits for a change.

namespace lootforge {
class Table;
class TreeNode;
}

namespace lootforge::ui {

// What the enabling rules look at in the tree.
struct TreeSelection {
    const TreeNode* selected = nullptr;  // node of the selected item
    const TreeNode* parent = nullptr;    // node of its parent item
    bool hasPrevious = false;            // the selected item has a previous sibling
    bool hasNext = false;                // ... a next sibling
    const Table* table = nullptr;        // the selected table, or the selected reference's target
    bool hasFindText = false;            // the find bar holds a text
    bool canCopy = false;                // the selection is an entry or a table that can be copied
    bool hasClipboardText = false;       // the clipboard holds something to try to paste
};

bool isCommandEnabled(int id, const TreeSelection& selection, bool documentModified);

}  // namespace lootforge::ui
