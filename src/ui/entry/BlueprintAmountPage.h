#pragma once
// The shared body of the item and creature pages: a blueprint with its
// "..." button, an optional note, and the minimum and maximum amount.

#include <string>

#include "ui/entry/AmountFields.h"
#include "ui/browse/BlueprintBrowser.h"
#include "ui/entry/EntryPage.h"

namespace lootforge::ui {

class BlueprintField;

class BlueprintAmountPage : public EntryPage {
    Q_OBJECT
public:
    // The entry fields the page edits.
    struct Fields {
        TableEntry& entry;
        std::string& name;
        int& count;
        int& range;
    };

    BlueprintAmountPage(Fields fields, const QString& blueprintLabel, BrowseKind kind, const QString& note,
                        BlueprintBrowser& browser, QWidget* parent);

    TableEntry& entry() const override { return fields_.entry; }
    bool validateAndApply() override;
    QList<QWidget*> fields() const override;

private:
    Fields fields_;
    BlueprintField* blueprint_;
    AmountFields amount_;
};

}  // namespace lootforge::ui
