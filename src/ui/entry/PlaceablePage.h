#pragma once
// The page of a "Spawn Placeable" entry: the placeable blueprint.

#include "ui/browse/BlueprintBrowser.h"
#include "ui/entry/EntryPage.h"

namespace lootforge {
class PlaceableEntry;
}

namespace lootforge::ui {

class BlueprintField;

class PlaceablePage : public EntryPage {
    Q_OBJECT
public:
    PlaceablePage(PlaceableEntry& entry, BlueprintBrowser& browser, QWidget* parent = nullptr);

    TableEntry& entry() const override;
    bool validateAndApply() override;
    QList<QWidget*> fields() const override;

private:
    PlaceableEntry& entry_;
    BlueprintField* blueprint_;
};

}  // namespace lootforge::ui
