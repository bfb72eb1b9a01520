/*
 * Edits an entry that runs another table of the same type. The constructor offers the tables that
 * can be chosen without a cycle, but a name may also be typed freely, so validateAndApply()
 * repeats the cycle test on the final text. Both tests read the marks that markReferrers() leaves
 * on the document's tables, where 0 means the table can reach the owner. The owner's type also
 * decides which fields count: amounts are off in placeable tables, modifier and specific are on
 * only in treasure tables.
 */
#include "ui/entry/TableRefPage.h"

#include <QCompleter>
#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>

#include <algorithm>
#include <string>
#include <vector>

#include "model/Entries.h"
#include "model/NameRules.h"
#include "model/TableDocument.h"
#include "resources/StringTable.h"
#include "ui/widgets/LimitedText.h"
#include "ui/widgets/NumberEdit.h"
#include "ui/Texts.h"

namespace lootforge::ui {
namespace {

constexpr int kNameLimit = 64;
constexpr int kHighestModifier = 20;

// The names of the tables of `owner`'s type that cannot reach `owner`,
// sorted as a list box sorts: ignoring case first, then by bytes.
QStringList offeredTargets(TableDocument& doc, Table& owner) {
    // Must run right before the marks are read. If table A already runs the owner, A is marked 0
    // and left out, because the owner running A would loop.
    doc.markReferrers(owner);
    std::vector<std::string> names;
    for (const auto& t : doc.tables())
        if (t->Type == owner.Type && t->mark != 0) names.push_back(t->Name);
    QStringList list;
    for (const std::string& n : names) list << fromAnsi(n);
    // Compares exactly, so "Gems" and "gems" both stay in the list.
    list.removeDuplicates();
    // The second comparison settles names that differ only in case, giving them a fixed order:
    // "Apple", "apple", "bat".
    std::sort(list.begin(), list.end(), [](const QString& a, const QString& b) {
        const int folded = a.compare(b, Qt::CaseInsensitive);
        return folded != 0 ? folded < 0 : a < b;
    });
    return list;
}

}  // namespace

TableRefPage::TableRefPage(TableDocument& doc, Table& owner, TableRefEntry& entry, QWidget* parent)
    : EntryPage(parent),
      doc_(doc),
      owner_(owner),
      entry_(entry),
      tableName_(new QComboBox(this)),
      amount_(this),
      modifier_(new QComboBox(this)),
      specific_(new QComboBox(this)) {
    setObjectName(QStringLiteral("tableRefPage"));

    tableName_->setObjectName(QStringLiteral("tableNameCombo"));
    tableName_->setEditable(true);
    // Without this, pressing Enter would add the typed text to the list of offered tables.
    tableName_->setInsertPolicy(QComboBox::NoInsert);
    // A long table name in the list does not widen the dialog.
    tableName_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    tableName_->setMinimumContentsLength(16);
    tableName_->addItems(offeredTargets(doc, owner));
    // Table names are case-sensitive: the completer only suggests, and the
    // combo never swaps a typed name for a list item that differs in case.
    auto* completer = new QCompleter(tableName_->model(), tableName_);
    completer->setCaseSensitivity(Qt::CaseSensitive);
    completer->setCompletionMode(QCompleter::PopupCompletion);
    tableName_->setCompleter(completer);
    // Has to follow addItems(): filling an empty combo selects its first item, which would replace
    // the entry's name with the first table offered.
    setLimitedText(*tableName_->lineEdit(), kNameLimit, fromAnsi(entry.Name));

    if (isPlaceable())
        amount_.disable();
    else
        amount_.show(entry.Count, entry.Range);

    modifier_->setObjectName(QStringLiteral("modifierCombo"));
    // The first row stands for -1 and the numbers follow it, so modifier m sits at row m + 1.
    modifier_->addItem(text(11020));
    for (int m = 0; m <= kHighestModifier; ++m) modifier_->addItem(QString::number(m));
    specific_->setObjectName(QStringLiteral("specificCombo"));
    specific_->addItems({text(11020), text(11007), text(11008)});

    auto* modifierLabel = new QLabel(tr("Modifier"), this);
    auto* specificLabel = new QLabel(tr("Specific"), this);
    modifierLabel->setBuddy(modifier_);
    specificLabel->setBuddy(specific_);
    if (isTreasure()) {
        // Clamping keeps values from a loaded entry on an existing row: 5 selects row 6, 30
        // becomes 20 and selects row 21, and anything below -1 selects row 0.
        modifier_->setCurrentIndex(std::clamp(entry.Modifier, -1, kHighestModifier) + 1);
        specific_->setCurrentIndex(std::clamp(entry.Specific, -1, 1) + 1);
    } else {
        for (QWidget* w : {static_cast<QWidget*>(modifier_), static_cast<QWidget*>(specific_),
                           static_cast<QWidget*>(modifierLabel), static_cast<QWidget*>(specificLabel)})
            w->setEnabled(false);
        // Index -1 leaves the combo blank, so a disabled field shows no value.
        modifier_->setCurrentIndex(-1);
        specific_->setCurrentIndex(-1);
    }

    auto* form = new QFormLayout(this);
    form->setContentsMargins(0, 0, 0, 0);
    auto* nameLabel = new QLabel(tr("Table Name"), this);
    nameLabel->setBuddy(tableName_);
    tableName_->lineEdit()->setAccessibleName(nameLabel->text());
    form->addRow(nameLabel, tableName_);
    auto* note = new QLabel(
        tr("The minimum and maximum specify the number of times this table will be used for generation."),
        this);
    note->setObjectName(QStringLiteral("noteLabel"));
    note->setWordWrap(true);
    // Wraps to the page's width instead of widening the dialog.
    note->setMinimumWidth(note->fontMetrics().averageCharWidth() * 30);
    form->addRow(note);
    form->addRow(amount_.minimumLabel(), amount_.minimumEdit());
    form->addRow(amount_.maximumLabel(), amount_.maximumEdit());
    form->addRow(modifierLabel, modifier_);
    form->addRow(specificLabel, specific_);
}

TableEntry& TableRefPage::entry() const { return entry_; }

QList<QWidget*> TableRefPage::fields() const {
    return {tableName_, amount_.minimumEdit(), amount_.maximumEdit(), modifier_, specific_};
}

bool TableRefPage::isTreasure() const { return owner_.Type == TableType::Treasure; }
bool TableRefPage::isPlaceable() const { return owner_.Type == TableType::Placeable; }

// False for a name that no table of this type has; such a name goes on to assignReference().
bool TableRefPage::wouldRecurse(const std::string& name) const {
    // Marked afresh: the marks are scratch space that other operations share.
    doc_.markReferrers(owner_);
    const Table* target = doc_.findTable(name, owner_.Type);
    return target && target->mark == 0;
}

bool TableRefPage::validateAndApply() {
    // Placeable tables have their amount fields disabled, so these values of 1 are what gets
    // stored for them.
    int count = 1;
    int range = 1;
    if (!isPlaceable()) {
        QWidget* failed = nullptr;
        if (int id = amount_.check(failed)) return refuse(id, failed);
        count = amount_.count();
        range = amount_.range();
    }
    // Any new check belongs above the assignReference() call: that call can change the document,
    // and a failure after it would leave the change in place with the entry half written.
    const std::string name = toAnsi(tableName_->currentText());
    if (!isValidName(name)) return refuse(strings::InvalidTableName, tableName_);
    if (wouldRecurse(name)) return refuse(strings::ReferenceWouldRecurse, tableName_);
    // Questions and refusals of the assignment come from the document's
    // prompter, owned by the main window.
    if (!doc_.assignReference(entry_, name)) {
        tableName_->setFocus(Qt::OtherFocusReason);
        return false;
    }

    // The name is not set here; it was passed to assignReference() together with the entry.
    entry_.Count = count;
    entry_.Range = range;
    // Reverses the row offset used in the constructor: row 6 gives 5, row 0 gives -1. Other table
    // types need the explicit -1, because their blank combos report index -1 and the subtraction
    // would give -2.
    entry_.Modifier = isTreasure() ? modifier_->currentIndex() - 1 : -1;
    entry_.Specific = isTreasure() ? specific_->currentIndex() - 1 : -1;
    return true;
}

}  // namespace lootforge::ui
