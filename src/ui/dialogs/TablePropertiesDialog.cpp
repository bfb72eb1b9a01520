#include "ui/dialogs/TablePropertiesDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QValidator>
#include <QVBoxLayout>

#include "model/NameRules.h"
#include "model/StandardCategory.h"
#include "model/Table.h"
#include "model/TableDocument.h"
#include "resources/StringTable.h"
#include "ui/MessageBoxes.h"
#include "ui/widgets/NumberEdit.h"
#include "ui/Texts.h"

namespace lootforge::ui {
namespace {

constexpr int kNameMaxLength = 64;
constexpr int kNumberMaxLength = 4;
constexpr int kLowestNumber = 100;
constexpr int kHighestNumber = 9999;
constexpr int kFirstModeString = 13001;  // 13001 + mode is the mode's name

// Table names are typed in lower case: every letter that reaches the field,
// typed or pasted, is turned into lower case.
class LowerCaseValidator : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString& input, int&) const override {
        input = input.toLower();
        return Acceptable;
    }
};

QString modeName(DecisionMode mode) { return text(kFirstModeString + toInt(mode)); }

}  // namespace

std::vector<DecisionMode> TablePropertiesDialog::modesFor(TableType type) {
    using M = DecisionMode;
    switch (type) {
    case TableType::Treasure:
        return {M::PickOneOf,        M::PickMultipleFrom,  M::PickByRacialType,
                M::PickByLevelRange, M::PickByRandomClass, M::PickBySpecific,
                M::PickByWeaponFocus, M::PickByArmorProficiency, M::PickByClass};
    case TableType::Encounter:
    case TableType::Placeable: return {M::PickOneOf, M::PickMultipleFrom};
    case TableType::Profile: break;
    }
    return {};
}

TablePropertiesDialog::TablePropertiesDialog(TableDocument& doc, Table& table, bool isNew, QWidget* parent)
    : QDialog(parent), doc_(doc), table_(table) {
    setWindowTitle(tr("Table Properties"));

    nameEdit_ = new QLineEdit(this);
    nameEdit_->setObjectName(QStringLiteral("nameEdit"));
    nameEdit_->setMaxLength(kNameMaxLength);
    // The stored name is shown as it is; only what the user types is lowered.
    nameEdit_->setText(isNew ? QString() : fromAnsi(table.Name));
    nameEdit_->setValidator(new LowerCaseValidator(nameEdit_));

    modeCombo_ = new QComboBox(this);
    modeCombo_->setObjectName(QStringLiteral("decisionModeCombo"));
    for (DecisionMode mode : modesFor(table.Type)) modeCombo_->addItem(modeName(mode), toInt(mode));
    const int current = modeCombo_->findData(toInt(table.Command));
    modeCombo_->setCurrentIndex(current >= 0 ? current : 0);

    globalCheck_ = new QCheckBox(
        tr("Global Table - Global tables will be made\navailable as starting points."), this);
    globalCheck_->setObjectName(QStringLiteral("globalCheck"));
    globalCheck_->setChecked(table.Global);

    numberEdit_ = new NumberEdit(this);
    numberEdit_->setObjectName(QStringLiteral("numberEdit"));
    numberEdit_->setRange(kLowestNumber, kHighestNumber);
    numberEdit_->setDigitsOnly(true);
    const QString number = QString::number(table.Number < kLowestNumber ? kLowestNumber : table.Number);
    // A number beyond the limit (from a file) is shown whole, so that OK
    // reports it instead of silently keeping its first digits.
    numberEdit_->setMaxLength(std::max<int>(kNumberMaxLength, static_cast<int>(number.size())));
    numberEdit_->setText(number);

    auto* nameLabel = new QLabel(tr("Table Name"), this);
    nameLabel->setBuddy(nameEdit_);
    auto* modeLabel = new QLabel(tr("Decision Mode"), this);
    modeLabel->setBuddy(modeCombo_);
    numberLabel_ = new QLabel(tr("Table Number"), this);
    numberLabel_->setObjectName(QStringLiteral("numberLabel"));
    numberLabel_->setBuddy(numberEdit_);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &TablePropertiesDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &TablePropertiesDialog::reject);

    auto* form = new QFormLayout;
    form->addRow(nameLabel, nameEdit_);
    form->addRow(modeLabel, modeCombo_);
    form->addRow(globalCheck_);
    form->addRow(numberLabel_, numberEdit_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addStretch();
    layout->addWidget(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(globalCheck_, &QCheckBox::toggled, this, &TablePropertiesDialog::updateNumberEnabling);
    connect(nameEdit_, &QLineEdit::textChanged, this, &TablePropertiesDialog::updateNumberEnabling);
    updateNumberEnabling();
    nameEdit_->setFocus();
}

bool TablePropertiesDialog::edit(QWidget* parent, TableDocument& doc, Table& table, bool isNew) {
    TablePropertiesDialog dialog(doc, table, isNew, parent);
    return dialog.exec() == QDialog::Accepted;
}

// A global table named like one of the game's standard categories takes
// that category's number, so it has no number field of its own.
void TablePropertiesDialog::updateNumberEnabling() {
    const bool numbered =
        globalCheck_->isChecked() && findStandardCategory(toAnsi(nameEdit_->text())) == nullptr;
    numberLabel_->setEnabled(numbered);
    numberEdit_->setEnabled(numbered);
}

TablePropertiesDialog::Choice TablePropertiesDialog::choice() const {
    Choice c;
    c.mode = modeCombo_->currentIndex() >= 0 ? static_cast<DecisionMode>(modeCombo_->currentData().toInt())
                                             : table_.Command;
    c.number = numberEdit_->isEnabled() ? numberEdit_->value() : -1;
    c.name = toAnsi(nameEdit_->text());
    c.global = globalCheck_->isChecked();
    return c;
}

TablePropertiesDialog::Failure TablePropertiesDialog::firstFailure(const Choice& c) const {
    if (numberEdit_->isEnabled())
        if (int id = doc_.checkTableNumber(table_, c.number)) return {id, numberEdit_};
    if (!isValidName(c.name)) return {strings::InvalidTableName, nameEdit_};
    // Another table of any type with the name refuses the rename; the main
    // window owns that message.
    if (c.name != table_.Name && doc_.findTable(c.name, AnyTableType))
        return {strings::TableNameExists, nameEdit_, true};
    return {};
}

bool TablePropertiesDialog::apply(const Choice& c) {
    // The checks above leave renameTable nothing to refuse; should it refuse
    // all the same, it has told the user and nothing else changes.
    if (!doc_.renameTable(table_, c.name)) return false;
    doc_.setGlobal(table_, c.global);
    table_.Command = c.mode;
    table_.Number = c.number;
    return true;
}

void TablePropertiesDialog::accept() {
    const Choice c = choice();
    if (const Failure f = firstFailure(c); f.messageId != 0) {
        MessageBoxes::show(f.mainWindowOwns ? parentWidget() : this, text(f.messageId), Buttons::Ok);
        f.field->setFocus();
        if (auto* edit = qobject_cast<QLineEdit*>(f.field)) edit->selectAll();
        if (auto* number = qobject_cast<NumberEdit*>(f.field)) number->selectAll();
        return;
    }
    if (apply(c)) QDialog::accept();
}

}  // namespace lootforge::ui
