/*
 * Answers, for one command id, whether it applies to a snapshot of the tree selection and the
 * document's modified flag. It changes nothing, and an id without a case of its own counts as
 * enabled.
 */
#include "ui/window/CommandStates.h"

#include "model/TreeNode.h"
#include "ui/window/Commands.h"

namespace lootforge::ui {

bool isCommandEnabled(int id, const TreeSelection& s, bool documentModified) {
    const TreeNode* sel = s.selected;
    const TreeNode* parent = s.parent;
    switch (id) {
    case command::Save: return documentModified;
    case command::InsertNewIn: return sel && sel->canCreateIn();
    case command::InsertNewAfter: return parent && parent->canCreateIn();
    case command::InsertTable: return sel && sel->canCreateTable();
    case command::Properties: return sel && sel->canEditProperties();
    case command::TableProperties: return sel && sel->canEditTableProperties();
    case command::MoveUp: return parent && parent->canMoveChildren() && s.hasPrevious;
    case command::MoveDown: return parent && parent->canMoveChildren() && s.hasNext;
    case command::Delete: return sel && sel->canDelete();
    case command::FindNext:
    case command::FindPrevious: return s.hasFindText;
    case command::FindReferences: return s.table != nullptr;
    case command::Copy:
    case command::Duplicate: return s.canCopy;
    // Needs no null check on `sel`: canCopy is false when nothing is selected.
    case command::Cut: return s.canCopy && sel->canDelete();
    case command::Paste: return sel && s.hasClipboardText;
    // A reference whose target does not exist leaves s.table null, so there is nowhere to go and
    // the command stays disabled.
    case command::GoToTable: return sel && sel->getKind() == NodeKind::TableRef && s.table;
    default: return true;
    }
}

}  // namespace lootforge::ui
