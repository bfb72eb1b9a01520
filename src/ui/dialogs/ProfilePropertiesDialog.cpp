/*
 * Edits one profile entry in a modal form whose widgets hold the values until OK. The constructor
 * builds the fields, fills the lists from the global tables of the document, shows the entry and
 * only then connects the respawn type and browse signals. On OK, accept() lets check() read the
 * fields into a separate Values. The first failure keeps the dialog open with the focus on the
 * field at fault, and the entry is written only after the whole check has passed, so Cancel leaves
 * it as it was.
 */
#include "ui/dialogs/ProfilePropertiesDialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QValidator>
#include <QVBoxLayout>

#include <algorithm>

#include "model/Entries.h"
#include "model/NameRules.h"
#include "model/Table.h"
#include "model/TableDocument.h"
#include "resources/StringTable.h"
#include "ui/MessageBoxes.h"
#include "ui/widgets/NumberEdit.h"
#include "ui/Texts.h"

namespace lootforge::ui {
namespace {

constexpr int kNoRespawn = 11042;
constexpr int kRespawn = 11043;
// The text of this id doubles as a marker: showEntry() shows it for an empty respawn name, and
// check() turns exactly that text back into an empty name.
constexpr int kDefault = 11044;

// Typing limits in characters. Those of the numbers match the ranges below: five digits reach
// 99999 and three reach 999.
constexpr int kNameLength = 64;
constexpr int kRespawnTimeLength = 5;
constexpr int kDamageLength = 3;
constexpr int kRespawnTimeMax = 99999;
constexpr int kDamageMax = 999;

// Letters typed into the profile name become lower case.
class LowerCaseValidator : public QValidator {
public:
    using QValidator::QValidator;
    // Changes the text in place and rejects nothing, so a capital is turned into a small letter
    // instead of being refused. The name rules are left to check().
    State validate(QString& input, int&) const override {
        input = input.toLower();
        return Acceptable;
    }
};

// The limit a field keeps for typing, raised to fit a longer stored text so
// that showing it never cuts it.
int limitFor(int length, qsizetype stored) { return std::max(length, static_cast<int>(stored)); }

// Names in the order of a sorted list: without regard to case, each once.
QStringList sortedNames(QStringList names) {
    // The exact comparison breaks ties between names that differ only in case, which puts
    // identical names side by side as std::unique needs. From b, A, a, A the sort makes A, A, a,
    // b, and A, a, b remains: only exact repeats go.
    std::sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
        const int c = a.compare(b, Qt::CaseInsensitive);
        return c != 0 ? c < 0 : a < b;
    });
    names.erase(std::unique(names.begin(), names.end()), names.end());
    return names;
}

QComboBox* makeNameCombo(QWidget* parent, const QString& objectName) {
    auto* combo = new QComboBox(parent);
    combo->setObjectName(objectName);
    combo->setEditable(true);
    // Enter in the edit part would otherwise add the typed text to the list.
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->setMaxVisibleItems(20);
    combo->lineEdit()->setMaxLength(kNameLength);
    // What is typed is stored as typed: no completion that fills in a name.
    combo->setCompleter(nullptr);
    return combo;
}

QPushButton* makeBrowseButton(QWidget* parent, const QString& objectName) {
    auto* button = new QPushButton(QStringLiteral("..."), parent);
    button->setObjectName(objectName);
    // Wide enough for the dots, not for a word.
    button->setMaximumWidth(button->fontMetrics().horizontalAdvance(QStringLiteral("...")) * 3);
    return button;
}

}  // namespace

// True means that accept() has already stored the values in the entry; after false the entry is
// unchanged, so a caller can simply drop a new profile.
bool ProfilePropertiesDialog::edit(QWidget* parent, TableDocument& doc, ProfileEntry& entry,
                                   [[maybe_unused]] bool isNew, BlueprintBrowser& browser) {
    // New and existing profiles are edited alike; the caller inserts a new one.
    ProfilePropertiesDialog dialog(doc, entry, browser, parent);
    return dialog.exec() == QDialog::Accepted;
}

// The order of the calls matters: showEntry() looks for the treasure table among the items that
// fillLists() added, and applyRespawnEnabling() reads the type that showEntry() selected. That
// first call is made by hand because the index signal is connected only after it, and would stay
// silent anyway for an index that does not change.
ProfilePropertiesDialog::ProfilePropertiesDialog(const TableDocument& doc, ProfileEntry& entry,
                                                 BlueprintBrowser& browser, QWidget* parent)
    : QDialog(parent), entry_(entry), browser_(browser) {
    setWindowTitle(tr("Profile Properties"));
    buildFields();
    fillLists(doc);
    showEntry();
    applyRespawnEnabling();
    connect(respawnTypeCombo_, &QComboBox::currentIndexChanged, this,
            &ProfilePropertiesDialog::applyRespawnEnabling);
    // The wider kind mirrors fillLists(), where placeable tables go into the respawn list but not
    // into the death spawn list.
    connect(respawnBrowseButton_, &QPushButton::clicked, this,
            [this] { browseInto(respawnCombo_, BrowseKind::CreaturesOrPlaceables); });
    connect(deathSpawnBrowseButton_, &QPushButton::clicked, this,
            [this] { browseInto(deathSpawnCombo_, BrowseKind::Creatures); });
    nameEdit_->setFocus();
}

