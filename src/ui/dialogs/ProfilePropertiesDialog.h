#pragma once
// The Profile Properties dialog: name, respawn, death/open spawn, sound and
// damage, and treasure table of one profile. Every field is checked before
// any is written; Cancel leaves the profile as it was.

#include <QDialog>

#include <optional>
#include <string>

#include "ui/browse/BlueprintBrowser.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace lootforge {
class ProfileEntry;
class TableDocument;
}  // namespace lootforge

namespace lootforge::ui {

class NumberEdit;

class ProfilePropertiesDialog : public QDialog {
    Q_OBJECT
public:
    // Runs the dialog on `entry`, new (not yet in its table) or existing; the
    // "..." buttons ask `browser` for a blueprint. True on OK, after every
    // field has been written into the entry.
    static bool edit(QWidget* parent, TableDocument& doc, ProfileEntry& entry, bool isNew,
                     BlueprintBrowser& browser);

    ProfilePropertiesDialog(const TableDocument& doc, ProfileEntry& entry, BlueprintBrowser& browser,
                            QWidget* parent = nullptr);

    void accept() override;

private:
    // What OK would write into the entry.
    struct Values {
        std::string name;
        int respawnType = 0;
        int respawnTime = 300;
        std::string respawnName;
        std::string deathOpenSpawn;
        std::string deathOpenSound;
        int deathOpenDamage = 0;
        std::string treasureTable;
    };
    struct Failure {
        int message;
        QWidget* field;
    };

    void buildFields();
    void fillLists(const TableDocument& doc);
    void showEntry();
    void applyRespawnEnabling();
    // Runs the checks in order; the first failure, or nothing when `values`
    // holds what may be written.
    std::optional<Failure> check(Values& values) const;
    void browseInto(QComboBox* combo, BrowseKind kind);

    ProfileEntry& entry_;
    BlueprintBrowser& browser_;

    QLineEdit* nameEdit_ = nullptr;
    QComboBox* respawnTypeCombo_ = nullptr;
    QLabel* respawnTimeLabel_ = nullptr;
    NumberEdit* respawnTimeEdit_ = nullptr;
    QLabel* respawnLabel_ = nullptr;
    QComboBox* respawnCombo_ = nullptr;
    QPushButton* respawnBrowseButton_ = nullptr;
    QComboBox* deathSpawnCombo_ = nullptr;
    QPushButton* deathSpawnBrowseButton_ = nullptr;
    QLineEdit* deathSoundEdit_ = nullptr;
    NumberEdit* damageEdit_ = nullptr;
    QComboBox* treasureCombo_ = nullptr;
};

}  // namespace lootforge::ui
