// The Profile Properties dialog: its lists, the enabling of the respawn
// fields, the checks in their order, the "..." buttons, and that only OK
// writes, all fields at once.

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <deque>

#include "DocumentBuilder.h"
#include "model/Entries.h"
#include "resources/StringTable.h"
#include "ui/browse/BlueprintBrowser.h"
#include "ui/MessageBoxes.h"
#include "ui/widgets/NumberEdit.h"
#include "ui/dialogs/ProfilePropertiesDialog.h"
#include "ui/Texts.h"

using namespace lootforge;
using namespace lootforge::ui;

namespace {

// Drives the Profile Properties dialog through its child widgets and checks what reaches the
// ProfileEntry behind it. The fixture fills a document with tables and makes an entry; open()
// builds a dialog on that entry and points the fixture's widget members at its children. A test
// then edits fields with typeInto, confirms or cancels, and compares the logged message texts and
// the entry, flattened by fieldsOf. A scripted browser answers the "..." buttons and records what
// it was asked. Message boxes keep their script and log statically, so SetUp empties both before
// each test.
class ScriptedBrowser : public BlueprintBrowser {
public:
    struct Call {
        BrowseKind kind;
        std::string current;
    };
    // Records the call before looking for an answer, so a cancelled call is logged too. Answers
    // are taken from the front; an empty queue acts like a std::nullopt entry, that is, as a
    // cancel.
    std::optional<std::string> browse(QWidget*, BrowseKind kind, const std::string& current) override {
        calls.push_back({kind, current});
        if (answers.empty()) return std::nullopt;
        auto answer = answers.front();
        answers.pop_front();
        return answer;
    }
    std::deque<std::optional<std::string>> answers;
    std::vector<Call> calls;
};

// Every field of a profile in one line, to compare before and after.
std::string fieldsOf(const ProfileEntry& e) {
    // Empty texts show as neighbouring bars: "p|0|300||||0|" is name p, type 0, time 300, no
    // respawn name, no spawn, no sound, damage 0 and no treasure table.
    return e.Name + "|" + std::to_string(e.RespawnType) + "|" + std::to_string(e.RespawnTime) + "|" +
           e.RespawnName + "|" + e.DeathOpenSpawn + "|" + e.DeathOpenSound + "|" +
           std::to_string(e.DeathOpenDamage) + "|" + e.TreasureTable;
}

QStringList itemsOf(const QComboBox& combo) {
    QStringList out;
    for (int i = 0; i < combo.count(); ++i) out << combo.itemText(i);
    return out;
}

// The members are public because the case tables hold lambdas that take the fixture by reference;
// protected members could not be reached that way from a test's derived class.
class ProfileDialogTest : public ::testing::Test {
public:
    void SetUp() override {
        // The flag after the type makes a table global; "hidden" and "lonely" go without it and
        // must not appear in the dialog's lists. Within a type the tables are added out of order,
        // so that a list that is not sorted is noticed.
        b.table("zeta", TableType::Treasure, true, 100);
        b.table("loot_b", TableType::Treasure, true, 101);
        b.table("Loot_a", TableType::Treasure, true, 102);
        b.table("hidden", TableType::Treasure);
        b.table("goblins", TableType::Encounter, true);
        b.table("Bandits", TableType::Encounter, true);
        b.table("lonely", TableType::Encounter);
        b.table("chests", TableType::Placeable, true);
        b.table("profiles", TableType::Profile, true);
        profiles = b.doc.findTable("profiles", TableType::Profile);
        // The new entry brings the defaults that the expected strings below count on: type 0, time
        // 300, damage 0 and empty texts.
        entry = std::make_unique<ProfileEntry>(profiles);
        MessageBoxes::script({});
        MessageBoxes::clearLog();
    }

