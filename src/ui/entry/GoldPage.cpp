/*
 * Edits the dice count, die and multiplier of a gold entry. The constructor copies the entry into
 * three text fields, and validateAndApply() reads them back, checks them in tab order and writes
 * all three or none. The page holds a reference to the entry, so the entry must outlive it.
 */
#include "ui/entry/GoldPage.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>

#include <cmath>

#include "document/LenientNumbers.h"
#include "model/Entries.h"
#include "resources/StringTable.h"
#include "ui/widgets/LimitedText.h"
#include "ui/widgets/NumberEdit.h"
#include "ui/Texts.h"

namespace lootforge::ui {
namespace {

constexpr int kMaxDice = 9999;
constexpr int kMaxDie = 9999;

NumberEdit* numberEdit(QWidget* page, const char* name, int minimum, int maximum) {
    auto* edit = new NumberEdit(page);
    edit->setObjectName(QLatin1String(name));
    edit->setRange(minimum, maximum);
    return edit;
}

}  // namespace

GoldPage::GoldPage(GoldEntry& entry, QWidget* parent)
    : EntryPage(parent),
      entry_(entry),
      diceCount_(numberEdit(this, "diceCountEdit", 1, kMaxDice)),
      die_(numberEdit(this, "dieEdit", 2, kMaxDie)),
      multiplier_(new QLineEdit(this)) {
    setObjectName(QStringLiteral("goldPage"));
    diceCount_->setDigitsOnly(true);
    multiplier_->setObjectName(QStringLiteral("multiplierEdit"));

    // Four characters are enough for the highest dice count and die, 9999.
    setLimitedText(*diceCount_, 4, QString::number(entry.Count));
    setLimitedText(*die_, 4, QString::number(entry.Die));
    setLimitedText(*multiplier_, 8, fromAnsi(formatText("%.2f", static_cast<double>(entry.Multiplier))));

    auto* form = new QFormLayout(this);
    form->setContentsMargins(0, 0, 0, 0);
    auto addRow = [&](const char* label, QWidget* field) {
        // The label arrives as a variable, so the translation tools cannot collect it from this
        // tr() call; QT_TR_NOOP at the calls below marks the literals for them.
        auto* l = new QLabel(tr(label), this);
        l->setBuddy(field);
        form->addRow(l, field);
    };
    addRow(QT_TR_NOOP("Number of Die"), diceCount_);
    addRow(QT_TR_NOOP("Die"), die_);
    addRow(QT_TR_NOOP("Multiplier"), multiplier_);
}

TableEntry& GoldPage::entry() const { return entry_; }

QList<QWidget*> GoldPage::fields() const { return {diceCount_, die_, multiplier_}; }

bool GoldPage::validateAndApply() {
    const int dice = diceCount_->value();
    if (dice < 1 || dice > kMaxDice) return refuse(strings::DiceCountRange, diceCount_);
    const int die = die_->value();
    // A die of 1 is refused, while 2 and 9999 both pass.
    if (die < 2 || die > kMaxDie) return refuse(strings::DieRange, die_);
    // Infinity ("inf", "1e39") is refused with the zero and negative
    // multipliers: a script cannot multiply by it.
    const float multiplier = readLenientFloat(toAnsi(multiplier_->text()));
    // Written as "not greater than zero" so that NaN fails as well: every comparison with NaN is
    // false.
    if (!(multiplier > 0.0f) || !std::isfinite(multiplier)) return refuse(strings::MultiplierRange, multiplier_);

    // Nothing is assigned before this point, because the entry may be one already in the table and
    // a refused page must leave it as it was.
    entry_.Count = dice;
    entry_.Die = die;
    entry_.Multiplier = multiplier;
    return true;
}

}  // namespace lootforge::ui
