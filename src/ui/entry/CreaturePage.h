#pragma once
// The page of a "Spawn Creature/NPC" entry: creature blueprint and the
// range of how many spawn.

#include "ui/entry/BlueprintAmountPage.h"

namespace lootforge {
class EncounterEntry;
}

namespace lootforge::ui {

class CreaturePage : public BlueprintAmountPage {
    Q_OBJECT
public:
    CreaturePage(EncounterEntry& entry, BlueprintBrowser& browser, QWidget* parent = nullptr);
};

}  // namespace lootforge::ui
