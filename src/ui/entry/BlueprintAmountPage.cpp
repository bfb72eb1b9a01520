/*
 * Edits a name, a count and a range in place, through references into the caller's entry. The
 * constructor loads the widgets from them, and validateAndApply() writes them back once the name
 * and then the amount have passed their checks. Until then the entry keeps its old values, however
 * much the user types.
 */
#include "ui/entry/BlueprintAmountPage.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "model/NameRules.h"
#include "resources/StringTable.h"
#include "ui/entry/BlueprintField.h"
#include "ui/widgets/NumberEdit.h"

namespace lootforge::ui {

// `fields_` copies the struct but not what it refers to, so the entry must outlive the page.
BlueprintAmountPage::BlueprintAmountPage(Fields fields, const QString& blueprintLabel, BrowseKind kind,
                                         const QString& note, BlueprintBrowser& browser, QWidget* parent)
    : EntryPage(parent), fields_(fields), blueprint_(new BlueprintField(kind, browser, this)), amount_(this) {
    blueprint_->setName(fields_.name);
    amount_.show(fields_.count, fields_.range);

    auto* form = new QFormLayout(this);
    form->setContentsMargins(0, 0, 0, 0);
    auto* label = new QLabel(blueprintLabel, this);
    blueprint_->setLabel(*label);
    form->addRow(label, blueprint_);
    if (!note.isEmpty()) {
        auto* text = new QLabel(note, this);
        text->setObjectName(QStringLiteral("noteLabel"));
        text->setWordWrap(true);
        // Wraps to the page's width instead of widening the dialog.
        text->setMinimumWidth(text->fontMetrics().averageCharWidth() * 30);
        form->addRow(text);
    }
    form->addRow(amount_.minimumLabel(), amount_.minimumEdit());
    form->addRow(amount_.maximumLabel(), amount_.maximumEdit());
}

QList<QWidget*> BlueprintAmountPage::fields() const {
    return {blueprint_->edit(), blueprint_->browseButton(), amount_.minimumEdit(), amount_.maximumEdit()};
}

bool BlueprintAmountPage::validateAndApply() {
    const std::string name = blueprint_->name();
    if (!isValidName(name)) return refuse(strings::InvalidBlueprintName, blueprint_->edit());
    QWidget* failed = nullptr;
    // check() sets `failed` whenever it returns a message id, so refuse() gets a real field here.
    if (int id = amount_.check(failed)) return refuse(id, failed);

    // All three are written together after the last check, so a refused page leaves no
    // half-changed entry.
    fields_.name = name;
    fields_.count = amount_.count();
    fields_.range = amount_.range();
    return true;
}

}  // namespace lootforge::ui
