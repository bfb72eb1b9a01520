/*
 * Builds the entry fields for a character and reads them back into a Character on request. The
 * widgets themselves are the state: lists carry their row number as item data, and feats get
 * theirs from their place in a vector, so displayed texts play no part in the result. A change in
 * a field first updates which fields are enabled, or the feat button's text, and then emits
 * changed(), upon which a listener calls character().
 */
#include "ui/odds/CharacterFields.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QSpinBox>
#include <QToolButton>

#include "resources/StringTable.h"
#include "ui/Texts.h"

namespace lootforge::ui {
namespace {

// Both marks are -1 but live in different widgets: this one is item data in the race list, where
// real rows start at 0, the other a value of the hit dice box, where 0 is a real choice.
constexpr int kNotCreature = -1;
constexpr int kAutoHitDice = -1;

// A menu of check marks that stays open while they are ticked with the
// mouse, so that several feats are chosen in one go.
class CheckMenu : public QMenu {
public:
    using QMenu::QMenu;

protected:
    void mouseReleaseEvent(QMouseEvent* event) override {
        QAction* action = actionAt(event->position().toPoint());
        if (action && action->isCheckable() && action->isEnabled()) {
            // The action is triggered here and the event is not passed on, because QMenu would
            // close itself on this release. Releases elsewhere take QMenu's usual path.
            action->trigger();
            return;
        }
        QMenu::mouseReleaseEvent(event);
    }
};

QSpinBox* spinBox(QWidget* parent, const char* name, int lowest, int highest, int value) {
    auto* box = new QSpinBox(parent);
    box->setObjectName(QLatin1String(name));
    // The range comes before the value: a new QSpinBox allows 0 to 99 and would turn a starting
    // value of -1 into 0.
    box->setRange(lowest, highest);
    box->setValue(value);
    return box;
}

}  // namespace

CharacterFields::CharacterFields(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("characterFields"));
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    auto label = [this](const QString& text, QWidget* buddy) {
        auto* l = new QLabel(text, this);
        // The buddy is what makes the letter marked with & in the label move the focus to the
        // field.
        l->setBuddy(buddy);
        return l;
    };

    // Row 0 of the race list matches only entries for any race; the cli
    // uses it when no --race is given.
    race_ = new QComboBox(this);
    race_->setObjectName(QStringLiteral("raceBox"));
    race_->addItem(tr("(no race)"), 0);
    for (int row = 1; row <= kRaceList.highest; ++row) race_->addItem(listName(kRaceList.base + row), row);
    // The separator takes up an index of its own. With a highest row of N, "Not a creature" stands
    // at index N + 2, so the code reads the item data and not the index.
    race_->insertSeparator(race_->count());
    race_->addItem(tr("Not a creature"), kNotCreature);
    hitDice_ = spinBox(this, "hitDiceBox", kAutoHitDice, 1000, kAutoHitDice);
    // Qt shows this text in place of the lowest value, so "Auto" depends on kAutoHitDice staying
    // the lower end of the range.
    hitDice_->setSpecialValueText(tr("Auto"));
    hitDice_->setToolTip(tr("Hit dice; Auto is the sum of the class levels"));
    grid->addWidget(label(tr("&Race:"), race_), 0, 0);
    grid->addWidget(race_, 0, 1);
    grid->addWidget(label(tr("H&D:"), hitDice_), 0, 2);
    grid->addWidget(hitDice_, 0, 3);

    for (int slot = 0; slot < 3; ++slot) {
        auto* box = new QComboBox(this);
        box->setObjectName(QStringLiteral("classBox%1").arg(slot + 1));
        box->addItem(tr("(none)"), 0);
        for (int row = 1; row <= kClassList.highest; ++row) box->addItem(listName(kClassList.base + row), row);
        auto* level = spinBox(this, "", 1, 1000, 1);
        // Replaces the empty name passed to spinBox(), as the number in it depends on the slot.
        // Slots count from 0, while names, labels and grid rows count from 1: slot 0 is levelBox1
        // in grid row 1.
        level->setObjectName(QStringLiteral("levelBox%1").arg(slot + 1));
        level->setPrefix(tr("level "));
        level->setAccessibleName(tr("Class %1 level").arg(slot + 1));
        classes_.push_back(box);
        levels_.push_back(level);
        grid->addWidget(label(tr("Class &%1:").arg(slot + 1), box), slot + 1, 0);
        grid->addWidget(box, slot + 1, 1);
        grid->addWidget(level, slot + 1, 2, 1, 2);
    }

