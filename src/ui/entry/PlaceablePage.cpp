/*
 * Edits the single field of a placeable entry, its blueprint name. The constructor loads the name
 * into a BlueprintField, and validateAndApply() writes it back only when isValidName() accepts it.
 */
#include "ui/entry/PlaceablePage.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "model/Entries.h"
#include "model/NameRules.h"
#include "resources/StringTable.h"
#include "ui/entry/BlueprintField.h"

namespace lootforge::ui {

PlaceablePage::PlaceablePage(PlaceableEntry& entry, BlueprintBrowser& browser, QWidget* parent)
    : EntryPage(parent), entry_(entry), blueprint_(new BlueprintField(BrowseKind::Placeables, browser, this)) {
    setObjectName(QStringLiteral("placeablePage"));
    blueprint_->setName(entry.Name);
    auto* form = new QFormLayout(this);
    form->setContentsMargins(0, 0, 0, 0);
    auto* label = new QLabel(tr("Placeable Blueprint"), this);
    blueprint_->setLabel(*label);
    form->addRow(label, blueprint_);
}

TableEntry& PlaceablePage::entry() const { return entry_; }

// Lists the inner widgets rather than the BlueprintField around them, so the dialog's tab chain
// stops at the edit and then at the browse button.
QList<QWidget*> PlaceablePage::fields() const { return {blueprint_->edit(), blueprint_->browseButton()}; }

bool PlaceablePage::validateAndApply() {
    const std::string name = blueprint_->name();
    if (!isValidName(name)) return refuse(strings::InvalidBlueprintName, blueprint_->edit());
    entry_.Name = name;
    return true;
}

}  // namespace lootforge::ui
