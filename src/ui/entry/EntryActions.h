#pragma once
// The "Action To Take" choices of the table item properties dialog: which
// entry kinds each table type offers, and the action last confirmed for
// each type, the start for the next new entry of that type.

#include <span>

#include "model/Enums.h"

namespace lootforge::ui {

struct EntryAction {
    NodeKind kind;
    int labelId;  // string-table text shown in the action list
};

// The actions a table of `type` offers, in list order; none for profile
// tables and unknown types.
std::span<const EntryAction> entryActions(TableType type);

// Whether a table of `type` offers entries of `kind`.
bool offersAction(TableType type, NodeKind kind);

// The label of `kind` as some table type offers it ("Drop Gold" for gold);
// 0 for kinds no list offers.
int anyActionLabel(NodeKind kind);

// The kind of the entry last confirmed in the dialog for a table of each
// type, for the rest of the run; "nothing" until then.
class LastEntryAction {
public:
    static NodeKind of(TableType type);
    // Remembered only for the three entry-table types and kinds they offer.
    static void remember(TableType type, NodeKind kind);
    // Back to "nothing" for every type (tests).
    static void reset();
};

}  // namespace lootforge::ui
