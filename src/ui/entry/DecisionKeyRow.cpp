/*
 * Builds the label and the one input for a decision mode's key: a number field for three modes, a
 * combo box for six, and no widgets for any other. Two lookup functions describe the modes; the
 * constructor picks the widget from them, and check() looks the limits up again by the stored
 * mode. value() then reads whichever widget was made.
 */
#include "ui/entry/DecisionKeyRow.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>

#include "resources/StringTable.h"
#include "ui/widgets/LimitedText.h"
#include "ui/widgets/NumberEdit.h"
#include "ui/Texts.h"

namespace lootforge::ui {
namespace {

struct NumberKey {
    int labelId;  // 0: the label text below
    const char* label;
    int maxLength;
    int minimum;
    int maximum;
    int messageId;
};

// The number modes: Pick One Of, Pick Multiple From, Pick By Level Range.
const NumberKey* numberKey(DecisionMode mode) {
    // Static storage keeps the returned pointers valid after the call.
    static constexpr NumberKey chance{11015, "", 4, 0, 9999, strings::ChanceRange};
    // The macro only marks the text for translation; the constructor translates it when the label
    // is made.
    static constexpr NumberKey percent{0, QT_TRANSLATE_NOOP("lootforge::ui::DecisionKeyRow", "Percent Chance"),
                                       3, 0, 100, strings::PercentChanceRange};
    static constexpr NumberKey level{11016, "", 1, 1, 6, strings::LevelRangeRange};
    switch (mode) {
    case DecisionMode::PickOneOf: return &chance;
    case DecisionMode::PickMultipleFrom: return &percent;
    case DecisionMode::PickByLevelRange: return &level;
    default: return nullptr;
    }
}

struct ListKey {
    int labelId;
    IndexList list;  // base 0: the Generic / Specific pair
};

const ListKey* listKey(DecisionMode mode) {
    static constexpr ListKey race{11018, kRaceList};
    static constexpr ListKey randomClass{11019, kClassList};
    static constexpr ListKey specific{11017, {0, 0}};
    static constexpr ListKey weaponFocus{11021, kWeaponFocusList};
    static constexpr ListKey armor{11023, kArmorProficiencyList};
    static constexpr ListKey cls{11035, kClassList};
    switch (mode) {
    case DecisionMode::PickByRacialType: return &race;
    case DecisionMode::PickByRandomClass: return &randomClass;
    case DecisionMode::PickBySpecific: return &specific;
    case DecisionMode::PickByWeaponFocus: return &weaponFocus;
    case DecisionMode::PickByArmorProficiency: return &armor;
    case DecisionMode::PickByClass: return &cls;
    default: return nullptr;
    }
}

}  // namespace

DecisionKeyRow::DecisionKeyRow(DecisionMode mode, int value, QWidget* parent) : mode_(mode) {
    if (const NumberKey* key = numberKey(mode)) {
        const QString label = key->labelId ? text(key->labelId)
                                           : QCoreApplication::translate("lootforge::ui::DecisionKeyRow", key->label);
        label_ = new QLabel(label, parent);
        edit_ = new NumberEdit(parent);
        edit_->setObjectName(QStringLiteral("decisionKeyEdit"));
        edit_->setRange(key->minimum, key->maximum);
        setLimitedText(*edit_, key->maxLength, QString::number(value));
    } else if (const ListKey* key = listKey(mode)) {
        label_ = new QLabel(text(key->labelId), parent);
        list_ = new QComboBox(parent);
        list_->setObjectName(QStringLiteral("decisionKeyCombo"));
        // Any non-zero value selects the second item, so a stored 7 is read back by value() as 1.
        if (mode == DecisionMode::PickBySpecific) {
            list_->addItem(text(11007));
            list_->addItem(text(11008));
            list_->setCurrentIndex(value != 0 ? 1 : 0);
        } else {
            // `highest` is inclusive: a highest of 5 makes six items. An item's index is the key
            // value itself, so the order must stay as it is.
            for (int k = 0; k <= key->list.highest; ++k) list_->addItem(listName(key->list.base + k));
            // A value outside the list falls back to the first item, and value() then returns 0.
            list_->setCurrentIndex(value >= 0 && value < list_->count() ? value : 0);
        }
    } else {
        // Leaves before the label is touched, because none was created for this mode.
        return;
    }
    label_->setObjectName(QStringLiteral("decisionKeyLabel"));
    label_->setBuddy(field());
}

// A list starts at its first item, index 0. For the number modes 1 lies within all three ranges,
// while 0 would fail the level range of 1 to 6.
int DecisionKeyRow::startValue(DecisionMode mode) { return listKey(mode) ? 0 : 1; }

QWidget* DecisionKeyRow::field() const {
    if (edit_) return edit_;
    return list_;
}

int DecisionKeyRow::check() const {
    const NumberKey* key = numberKey(mode_);
    // Returning here also protects the next line, as `edit_` is created only for modes that have a
    // number key. A combo box offers only listed choices, so it needs no range check.
    if (!key) return 0;
    const int v = edit_->value();
    return v >= key->minimum && v <= key->maximum ? 0 : key->messageId;
}

int DecisionKeyRow::value() const {
    if (edit_) return edit_->value();
    if (list_) return list_->currentIndex();
    return 0;
}

}  // namespace lootforge::ui
