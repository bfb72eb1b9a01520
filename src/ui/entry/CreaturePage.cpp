/*
 * Binds the shared blueprint and amount page to an encounter entry, with creatures to browse and
 * an empty note, which adds no note row.
 */
#include "ui/entry/CreaturePage.h"

#include "model/Entries.h"

namespace lootforge::ui {

CreaturePage::CreaturePage(EncounterEntry& entry, BlueprintBrowser& browser, QWidget* parent)
    : BlueprintAmountPage({entry, entry.Name, entry.Count, entry.Range}, tr("Creature Blueprint"),
                          BrowseKind::Creatures, QString(), browser, parent) {
    setObjectName(QStringLiteral("creaturePage"));
}

}  // namespace lootforge::ui
