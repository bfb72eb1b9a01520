#pragma once
// The page of a "Drop Item" entry: item blueprint and stack size range.

#include "ui/entry/BlueprintAmountPage.h"

namespace lootforge {
class ItemEntry;
}

namespace lootforge::ui {

class ItemPage : public BlueprintAmountPage {
    Q_OBJECT
public:
    ItemPage(ItemEntry& entry, BlueprintBrowser& browser, QWidget* parent = nullptr);
};

}  // namespace lootforge::ui