void ProfilePropertiesDialog::buildFields() {
    nameEdit_ = new QLineEdit(this);
    nameEdit_->setObjectName(QStringLiteral("nameEdit"));
    nameEdit_->setValidator(new LowerCaseValidator(nameEdit_));

    respawnTypeCombo_ = new QComboBox(this);
    respawnTypeCombo_->setObjectName(QStringLiteral("respawnTypeCombo"));
    // The position of an item is the stored type: 0 does not respawn, 1 does. showEntry() and
    // check() pass the number straight through, so the order must stay.
    respawnTypeCombo_->addItem(text(kNoRespawn));
    respawnTypeCombo_->addItem(text(kRespawn));

    respawnTimeEdit_ = new NumberEdit(this);
    respawnTimeEdit_->setObjectName(QStringLiteral("respawnTimeEdit"));
    respawnTimeEdit_->setRange(0, kRespawnTimeMax);

    respawnCombo_ = makeNameCombo(this, QStringLiteral("respawnCombo"));
    respawnBrowseButton_ = makeBrowseButton(this, QStringLiteral("respawnBrowseButton"));
    respawnBrowseButton_->setAccessibleName(browseButtonName(BrowseKind::CreaturesOrPlaceables));
    deathSpawnCombo_ = makeNameCombo(this, QStringLiteral("deathSpawnCombo"));
    deathSpawnBrowseButton_ = makeBrowseButton(this, QStringLiteral("deathSpawnBrowseButton"));
    deathSpawnBrowseButton_->setAccessibleName(browseButtonName(BrowseKind::Creatures));

    deathSoundEdit_ = new QLineEdit(this);
    deathSoundEdit_->setObjectName(QStringLiteral("deathSoundEdit"));

    damageEdit_ = new NumberEdit(this);
    damageEdit_->setObjectName(QStringLiteral("damageEdit"));
    damageEdit_->setRange(0, kDamageMax);

    treasureCombo_ = new QComboBox(this);
    treasureCombo_->setObjectName(QStringLiteral("treasureCombo"));
    treasureCombo_->setMaxVisibleItems(20);

    auto* grid = new QGridLayout;
    int row = 0;
    // Adds a row at the running row number and returns its label, so that the two respawn labels
    // can be kept and disabled with their fields. A field without a button spans columns 1 and 2
    // and so ends level with the buttons of the other rows.
    auto addRow = [&](const QString& label, QWidget* field, QWidget* button = nullptr) {
        auto* caption = new QLabel(label, this);
        caption->setBuddy(field);
        // The text part of a name list is read by the list's label too.
        if (auto* combo = qobject_cast<QComboBox*>(field); combo && combo->lineEdit())
            combo->lineEdit()->setAccessibleName(label);
        grid->addWidget(caption, row, 0);
        if (button) {
            grid->addWidget(field, row, 1);
            grid->addWidget(button, row, 2);
        } else {
            grid->addWidget(field, row, 1, 1, 2);
        }
        ++row;
        return caption;
    };
    addRow(tr("Profile Name"), nameEdit_);
    addRow(tr("Respawn Type"), respawnTypeCombo_);
    respawnTimeLabel_ = addRow(tr("Respawn Time"), respawnTimeEdit_);
    respawnTimeLabel_->setObjectName(QStringLiteral("respawnTimeLabel"));
    respawnLabel_ = addRow(tr("Respawn"), respawnCombo_, respawnBrowseButton_);
    respawnLabel_->setObjectName(QStringLiteral("respawnLabel"));
    addRow(tr("Death/Open Spawn"), deathSpawnCombo_, deathSpawnBrowseButton_);
    addRow(tr("Death/Open Sound"), deathSoundEdit_);
    addRow(tr("Death/Open Damage"), damageEdit_);
    addRow(tr("Treasure Table"), treasureCombo_);
    // Only the field column grows with the dialog, and it gets no narrower than 32 letters x in
    // the current font.
    grid->setColumnStretch(1, 1);
    grid->setColumnMinimumWidth(1, fontMetrics().horizontalAdvance(QLatin1Char('x')) * 32);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->setObjectName(QStringLiteral("buttons"));
    buttons->button(QDialogButtonBox::Ok)->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &ProfilePropertiesDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &ProfilePropertiesDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addStretch(1);
    layout->addWidget(buttons);

    // Tab follows this list rather than the order of creation. Neighbours are linked in pairs,
    // eleven entries giving ten links, so a new field needs its place here too.
    QWidget* const order[] = {nameEdit_,           respawnTypeCombo_, respawnTimeEdit_,
                              respawnCombo_,       respawnBrowseButton_, deathSpawnCombo_,
                              deathSpawnBrowseButton_, deathSoundEdit_, damageEdit_,
                              treasureCombo_,      buttons};
    for (std::size_t i = 1; i < std::size(order); ++i) setTabOrder(order[i - 1], order[i]);
}