    // The dialog writes into *entry on OK, so the entry must not be replaced while a dialog is
    // open. The widget pointers belong to the returned dialog: keep it alive while using them, and
    // call open() again for a new set.
    std::unique_ptr<ProfilePropertiesDialog> open() {
        auto d = std::make_unique<ProfilePropertiesDialog>(b.doc, *entry, browser);
        name = d->findChild<QLineEdit*>(QStringLiteral("nameEdit"));
        type = d->findChild<QComboBox*>(QStringLiteral("respawnTypeCombo"));
        time = d->findChild<NumberEdit*>(QStringLiteral("respawnTimeEdit"));
        respawn = d->findChild<QComboBox*>(QStringLiteral("respawnCombo"));
        respawnBrowse = d->findChild<QPushButton*>(QStringLiteral("respawnBrowseButton"));
        spawn = d->findChild<QComboBox*>(QStringLiteral("deathSpawnCombo"));
        spawnBrowse = d->findChild<QPushButton*>(QStringLiteral("deathSpawnBrowseButton"));
        sound = d->findChild<QLineEdit*>(QStringLiteral("deathSoundEdit"));
        damage = d->findChild<NumberEdit*>(QStringLiteral("damageEdit"));
        treasure = d->findChild<QComboBox*>(QStringLiteral("treasureCombo"));
        return d;
    }

    // Replaces a field's text as the user would, key by key.
    static void type_(QLineEdit* edit, const QString& text) {
        // Selecting and deleting first makes the typed text replace the old one; with an empty
        // text only the deletion remains. Key events pass through the field's own input rules,
        // such as turning letters into lower case, which the tests want to see at work.
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        QTest::keyClicks(edit, text);
    }
    // Only an editable list has a line edit, so this works for the respawn and spawn lists but not
    // for the treasure list, which tests set by index.
    static void typeInto(QComboBox* combo, const QString& text) { type_(combo->lineEdit(), text); }
    static void typeInto(NumberEdit* edit, const QString& text) {
        // Only the clearing goes through setText(); the new digits are typed, so the limit on
        // their number applies to them.
        edit->setText(QString());
        QTest::keyClicks(edit, text);
    }
    static void typeInto(QLineEdit* edit, const QString& text) { type_(edit, text); }