    feats_ = new QToolButton(this);
    feats_->setObjectName(QStringLiteral("featButton"));
    feats_->setPopupMode(QToolButton::InstantPopup);
    feats_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    featMenu_ = new CheckMenu(feats_);
    featMenu_->addSection(tr("Weapon focus"));
    auto addFeat = [this](IndexList list, int row, std::vector<QAction*>& into) {
        QAction* action = featMenu_->addAction(listName(list.base + row));
        action->setCheckable(true);
        // toggled is also sent when setWeaponFocus() or setArmorProficiency() changes a mark from
        // code, so the button text and listeners follow those calls as well.
        connect(action, &QAction::toggled, this, [this] {
            updateFeatButton();
            emit changed();
        });
        // Both loops below start at row 1 and leave out no row, which keeps index = row - 1 true;
        // character() and the two setters count on it.
        into.push_back(action);
    };
    for (int row = 1; row <= kWeaponFocusList.highest; ++row) addFeat(kWeaponFocusList, row, weaponFocus_);
    featMenu_->addSection(tr("Armour proficiency"));
    for (int row = 1; row <= kArmorProficiencyList.highest; ++row)
        addFeat(kArmorProficiencyList, row, armorProficiency_);
    feats_->setMenu(featMenu_);
    // Made in reading order, which is also the tab order.
    modifier_ = spinBox(this, "modifierBox", -1000, 1000, 0);
    modifier_->setToolTip(tr("Level modifier of the call"));
    specific_ = new QCheckBox(tr("&Specific"), this);
    specific_->setObjectName(QStringLiteral("specificBox"));
    grid->addWidget(label(tr("Fe&ats:"), feats_), 4, 0);
    grid->addWidget(feats_, 4, 1);
    grid->addWidget(label(tr("&Mod:"), modifier_), 4, 2);
    grid->addWidget(modifier_, 4, 3);
    grid->addWidget(specific_, 5, 1);
    grid->setColumnStretch(1, 1);
    // The first state is set directly and before the connections below, so building the fields
    // emits no changed().
    updateFeatButton();
    updateEnabled();

    auto notify = [this] {
        // The enabled states are updated first, so a listener to changed() finds the fields
        // already in step with the new choice.
        updateEnabled();
        emit changed();
    };
    connect(race_, &QComboBox::currentIndexChanged, this, notify);
    connect(hitDice_, &QSpinBox::valueChanged, this, notify);
    for (std::size_t slot = 0; slot < classes_.size(); ++slot) {
        connect(classes_[slot], &QComboBox::currentIndexChanged, this, notify);
        connect(levels_[slot], &QSpinBox::valueChanged, this, notify);
    }
    connect(specific_, &QCheckBox::toggled, this, notify);
    connect(modifier_, &QSpinBox::valueChanged, this, notify);
}

Character CharacterFields::character() const {
    Character ch;
    ch.specific = specific_->isChecked() ? 1 : 0;
    ch.modifier = modifier_->value();
    const int race = race_->currentData().toInt();
    // The specific flag and the modifier are read before this return, so they hold for something
    // that is not a creature too. The other members keep the values a new Character starts with.
    if (race == kNotCreature) {
        ch.creature = false;
        return ch;
    }
    ch.race = race;
    for (std::size_t slot = 0; slot < classes_.size(); ++slot) {
        const int row = classes_[slot]->currentData().toInt();
        // Empty slots are left out, so the result can hold fewer classes than there are slots: a
        // class in the third slot alone becomes the first entry.
        if (row > 0) ch.classes.push_back({row, levels_[slot]->value()});
    }
    if (hitDice_->value() == kAutoHitDice) {
        // Adds up the classes taken over above, so the level box of an empty slot does not count.
        // Levels 5 and 3 make 8 hit dice.
        for (const ClassLevel& c : ch.classes) ch.hitDice += c.level;
    } else {
        ch.hitDice = hitDice_->value();
    }
    // The position gives the row back: a tick at index 0 is row 1.
    for (std::size_t i = 0; i < weaponFocus_.size(); ++i)
        if (weaponFocus_[i]->isChecked()) ch.weaponFocus.push_back(static_cast<int>(i) + 1);
    for (std::size_t i = 0; i < armorProficiency_.size(); ++i)
        if (armorProficiency_[i]->isChecked()) ch.armorProficiency.push_back(static_cast<int>(i) + 1);
    return ch;
}

void CharacterFields::setWeaponFocus(int row, bool on) {
    // A row outside the list is ignored. The test for at least 1 comes before the cast, which
    // would turn a negative number into a huge one.
    if (row >= 1 && static_cast<std::size_t>(row) <= weaponFocus_.size())
        weaponFocus_[static_cast<std::size_t>(row) - 1]->setChecked(on);
}

void CharacterFields::setArmorProficiency(int row, bool on) {
    // As with weapon focus, setting a mark to the state it already has sends no signal, so
    // changed() is not emitted for it.
    if (row >= 1 && static_cast<std::size_t>(row) <= armorProficiency_.size())
        armorProficiency_[static_cast<std::size_t>(row) - 1]->setChecked(on);
}

void CharacterFields::updateFeatButton() {
    int count = 0;
    for (const auto* list : {&weaponFocus_, &armorProficiency_})
        for (const QAction* a : *list) count += a->isChecked() ? 1 : 0;
    // Both lists count together: two weapon feats and one armour feat give "3 chosen". The number
    // is passed to tr() so that a translation can pick the right plural form.
    feats_->setText(count == 0 ? tr("None") : tr("%n chosen", nullptr, count));
}

// Something that is not a creature has no race, hit dice, classes or feats.
void CharacterFields::updateEnabled() {
    // Disabling keeps the values, so they are back when a race is chosen again. That is why
    // character() tests the race itself and does not read the disabled fields.
    const bool creature = race_->currentData().toInt() != kNotCreature;
    hitDice_->setEnabled(creature);
    feats_->setEnabled(creature);
    for (std::size_t slot = 0; slot < classes_.size(); ++slot) {
        classes_[slot]->setEnabled(creature);
        // A level has a meaning only beside a class, so its box also waits until the slot holds
        // something other than "(none)", whose data is 0.
        levels_[slot]->setEnabled(creature && classes_[slot]->currentData().toInt() > 0);
    }
}

}  // namespace lootforge::ui