// Offers only global tables, sorted into lists by type. With a global encounter table Wolves and a
// global placeable table Chest, the respawn list reads "(Default)", Chest, Wolves, and the death
// spawn list holds just Wolves.
void ProfilePropertiesDialog::fillLists(const TableDocument& doc) {
    QStringList spawns, respawns, treasures;
    for (const auto& table : doc.tables()) {
        if (!table->Global) continue;
        const QString name = fromAnsi(table->Name);
        switch (table->Type) {
        case TableType::Treasure: treasures << name; break;
        case TableType::Encounter:
            spawns << name;
            respawns << name;
            break;
        case TableType::Placeable: respawns << name; break;
        case TableType::Profile: break;
        }
    }
    // "(Default)" heads the lists that hold it; table names sort after it anyway.
    respawnCombo_->addItem(text(kDefault));
    respawnCombo_->addItems(sortedNames(respawns));
    // This list has no "(Default)": an empty text means no death spawn, and check() lets it pass.
    deathSpawnCombo_->addItems(sortedNames(spawns));
    treasureCombo_->addItem(text(kDefault));
    treasureCombo_->addItems(sortedNames(treasures));
}

// Each length limit is set before its text, because QLineEdit cuts a text that is longer than its
// limit. A stored name of 70 characters raises the limit from 64 to 70 first and is then shown
// whole.
void ProfilePropertiesDialog::showEntry() {
    const QString name = fromAnsi(entry_.Name);
    nameEdit_->setMaxLength(limitFor(kNameLength, name.size()));
    nameEdit_->setText(name);

    // A type other than the two the list holds shows no selection; OK then
    // keeps it and treats the profile as respawning.
    const int type = entry_.RespawnType;
    respawnTypeCombo_->setCurrentIndex(type == 0 || type == 1 ? type : -1);

    const QString time = QString::number(entry_.RespawnTime);
    respawnTimeEdit_->setMaxLength(limitFor(kRespawnTimeLength, time.size()));
    respawnTimeEdit_->setText(time);

    const QString respawn = entry_.RespawnName.empty() ? text(kDefault) : fromAnsi(entry_.RespawnName);
    respawnCombo_->lineEdit()->setMaxLength(limitFor(kNameLength, respawn.size()));
    // Set as text and not searched for in the list, since the name may be that of a blueprint,
    // which the list of tables does not hold.
    respawnCombo_->setEditText(respawn);

    const QString spawn = fromAnsi(entry_.DeathOpenSpawn);
    deathSpawnCombo_->lineEdit()->setMaxLength(limitFor(kNameLength, spawn.size()));
    deathSpawnCombo_->setEditText(spawn);

    const QString sound = fromAnsi(entry_.DeathOpenSound);
    deathSoundEdit_->setMaxLength(limitFor(kNameLength, sound.size()));
    deathSoundEdit_->setText(sound);

    const QString damage = QString::number(entry_.DeathOpenDamage);
    damageEdit_->setMaxLength(limitFor(kDamageLength, damage.size()));
    damageEdit_->setText(damage);

    // A treasure table the list does not hold (no longer global, say) shows
    // as "(Default)".
    int treasure = 0;
    if (!entry_.TreasureTable.empty()) {
        const QString wanted = fromAnsi(entry_.TreasureTable);
        // Item 0 is "(Default)", so the search starts behind it. Case is ignored: a stored "gold"
        // selects the item "Gold", and OK then stores the spelling of the list.
        for (int i = 1; i < treasureCombo_->count(); ++i) {
            if (treasureCombo_->itemText(i).compare(wanted, Qt::CaseInsensitive) == 0) {
                treasure = i;
                break;
            }
        }
    }
    treasureCombo_->setCurrentIndex(treasure);
}

