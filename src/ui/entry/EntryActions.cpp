#include "ui/entry/EntryActions.h"

#include <array>

namespace lootforge::ui {
namespace {

constexpr EntryAction kTreasureActions[] = {
    {NodeKind::None, 11025},
    {NodeKind::Gold, 11026},
    {NodeKind::Item, 11027},
    {NodeKind::TableRef, 11028},
};
constexpr EntryAction kEncounterActions[] = {
    {NodeKind::None, 11036},
    {NodeKind::Encounter, 11038},
    {NodeKind::TableRef, 11037},
};
constexpr EntryAction kPlaceableActions[] = {
    {NodeKind::None, 11036},
    {NodeKind::Placeable, 11040},
    {NodeKind::TableRef, 11037},
};

// One slot per entry-table type: Treasure, Encounter, Placeable.
std::array<NodeKind, 3>& lastActions() {
    static std::array<NodeKind, 3> last{NodeKind::None, NodeKind::None, NodeKind::None};
    return last;
}

bool isEntryTableType(TableType type) {
    return type == TableType::Treasure || type == TableType::Encounter || type == TableType::Placeable;
}

}  // namespace

std::span<const EntryAction> entryActions(TableType type) {
    switch (type) {
    case TableType::Treasure: return kTreasureActions;
    case TableType::Encounter: return kEncounterActions;
    case TableType::Placeable: return kPlaceableActions;
    case TableType::Profile: break;
    }
    return {};
}

bool offersAction(TableType type, NodeKind kind) {
    for (const EntryAction& a : entryActions(type))
        if (a.kind == kind) return true;
    return false;
}

int anyActionLabel(NodeKind kind) {
    for (TableType type : {TableType::Treasure, TableType::Encounter, TableType::Placeable})
        for (const EntryAction& a : entryActions(type))
            if (a.kind == kind) return a.labelId;
    return 0;
}

NodeKind LastEntryAction::of(TableType type) {
    return isEntryTableType(type) ? lastActions()[static_cast<std::size_t>(toInt(type))] : NodeKind::None;
}

void LastEntryAction::remember(TableType type, NodeKind kind) {
    // A kind the type does not offer (an entry of a loaded file that sits in
    // a table of another type) would start the next new entry on a page the
    // action list cannot show.
    if (isEntryTableType(type) && offersAction(type, kind))
        lastActions()[static_cast<std::size_t>(toInt(type))] = kind;
}

void LastEntryAction::reset() { lastActions().fill(NodeKind::None); }

}  // namespace lootforge::ui