    test::DocumentBuilder b;
    Table* profiles = nullptr;
    std::unique_ptr<ProfileEntry> entry;
    ScriptedBrowser browser;
    QLineEdit* name = nullptr;
    QComboBox* type = nullptr;
    NumberEdit* time = nullptr;
    QComboBox* respawn = nullptr;
    QPushButton* respawnBrowse = nullptr;
    QComboBox* spawn = nullptr;
    QPushButton* spawnBrowse = nullptr;
    QLineEdit* sound = nullptr;
    NumberEdit* damage = nullptr;
    QComboBox* treasure = nullptr;
};

TEST_F(ProfileDialogTest, ListsHoldTheGlobalTablesSortedWithDefaultFirst) {
    auto d = open();
    EXPECT_EQ(d->windowTitle(), QStringLiteral("Profile Properties"));
    EXPECT_EQ(itemsOf(*type), (QStringList{QStringLiteral("No Respawn"), QStringLiteral("Respawn")}));
    // A respawn can name an encounter or a placeable table, so this list mixes both kinds in one
    // sorted order.
    EXPECT_EQ(itemsOf(*respawn), (QStringList{QStringLiteral("(Default)"), QStringLiteral("Bandits"),
                                             QStringLiteral("chests"), QStringLiteral("goblins")}));
    // Here an empty field already means no spawn, so there is no "(Default)" item.
    EXPECT_EQ(itemsOf(*spawn), (QStringList{QStringLiteral("Bandits"), QStringLiteral("goblins")}));
    EXPECT_EQ(itemsOf(*treasure), (QStringList{QStringLiteral("(Default)"), QStringLiteral("Loot_a"),
                                              QStringLiteral("loot_b"), QStringLiteral("zeta")}));
    EXPECT_TRUE(respawn->isEditable());
    EXPECT_TRUE(spawn->isEditable());
    EXPECT_FALSE(treasure->isEditable());
}

TEST_F(ProfileDialogTest, ShowsTheEntry) {
    struct Case {
        const char* what;
        std::string respawnName, treasureTable;
        QString respawnShown, treasureShown;
    };
    const Case cases[] = {
        {"defaults", "", "", QStringLiteral("(Default)"), QStringLiteral("(Default)")},
        {"names as stored; the treasure table matched without regard to case", "nw_wolf", "LOOT_A",
         QStringLiteral("nw_wolf"), QStringLiteral("Loot_a")},
        {"a treasure table that is not global", "", "hidden", QStringLiteral("(Default)"),
         QStringLiteral("(Default)")},
    };
    // All fields are set anew on each pass, because the entry is shared by the cases.
    for (const Case& c : cases) {
        entry->Name = "chest*";
        entry->RespawnType = 1;
        entry->RespawnTime = 60;
        entry->RespawnName = c.respawnName;
        entry->DeathOpenSpawn = "goblins";
        entry->DeathOpenSound = "as_boom";
        entry->DeathOpenDamage = 12;
        entry->TreasureTable = c.treasureTable;
        auto d = open();
        EXPECT_EQ(name->text(), QStringLiteral("chest*")) << c.what;
        EXPECT_EQ(type->currentIndex(), 1) << c.what;
        EXPECT_EQ(time->text(), QStringLiteral("60")) << c.what;
        EXPECT_EQ(respawn->currentText(), c.respawnShown) << c.what;
        EXPECT_EQ(spawn->currentText(), QStringLiteral("goblins")) << c.what;
        EXPECT_EQ(sound->text(), QStringLiteral("as_boom")) << c.what;
        EXPECT_EQ(damage->text(), QStringLiteral("12")) << c.what;
        EXPECT_EQ(treasure->currentText(), c.treasureShown) << c.what;
        // focusWidget() names the child that would get the focus, so this works although the
        // dialog is never shown.
        EXPECT_EQ(d->focusWidget(), name) << c.what;
    }
    // The unmatched treasure table is stored as "(Default)" shows it: empty.
    auto d = open();
    // The entry still holds "hidden" from the last case, so this OK replaces a stored name with an
    // empty one.
    d->accept();
    EXPECT_EQ(d->result(), QDialog::Accepted);
    EXPECT_EQ(entry->TreasureTable, "");
}

TEST_F(ProfileDialogTest, ChecksRunInOrderShowingOnlyTheFirstFailure) {
    // The treasure list takes no typing, so a bad name can only come from a table that has one. It
    // is added before open() so that the new dialog offers it.
    b.table("bad name", TableType::Treasure, true);
    auto d = open();
    typeInto(name, QStringLiteral("a b"));
    // Respawn has to be chosen for the bad time and respawn name to count; under No Respawn
    // neither is checked.
    type->setCurrentIndex(1);
    typeInto(time, QStringLiteral("-1"));
    // Only the exact spelling "(Default)" stands for no name. In lower case it is taken as a
    // blueprint name, and its brackets make it invalid.
    typeInto(respawn, QStringLiteral("(default)"));
    typeInto(spawn, QStringLiteral("x-y"));
    typeInto(sound, QStringLiteral("s s"));
    typeInto(damage, QStringLiteral("-5"));
    treasure->setCurrentIndex(treasure->findText(QStringLiteral("bad name")));

    const std::string before = fieldsOf(*entry);
    // Each step shows the first failure, then corrects that field.
    struct Step {
        int message;
        QWidget* field;
        std::function<void()> correct;
    };
    // The order of the steps is the order of the checks. All seven fields start out bad, so the
    // first OK reports the name "a b", the second the time -1, and so on until the eighth passes.
    // The corrected values 99999 and 999 also show that the largest numbers of five and three
    // digits are accepted.
    const Step steps[] = {
        {strings::InvalidProfileName, name, [&] { typeInto(name, QStringLiteral("chest*")); }},
        {strings::RespawnTimeRange, time, [&] { typeInto(time, QStringLiteral("99999")); }},
        {strings::InvalidBlueprintName, respawn, [&] { typeInto(respawn, QStringLiteral("goblins")); }},
        {strings::InvalidTableName, spawn, [&] { typeInto(spawn, QStringLiteral("nw_wolf")); }},
        {strings::InvalidBlueprintName, sound, [&] { typeInto(sound, QStringLiteral("as_boom")); }},
        {strings::DamageRange, damage, [&] { typeInto(damage, QStringLiteral("999")); }},
        {strings::InvalidTableName, treasure, [&] { treasure->setCurrentIndex(treasure->findText(QStringLiteral("zeta"))); }},
    };
    for (const Step& s : steps) {
        MessageBoxes::clearLog();
        d->accept();
        // Exactly one text is expected, although the fields further down are still bad.
        EXPECT_EQ(MessageBoxes::shownTexts(), QStringList{text(s.message)}) << s.message;
        EXPECT_EQ(d->focusWidget(), s.field) << s.message;
        EXPECT_EQ(d->result(), QDialog::Rejected) << s.message;
        // Fields already corrected must not reach the entry while a later one still fails: it is
        // written as a whole or not at all.
        EXPECT_EQ(fieldsOf(*entry), before) << s.message;
        s.correct();
    }
    MessageBoxes::clearLog();
    d->accept();
    EXPECT_TRUE(MessageBoxes::shownTexts().isEmpty());
    EXPECT_EQ(d->result(), QDialog::Accepted);
    EXPECT_EQ(fieldsOf(*entry), "chest*|1|99999|goblins|nw_wolf|as_boom|999|zeta");
}

TEST_F(ProfileDialogTest, FieldRulesAndLimits) {
    struct Case {
        const char* what;
        // Run after open(), so that the widget members already point at the new dialog.
        std::function<void(ProfileDialogTest&)> edit;
        int message;            // 0: OK passes
        std::string stored;     // the entry after OK
    };
    const Case cases[] = {
        {"a new profile has no name yet", [](auto&) {}, strings::InvalidProfileName, ""},
        {"one asterisk anywhere", [](auto& t) { typeInto(t.name, QStringLiteral("abc*def")); }, 0,
         "abc*def|0|300||||0|"},
        {"a lone asterisk", [](auto& t) { typeInto(t.name, QStringLiteral("*")); }, 0, "*|0|300||||0|"},
        {"two asterisks", [](auto& t) { typeInto(t.name, QStringLiteral("ab*c*d")); }, strings::InvalidProfileName, ""},
        {"a hyphen", [](auto& t) { typeInto(t.name, QStringLiteral("a-b")); }, strings::InvalidProfileName, ""},
        {"typed letters become lower case", [](auto& t) { typeInto(t.name, QStringLiteral("Chest_A*")); }, 0,
         "chest_a*|0|300||||0|"},
        {"an empty respawn time reads 0",
         [](auto& t) {
             typeInto(t.name, QStringLiteral("p"));
             // Needed for the field's value to be stored; under No Respawn the result would be
             // 300, not 0.
             t.type->setCurrentIndex(1);
             typeInto(t.time, QString());
         },
         0, "p|1|0||||0|"},
        {"a respawn time has at most five digits",
         [](auto& t) {
             typeInto(t.name, QStringLiteral("p"));
             // Comes before the typing, because the time field is disabled under No Respawn and a
             // disabled widget ignores keys. The sixth digit is then refused, which leaves 12345.
             t.type->setCurrentIndex(1);
             typeInto(t.time, QStringLiteral("123456"));
         },
         0, "p|1|12345||||0|"},
        {"\"(Default)\" stores no respawn name; a table name is stored",
         [](auto& t) {
             typeInto(t.name, QStringLiteral("p"));
             t.type->setCurrentIndex(1);
             // The respawn list is left at "(Default)", which gives the empty text between 300 and
             // goblins in the result.
             typeInto(t.spawn, QStringLiteral("goblins"));
         },
         0, "p|1|300||goblins||0|"},
        {"respawn name typed", [](auto& t) {
             typeInto(t.name, QStringLiteral("p"));
             t.type->setCurrentIndex(1);
             typeInto(t.respawn, QStringLiteral("chests"));
         },
         0, "p|1|300|chests|||0|"},
        {"a damage has at most three digits",
         [](auto& t) {
             typeInto(t.name, QStringLiteral("p"));
             typeInto(t.damage, QStringLiteral("1234"));
         },
         0, "p|0|300||||123|"},
        {"an empty damage reads 0",
         [](auto& t) {
             typeInto(t.name, QStringLiteral("p"));
             typeInto(t.damage, QString());
         },
         0, "p|0|300||||0|"},
        {"No Respawn stores 300 and no name whatever the fields show",
         [](auto& t) {
             typeInto(t.name, QStringLiteral("p"));
             t.type->setCurrentIndex(1);
             typeInto(t.time, QStringLiteral("-7"));
             typeInto(t.respawn, QStringLiteral("not a name"));
             // Both values just typed would fail under Respawn. Switching back leaves them in
             // their fields, but OK skips their checks and stores 300 and an empty name.
             t.type->setCurrentIndex(0);
         },
         0, "p|0|300||||0|"},
    };
    for (const Case& c : cases) {
        // A new entry for each case, made before open(), so that nothing stored by an earlier case
        // shows up in this one.
        entry = std::make_unique<ProfileEntry>(profiles);
        const std::string before = fieldsOf(*entry);
        auto d = open();
        c.edit(*this);
        MessageBoxes::clearLog();
        d->accept();
        // Either exactly the expected message appears and the entry is unchanged, or none appears
        // and the entry matches the stored text.
        if (c.message) {
            EXPECT_EQ(MessageBoxes::shownTexts(), QStringList{text(c.message)}) << c.what;
            EXPECT_EQ(fieldsOf(*entry), before) << c.what;
        } else {
            EXPECT_TRUE(MessageBoxes::shownTexts().isEmpty()) << c.what;
            EXPECT_EQ(fieldsOf(*entry), c.stored) << c.what;
        }
    }
}

TEST_F(ProfileDialogTest, RespawnFieldsAreEnabledExactlyWhileRespawnIsChosen) {
    auto d = open();
    const QList<QWidget*> controlled = {d->findChild<QLabel*>(QStringLiteral("respawnTimeLabel")), time,
                                        d->findChild<QLabel*>(QStringLiteral("respawnLabel")), respawn,
                                        respawnBrowse};
    // A new entry already shows No Respawn, so the first pass changes nothing and checks the state
    // the dialog was built with. The other two check switching on and off again.
    for (int index : {0, 1, 0}) {
        type->setCurrentIndex(index);
        for (QWidget* w : controlled) EXPECT_EQ(w->isEnabled(), index == 1) << index << w->objectName().toStdString();
    }
    // The other fields stay enabled.
    for (QWidget* w : QList<QWidget*>{name, type, spawn, spawnBrowse, sound, damage, treasure})
        EXPECT_TRUE(w->isEnabled()) << w->objectName().toStdString();
}

TEST_F(ProfileDialogTest, BrowseButtonsAskForTheirKindAndFillTheirField) {
    entry->Name = "p";
    // Without Respawn the first browse button would be disabled and the click on it ignored.
    entry->RespawnType = 1;
    entry->DeathOpenSpawn = "old_spawn";
    auto d = open();
    // One answer per click, in order: cus_ogre for the respawn, a cancel, then nw_bear for the
    // spawn.
    browser.answers = {std::string("cus_ogre"), std::nullopt, std::string("nw_bear")};
    QTest::mouseClick(respawnBrowse, Qt::LeftButton);
    QTest::mouseClick(spawnBrowse, Qt::LeftButton);  // cancelled
    EXPECT_EQ(spawn->currentText(), QStringLiteral("old_spawn"));
    QTest::mouseClick(spawnBrowse, Qt::LeftButton);
    ASSERT_EQ(browser.calls.size(), 3u);
    EXPECT_EQ(browser.calls[0].kind, BrowseKind::CreaturesOrPlaceables);
    // The browser is handed the text as the field shows it, so it gets "(Default)" and not an
    // empty name.
    EXPECT_EQ(browser.calls[0].current, "(Default)");
    EXPECT_EQ(browser.calls[1].kind, BrowseKind::Creatures);
    EXPECT_EQ(browser.calls[1].current, "old_spawn");
    EXPECT_EQ(respawn->currentText(), QStringLiteral("cus_ogre"));
    EXPECT_EQ(spawn->currentText(), QStringLiteral("nw_bear"));
    d->accept();
    EXPECT_EQ(fieldsOf(*entry), "p|1|300|cus_ogre|nw_bear||0|");
}

TEST_F(ProfileDialogTest, CancelChangesNothing) {
    entry->Name = "chest*";
    entry->RespawnType = 1;
    entry->RespawnTime = 60;
    entry->RespawnName = "goblins";
    entry->DeathOpenSpawn = "Bandits";
    entry->DeathOpenSound = "as_boom";
    entry->DeathOpenDamage = 5;
    entry->TreasureTable = "zeta";
    const std::string before = fieldsOf(*entry);
    // Both passes use the same entry, so a change that slipped through in the first would also
    // spoil the second.
    for (bool escape : {false, true}) {
        auto d = open();
        // A dialog that was never shown counts as hidden too, so the check for isHidden() below
        // would prove nothing without this.
        d->show();
        typeInto(name, QStringLiteral("other"));
        type->setCurrentIndex(0);
        typeInto(spawn, QStringLiteral("goblins"));
        typeInto(sound, QStringLiteral("x"));
        typeInto(damage, QStringLiteral("9"));
        // Item 1 is Loot_a, which differs from the stored zeta.
        treasure->setCurrentIndex(1);
        // The key goes to a line edit, which does not use Escape, so it travels up to the dialog
        // and cancels it.
        if (escape) QTest::keyClick(sound, Qt::Key_Escape);
        else QTest::mouseClick(d->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Cancel), Qt::LeftButton);
        EXPECT_EQ(d->result(), QDialog::Rejected);
        EXPECT_TRUE(d->isHidden());
        EXPECT_EQ(fieldsOf(*entry), before);
    }
    // The log was last cleared in SetUp, so this covers both passes: edits are dropped without a
    // question.
    EXPECT_TRUE(MessageBoxes::shownTexts().isEmpty());
}