// No selection gives index -1, which counts as respawning, just as check() treats a type other
// than 0. Disabled fields keep their text, so switching the type back and forth before OK loses
// nothing.
void ProfilePropertiesDialog::applyRespawnEnabling() {
    const bool respawning = respawnTypeCombo_->currentIndex() != 0;
    for (QWidget* w : {static_cast<QWidget*>(respawnTimeLabel_), static_cast<QWidget*>(respawnTimeEdit_),
                       static_cast<QWidget*>(respawnLabel_), static_cast<QWidget*>(respawnCombo_),
                       static_cast<QWidget*>(respawnBrowseButton_)})
        w->setEnabled(respawning);
}

// Hands the browser the text now in the field. No choice leaves the field alone; a choice only
// replaces its text and is tested by check() on OK like a typed name.
void ProfilePropertiesDialog::browseInto(QComboBox* combo, BrowseKind kind) {
    if (std::optional<std::string> chosen = browser_.browse(this, kind, toAnsi(combo->currentText())))
        combo->setEditText(fromAnsi(*chosen));
}

// Reads the fields from top to bottom and stops at the first bad one, returning its message and
// the widget to focus; nothing means that all passed. After a failure the values are only partly
// filled and must not be used. The entry is not touched and no message is shown here, both being
// left to accept().
std::optional<ProfilePropertiesDialog::Failure> ProfilePropertiesDialog::check(Values& values) const {
    const QString defaultText = text(kDefault);

    values.name = toAnsi(nameEdit_->text());
    if (!isValidProfileName(values.name)) return Failure{strings::InvalidProfileName, nameEdit_};

    const int typeIndex = respawnTypeCombo_->currentIndex();
    // Without a selection the type of the entry stays: a stored 2 remains 2 and takes the
    // respawning branch below.
    values.respawnType = typeIndex >= 0 ? typeIndex : entry_.RespawnType;
    // These stand for a profile that does not respawn, whatever the disabled fields still show.
    // Turning respawn off with a time of 60 stores 300 and an empty name, and neither field is
    // tested.
    values.respawnTime = 300;
    values.respawnName.clear();
    if (values.respawnType != 0) {
        values.respawnTime = respawnTimeEdit_->value();
        // The length limit cannot replace this test: showEntry() raises it to 6 for a stored time
        // of 123456.
        if (values.respawnTime < 0 || values.respawnTime > kRespawnTimeMax)
            return Failure{strings::RespawnTimeRange, respawnTimeEdit_};
        const QString respawn = respawnCombo_->currentText();
        // The match is exact, case included. An emptied field is not the default text and goes
        // through the name rules.
        if (respawn != defaultText) {
            values.respawnName = toAnsi(respawn);
            if (!isValidName(values.respawnName)) return Failure{strings::InvalidBlueprintName, respawnCombo_};
        }
    }

    values.deathOpenSpawn = toAnsi(deathSpawnCombo_->currentText());
    // Empty means none here and skips the name rules; the same holds for the sound below.
    if (!values.deathOpenSpawn.empty() && !isValidName(values.deathOpenSpawn))
        return Failure{strings::InvalidTableName, deathSpawnCombo_};

    values.deathOpenSound = toAnsi(deathSoundEdit_->text());
    if (!values.deathOpenSound.empty() && !isValidName(values.deathOpenSound))
        return Failure{strings::InvalidBlueprintName, deathSoundEdit_};

    values.deathOpenDamage = damageEdit_->value();
    if (values.deathOpenDamage < 0 || values.deathOpenDamage > kDamageMax)
        return Failure{strings::DamageRange, damageEdit_};

    const QString treasure = treasureCombo_->currentText();
    values.treasureTable.clear();
    // This list cannot be typed into, so the text is one of its items, and the default one leaves
    // the name empty.
    if (treasure != defaultText) {
        values.treasureTable = toAnsi(treasure);
        if (!isValidName(values.treasureTable)) return Failure{strings::InvalidTableName, treasureCombo_};
    }
    return std::nullopt;
}

void ProfilePropertiesDialog::accept() {
    // A separate set of values keeps the entry whole: if the treasure table, tested last, fails,
    // none of the seven values before it has been stored.
    Values values;
    if (std::optional<Failure> failure = check(values)) {
        MessageBoxes::show(this, text(failure->message), Buttons::Ok);
        failure->field->setFocus();
        return;
    }
    entry_.Name = values.name;
    entry_.RespawnType = values.respawnType;
    entry_.RespawnTime = values.respawnTime;
    entry_.RespawnName = values.respawnName;
    entry_.DeathOpenSpawn = values.deathOpenSpawn;
    entry_.DeathOpenSound = values.deathOpenSound;
    entry_.DeathOpenDamage = values.deathOpenDamage;
    entry_.TreasureTable = values.treasureTable;
    // Comes last because it ends exec() with Accepted, which edit() reports to its caller as a
    // finished change.
    QDialog::accept();
}

}  // namespace lootforge::ui
