/*
 * Sets up the blueprint-and-amount page for item entries: the base class receives the entry with
 * its Name, Count and Range, the item browse kind and the texts, and supplies the checking and
 * writing.
 */
#include "ui/entry/ItemPage.h"

#include "model/Entries.h"

namespace lootforge::ui {

ItemPage::ItemPage(ItemEntry& entry, BlueprintBrowser& browser, QWidget* parent)
    : BlueprintAmountPage({entry, entry.Name, entry.Count, entry.Range}, tr("Item Blueprint"),
                          BrowseKind::Items,
                          tr("The minimum and maximum values should both be set to 1 for "
                             "non-stackable items.  For stackables, the count will be "
                             "randomized in the given range."),
                          browser, parent) {
    setObjectName(QStringLiteral("itemPage"));
}

}  // namespace lootforge::ui
