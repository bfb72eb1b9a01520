#pragma once
// The character the Drop Odds panel computes for: racial type (or not a
// creature), hit dice, up to three classes with levels, weapon-focus and
// armour-proficiency feats, the specific flag and the level modifier. The
// defaults are the ones lootforge-cli odds assumes without options.

#include <QWidget>

#include <vector>

#include "analysis/Character.h"

class QCheckBox;
class QComboBox;
class QMenu;
class QSpinBox;
class QToolButton;

namespace lootforge::ui {

class CharacterFields : public QWidget {
    Q_OBJECT
public:
    explicit CharacterFields(QWidget* parent = nullptr);

    // The character as shown; hit dice left on "Auto" are the sum of the
    // class levels, as the cli counts them without --hd.
    Character character() const;

    QComboBox* raceBox() const { return race_; }
    QSpinBox* hitDiceBox() const { return hitDice_; }
    QComboBox* classBox(int slot) const { return classes_[static_cast<std::size_t>(slot)]; }
    QSpinBox* levelBox(int slot) const { return levels_[static_cast<std::size_t>(slot)]; }
    QToolButton* featButton() const { return feats_; }
    QCheckBox* specificBox() const { return specific_; }
    QSpinBox* modifierBox() const { return modifier_; }
    // Ticks or clears a weapon-focus (or armour-proficiency) feat by its row.
    void setWeaponFocus(int row, bool on);
    void setArmorProficiency(int row, bool on);

signals:
    void changed();

private:
    void updateFeatButton();
    void updateEnabled();

    QComboBox* race_;
    QSpinBox* hitDice_;
    std::vector<QComboBox*> classes_;
    std::vector<QSpinBox*> levels_;
    QToolButton* feats_;
    QMenu* featMenu_;
    std::vector<QAction*> weaponFocus_;       // index = row - 1
    std::vector<QAction*> armorProficiency_;  // index = row - 1
    QCheckBox* specific_;
    QSpinBox* modifier_;
};

}  // namespace lootforge::ui