TEST_F(ProfileDialogTest, EnterInAnEditableListIsOk) {
    entry->Name = "p";
    auto d = open();
    d->show();
    typeInto(spawn, QStringLiteral("nw_bear"));
    // The key goes to the line edit inside the list. By default Qt's editable list would also add
    // the typed text as an item on Enter, hence the count below: Bandits and goblins, nothing
    // more.
    QTest::keyClick(spawn->lineEdit(), Qt::Key_Return);
    EXPECT_EQ(d->result(), QDialog::Accepted);
    EXPECT_EQ(entry->DeathOpenSpawn, "nw_bear");
    EXPECT_EQ(spawn->count(), 2);  // the typed name was not added to the list
}

TEST_F(ProfileDialogTest, StoredValuesTheFieldsCannotHoldAreNeitherCutNorLost) {
    struct Case {
        const char* what;
        // Writes straight into the entry, past the limits that apply to typing.
        std::function<void(ProfileEntry&)> stored;
        int message;
        std::string after;
    };
    const std::string longName(70, 'n');
    const Case cases[] = {
        {"a respawn type other than the two kept",
         [](ProfileEntry& e) {
             // The list offers only 0 and 1, so type 2 matches no item. OK must keep it, and also
             // the time 45 and the name, which only No Respawn resets.
             e.RespawnType = 2;
             e.RespawnTime = 45;
             e.RespawnName = "goblins";
         },
         0, "p|2|45|goblins|||0|"},
        {"a six-digit respawn time is reported, not cut", [](ProfileEntry& e) {
             e.RespawnType = 1;
             // Typed, this number would end as 12345. Stored, it must stay whole in the field so
             // that the range check can report it.
             e.RespawnTime = 123456;
         },
         strings::RespawnTimeRange, ""},
        {"a four-digit damage is reported, not cut", [](ProfileEntry& e) { e.DeathOpenDamage = 1000; },
         strings::DamageRange, ""},
        {"a long sound name is kept whole", [&](ProfileEntry& e) { e.DeathOpenSound = longName; }, 0,
         "p|0|300|||" + longName + "|0|"},
    };
    for (const Case& c : cases) {
        entry = std::make_unique<ProfileEntry>(profiles);
        entry->Name = "p";
        c.stored(*entry);
        const std::string before = fieldsOf(*entry);
        auto d = open();
        if (entry->RespawnType == 2) {
            // No item is selected, yet the respawn fields are enabled: of the stored types, only
            // No Respawn turns them off.
            EXPECT_EQ(type->currentIndex(), -1) << c.what;
            EXPECT_TRUE(time->isEnabled()) << c.what;
        }
        MessageBoxes::clearLog();
        d->accept();
        if (c.message) {
            EXPECT_EQ(MessageBoxes::shownTexts(), QStringList{text(c.message)}) << c.what;
            // The value out of range stays in the entry as it was; it is neither shortened nor
            // reset.
            EXPECT_EQ(fieldsOf(*entry), before) << c.what;
        } else {
            EXPECT_TRUE(MessageBoxes::shownTexts().isEmpty()) << c.what;
            EXPECT_EQ(fieldsOf(*entry), c.after) << c.what;
        }
    }
}

TEST_F(ProfileDialogTest, ProfilePropertiesDialogScreenshot) {
    entry->Name = "chest*";
    entry->RespawnType = 1;
    entry->RespawnTime = 300;
    entry->DeathOpenSpawn = "goblins";
    entry->TreasureTable = "loot_b";
    auto d = open();
    d->show();
    // grab() draws the dialog into the picture itself, so there is no need to wait until the
    // window is on screen.
    const QPixmap shot = d->grab();
    EXPECT_FALSE(shot.isNull());
    const QString folder = qEnvironmentVariable("LOOTFORGE_SHOTS");
    if (!folder.isEmpty()) {
        EXPECT_TRUE(shot.save(QDir(folder).filePath(QStringLiteral("profile-properties-dialog.png"))));
    }
}

}  // namespace
