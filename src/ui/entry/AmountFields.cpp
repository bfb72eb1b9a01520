/*
 * Translates between a stored Count and Range and the minimum and maximum shown to the user.
 * show() fills both fields, and check() must pass before count() and range() are read back, since
 * both getters take whatever the fields hold at that moment. The widgets are children of the page
 * given to the constructor; this object keeps only pointers to them.
 */
#include "ui/entry/AmountFields.h"

#include <QCoreApplication>
#include <QLabel>

#include <algorithm>

#include "resources/StringTable.h"
#include "ui/widgets/LimitedText.h"
#include "ui/widgets/NumberEdit.h"

namespace lootforge::ui {
namespace {

constexpr int kDigits = 4;
constexpr int kLowest = 1;
constexpr int kHighest = 9999;

NumberEdit* amountEdit(QWidget* page, const char* name) {
    auto* edit = new NumberEdit(page);
    edit->setObjectName(QLatin1String(name));
    edit->setRange(kLowest, kHighest);
    edit->setMaxLength(kDigits);
    return edit;
}

bool inRange(int v) { return v >= kLowest && v <= kHighest; }

}  // namespace

AmountFields::AmountFields(QWidget* page)
    : minimumLabel_(new QLabel(QCoreApplication::translate("lootforge::ui::AmountFields", "Minimum"), page)),
      maximumLabel_(new QLabel(QCoreApplication::translate("lootforge::ui::AmountFields", "Maximum"), page)),
      minimum_(amountEdit(page, "minimumEdit")),
      maximum_(amountEdit(page, "maximumEdit")) {
    minimumLabel_->setBuddy(minimum_);
    maximumLabel_->setBuddy(maximum_);
}

void AmountFields::show(int count, int range) {
    // Wide arithmetic: a loaded file may hold any Count and Range.
    const long long minimum = count < 1 ? 1 : count;
    // Range counts the possible amounts with both ends included: Count 2 and Range 4 show as 2 to
    // 5.
    const long long maximum = range < 2 ? minimum : minimum + range - 1;
    setLimitedText(*minimum_, kDigits, QString::number(minimum));
    setLimitedText(*maximum_, kDigits, QString::number(maximum));
}

void AmountFields::disable() {
    // The casts give the braced list a single element type, without which the loop could not
    // deduce it.
    for (QWidget* w : {static_cast<QWidget*>(minimumLabel_), static_cast<QWidget*>(maximumLabel_),
                       static_cast<QWidget*>(minimum_), static_cast<QWidget*>(maximum_)})
        w->setEnabled(false);
    minimum_->setText(QString());
    maximum_->setText(QString());
}

// The minimum is tested first, and `field` stays untouched when both pass. A maximum below the
// minimum is no failure here; range() absorbs it.
int AmountFields::check(QWidget*& field) const {
    if (!inRange(minimum_->value())) {
        field = minimum_;
        return strings::MinimumRange;
    }
    if (!inRange(maximum_->value())) {
        field = maximum_;
        return strings::MaximumRange;
    }
    return 0;
}

int AmountFields::count() const { return minimum_->value(); }

int AmountFields::range() const {
    const int minimum = minimum_->value();
    // Minimum 5 with maximum 3 gives 5 - 5 + 1 = 1, so the result never drops below 1.
    return std::max(maximum_->value(), minimum) - minimum + 1;
}

}  // namespace lootforge::ui
