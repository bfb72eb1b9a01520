// The table properties dialog driven through its widgets: what it shows,
// the checks on OK in their order, and what OK and Cancel change.

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include "QtTestPrinters.h"
#include "model/DocumentObserver.h"
#include "DocumentBuilder.h"
#include "ui/MessageBoxes.h"
#include "ui/widgets/NumberEdit.h"
#include "ui/dialogs/TablePropertiesDialog.h"
#include "ui/Texts.h"

using namespace lootforge;
using namespace lootforge::ui;

namespace {

// Opens the table properties dialog over small documents, works its widgets, presses OK or Cancel
// and compares the outcome with what is expected. Form finds the widgets and types into them,
// stateOf copies a table's fields so that before and after can be compared in one step, and
// MessageBoxes logs the texts that would have been shown. That log and its script are static, so
// the fixture resets them before a test, and tests that provoke several messages clear the log in
// between. Tables come either from the document builder or, for the new-table cases, as locals
// that the document does not hold.
const QString kInvalidName = QStringLiteral(
    "Invalid table name.  Table names must not be blank and can only contain letters, digits, and underscores.");
// The message texts are compared whole with the logged ones, so a change of wording in the dialog
// has to be repeated here, down to the double space in the name message.
const QString kNumberRange = QStringLiteral("Table numbers must be between 100 and 9999.");
const QString kNumberInUse = QStringLiteral("The specified table number is already in use by another global table.");
const QString kNameExists = QStringLiteral("A table name with the specified name already exists.");

// The dialog over one table, with its fields found by name as a user finds
// them by label.
struct Form {
    // The dialog is built in the initialiser list, so its children exist when the body looks them
    // up. Object name and class must both match; otherwise findChild gives null, and the helpers
    // below use these pointers without checking them.
    Form(TableDocument& doc, Table& table, bool isNew = false) : dialog(doc, table, isNew) {
        name = dialog.findChild<QLineEdit*>(QStringLiteral("nameEdit"));
        mode = dialog.findChild<QComboBox*>(QStringLiteral("decisionModeCombo"));
        global = dialog.findChild<QCheckBox*>(QStringLiteral("globalCheck"));
        number = dialog.findChild<NumberEdit*>(QStringLiteral("numberEdit"));
        numberLabel = dialog.findChild<QLabel*>(QStringLiteral("numberLabel"));
    }

    // Sends real key events instead of setting the text, so whatever the field does to typed input
    // takes part: "NW_LOW" arrives as "nw_low". An empty text just leaves the field cleared.
    void typeName(const QString& text) {
        name->clear();
        QTest::keyClicks(name, text);
    }
    // The field must be enabled for the keys to arrive, because a disabled widget ignores key
    // events. Set the name and the global box first, since they decide that.
    void typeNumber(const QString& text) {
        number->setText(QString());
        QTest::keyClicks(number, text);
    }
    QStringList modes() const {
        QStringList out;
        for (int i = 0; i < mode->count(); ++i) out << mode->itemText(i);
        return out;
    }
    // Calls accept() directly, without a visible window or a button. When a check fails the dialog
    // is not accepted and result() keeps its starting value 0, which equals QDialog::Rejected, so
    // this returns false.
    bool ok() {
        dialog.accept();
        return dialog.result() == QDialog::Accepted;
    }

    // Held by value and owner of the widgets below; the raw pointers are valid as long as the Form
    // lives and must not be deleted.
    TablePropertiesDialog dialog;
    QLineEdit* name;
    QComboBox* mode;
    QCheckBox* global;
    NumberEdit* number;
    QLabel* numberLabel;
};

class TablePropertiesDialogTest : public ::testing::Test {
protected:
    // The script and the log outlive a single test, so leftovers from an earlier one would
    // otherwise show up in shownTexts().
    void SetUp() override {
        MessageBoxes::script({});
        MessageBoxes::clearLog();
    }

    test::DocumentBuilder b;
};

// A copy of the values, not a view of the table, so it still holds the old state after the dialog
// has written. The defaulted comparison covers every member, including ones added later.
struct TableState {
    std::string name;
    DecisionMode mode;
    bool global;
    int number;
    bool operator==(const TableState&) const = default;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// TableState. Without it a failed comparison would print raw bytes.
void PrintTo(const TableState& s, std::ostream* os) {
    *os << '{' << s.name << ", mode " << toInt(s.mode) << ", global " << s.global << ", number " << s.number << '}';
}

// The braces fill TableState by position, so the order here must follow the order of its members.
// The mode of a table is stored in Command.
TableState stateOf(const Table& t) { return {t.Name, t.Command, t.Global, t.Number}; }

}  // namespace

TEST_F(TablePropertiesDialogTest, ShowsTheTableAndOffersTheModesOfItsType) {
    Table& treasure = b.table("loot", TableType::Treasure, true, 250);
    treasure.Command = DecisionMode::PickByLevelRange;
    Form f(b.doc, treasure);
    EXPECT_EQ(f.dialog.windowTitle(), QStringLiteral("Table Properties"));
    EXPECT_EQ(f.name->text(), QStringLiteral("loot"));
    EXPECT_EQ(f.name->maxLength(), 64);
    EXPECT_TRUE(f.global->isChecked());
    EXPECT_EQ(f.number->text(), QStringLiteral("250"));
    EXPECT_EQ(f.mode->currentText(), QStringLiteral("Pick By Level Range"));
    // The order counts as well as the texts: OkAppliesEveryFieldAndTheNumberOnlyToNumberedGlobals
    // picks modes by position, for example 2 for racial type and 8 for class.
    EXPECT_EQ(f.modes(), (QStringList{"Pick One Of", "Pick Multiple From", "Pick By Racial Type",
                                      "Pick By Level Range", "Pick By Random Class", "Pick By Specific",
                                      "Pick By Weapon Focus", "Pick By Armor Proficiency", "Pick By Class"}));

    // A mode the type does not offer shows the first; no number shows 100.
    for (TableType type : {TableType::Encounter, TableType::Placeable}) {
        Table& t = b.table(type == TableType::Encounter ? "spawns" : "chests", type);
        // PickByClass is offered for treasure tables but is missing from the two modes listed
        // here, so the box has to fall back to its first item.
        t.Command = DecisionMode::PickByClass;
        Form g(b.doc, t);
        EXPECT_EQ(g.modes(), (QStringList{"Pick One Of", "Pick Multiple From"}));
        EXPECT_EQ(g.mode->currentText(), QStringLiteral("Pick One Of"));
        EXPECT_EQ(g.number->text(), QStringLiteral("100"));
        EXPECT_FALSE(g.global->isChecked());
    }

    // A number beyond the field's four digits (a file may hold any) is shown
    // whole and refused, not cut down to another table's number.
    Table& big = b.table("big", TableType::Treasure, true, 12345);
    // The name is valid and the box is checked, so the range check is the one that refuses 12345.
    Form h(b.doc, big);
    EXPECT_EQ(h.number->text(), QStringLiteral("12345"));
    EXPECT_FALSE(h.ok());
    EXPECT_EQ(MessageBoxes::shownTexts(), QStringList{kNumberRange});
    EXPECT_EQ(big.Number, 12345);
    MessageBoxes::clearLog();

    // A new table starts with an empty name.
    Table fresh(TableType::Treasure, "leftover");
    // The table does carry the name "leftover"; the flag for a new table is what makes the dialog
    // leave the field empty.
    Form n(b.doc, fresh, true);
    EXPECT_TRUE(n.name->text().isEmpty());
}

// The number field is enabled when the box is checked and the name is not a standard one. Names
// are compared whole, not by prefix: "nw_low" and "nw_npc_boss" switch the field off, while
// "nw_lo" and "nw_low2" leave it on.
TEST_F(TablePropertiesDialogTest, NumberFieldFollowsTheGlobalBoxAndTheStandardNames) {
    Table& t = b.table("loot");
    Form f(b.doc, t);
    struct Case {
        bool global;
        const char* typed;
        const char* shown;
        bool numbered;
    } cases[] = {
        {false, "loot", "loot", false},
        {true, "loot", "loot", true},
        {true, "nw_low", "nw_low", false},
        {true, "NW_LOW", "nw_low", false},  // typed letters become lower case
        {true, "nw_npc_boss", "nw_npc_boss", false},
        {true, "nw_low2", "nw_low2", true},
        {true, "nw_lo", "nw_lo", true},
        {false, "nw_none", "nw_none", false},
    };
    // One dialog serves all the rows, so the field must also switch back. Typing "nw_low2" passes
    // through the standard name "nw_low", and the last key has to enable the field again.
    for (const Case& c : cases) {
        f.global->setChecked(c.global);
        f.typeName(QString::fromLatin1(c.typed));
        EXPECT_EQ(f.name->text(), QString::fromLatin1(c.shown)) << c.typed;
        EXPECT_EQ(f.number->isEnabled(), c.numbered) << c.typed << " global " << c.global;
        EXPECT_EQ(f.numberLabel->isEnabled(), c.numbered) << c.typed;
    }
    // Clicking the box runs the rule as well.
    f.typeName(QStringLiteral("loot"));
    // A check box reacts to clicks on its indicator and label, not on its whole width, so the
    // click goes near the left edge instead of the centre. With the name "loot" the rule comes
    // down to the box alone, hence the comparison with its state.
    QTest::mouseClick(f.global, Qt::LeftButton, {}, QPoint(4, f.global->height() / 2));
    EXPECT_EQ(f.number->isEnabled(), f.global->isChecked());

    // A stored name in capitals is shown as stored and needs a number of its own.
    Table& upper = b.table("NW_LOW", TableType::Treasure, true, 300);
    // Standard names are matched in lower case. Typing would have lowered these letters, but a
    // stored name is not converted, so it does not count as standard.
    Form g(b.doc, upper);
    EXPECT_EQ(g.name->text(), QStringLiteral("NW_LOW"));
    EXPECT_TRUE(g.number->isEnabled());
}

// Every check's message can be reached by typing, and the first failing
// check is the only one shown; the table stays as it was.
TEST_F(TablePropertiesDialogTest, ChecksOnOkInOrderAndShowsOnlyTheFirstFailure) {
    // These tables stay for all rows: 150 is a number taken by another type, and "spawns" and
    // "stale" are names already used.
    b.table("spawns", TableType::Encounter, true, 150);
    b.table("stale", TableType::Treasure, false, 160);  // not global: its number is free
    b.table("nw_low", TableType::Treasure, true, -1);
    b.table("bad name", TableType::Encounter);  // loaded files may hold any name
    // Rows with two faults prove the order. "bad name" with 99 reports the range, an empty name
    // with 150 reports the number in use, and "bad name" with the box off reports the name rule
    // although a table of that name exists too. So the order is range, number in use, name rule,
    // duplicate name.
    struct Case {
        const char* what;
        bool isNew;
        const char* name;
        bool global;
        const char* number;
        QString message;  // empty: accepted
    } cases[] = {
        {"new table left without a name", true, "", false, "100", kInvalidName},
        {"number below the range", false, "loot", true, "99", kNumberRange},
        {"leading zeros read as the number", false, "loot", true, "0099", kNumberRange},
        {"number field without digits", false, "loot", true, "", kNumberRange},
        {"number of a global table of another type", false, "loot", true, "150", kNumberInUse},
        {"number before name", false, "bad name", true, "99", kNumberRange},
        {"number in use before name", false, "", true, "150", kNumberInUse},
        {"name with a space", false, "bad name", true, "200", kInvalidName},
        {"name with a hyphen", false, "a-b", false, "100", kInvalidName},
        {"name rule before duplicate", false, "bad name", false, "100", kInvalidName},
        {"name of a table of another type", false, "spawns", false, "100", kNameExists},
        {"name of a new table already used", true, "stale", false, "100", kNameExists},
        {"number of a table that is not global", false, "loot", true, "160", {}},
        {"highest number", false, "loot", true, "9999", {}},
        {"lowest number", false, "loot", true, "100", {}},
        {"not global: number not read", false, "loot", false, "5", {}},
        {"standard name: number not read", false, "nw_med", true, "5", {}},
    };
    for (const Case& c : cases) {
        // Made anew for each row and deleted at its end, so a name or number accepted in one row,
        // such as "loot", is free again for the next. It must exist before the tables are counted.
        Table& existing = b.table("existing");
        Table fresh(TableType::Treasure);
        Table& t = c.isNew ? fresh : existing;
        const TableState before = stateOf(t);
        const std::size_t tableCount = b.doc.tables().size();

        MessageBoxes::clearLog();
        Form f(b.doc, t, c.isNew);
        f.typeName(QString::fromLatin1(c.name));
        // The box is set before the number is typed, because the number field takes no keys while
        // it is disabled.
        f.global->setChecked(c.global);
        f.typeNumber(QString::fromLatin1(c.number));
        const bool accepted = f.ok();

        EXPECT_EQ(accepted, c.message.isEmpty()) << c.what;
        if (c.message.isEmpty()) {
            EXPECT_TRUE(MessageBoxes::shownTexts().isEmpty()) << c.what;
            EXPECT_EQ(t.Name, c.name) << c.what;
        } else {
            // Comparing with a list of one text also proves that no second message followed the
            // first.
            EXPECT_EQ(MessageBoxes::shownTexts(), QStringList{c.message}) << c.what;
            EXPECT_EQ(stateOf(t), before) << c.what;
            // The field at fault has the focus, so the user can correct it.
            QWidget* atFault = c.message == kNumberRange || c.message == kNumberInUse
                                   ? static_cast<QWidget*>(f.number)
                                   : static_cast<QWidget*>(f.name);
            // focusWidget() tells which child was last given the focus within the window, so this
            // works although the dialog is never shown or active.
            EXPECT_EQ(f.dialog.focusWidget(), atFault) << c.what;
        }
        // Holds for new tables too: OK fills in the table but does not add it to the document.
        EXPECT_EQ(b.doc.tables().size(), tableCount) << c.what;
        b.doc.deleteTable(existing, false);
    }
    MessageBoxes::clearLog();
}

TEST_F(TablePropertiesDialogTest, OkAppliesEveryFieldAndTheNumberOnlyToNumberedGlobals) {
    struct Case {
        const char* name;
        bool global;
        int modeIndex;
        const char* number;
        // A number of -1 means the table has none. "NW_BOSS" ends there as well, since typing
        // lowers it to the standard name "nw_boss".
        TableState after;
    } cases[] = {
        {"loot", true, 2, "4321", {"loot", DecisionMode::PickByRacialType, true, 4321}},
        {"loot", false, 8, "4321", {"loot", DecisionMode::PickByClass, false, -1}},
        {"nw_boss", true, 0, "4321", {"nw_boss", DecisionMode::PickOneOf, true, -1}},
        {"NW_BOSS", true, 1, "4321", {"nw_boss", DecisionMode::PickMultipleFrom, true, -1}},
    };
    for (const Case& c : cases) {
        // The table starts as a global with 777, so a result of -1 shows that OK removed the old
        // number and did not merely skip the field.
        Table& t = b.table("old" + std::to_string(b.doc.tables().size()), TableType::Treasure, true, 777);
        Form f(b.doc, t);
        f.typeName(QString::fromLatin1(c.name));
        f.global->setChecked(c.global);
        f.mode->setCurrentIndex(c.modeIndex);
        f.typeNumber(QString::fromLatin1(c.number));
        // The logged messages are added to the failure text, so a refused row tells which check
        // stopped it.
        ASSERT_TRUE(f.ok()) << c.name << MessageBoxes::shownTexts().join(',').toStdString();
        EXPECT_EQ(stateOf(t), c.after) << c.name;
        // Finding the same object under the new name shows that the table was renamed in place,
        // not replaced.
        EXPECT_EQ(b.doc.findTable(c.after.name, TableType::Treasure), &t);
        b.doc.deleteTable(t, false);
    }
}

TEST_F(TablePropertiesDialogTest, NewTableTakesTheFieldsButIsNotAddedToTheDocument) {
    b.table("other", TableType::Placeable, true, 100);
    // A dangling reference that happens to bear the empty name of the new table.
    Table& holder = b.table("holder", TableType::Placeable);
    // Renaming carries references along by their old name. The old name here is empty, so treating
    // a new table as a rename would turn this entry into "chests_2".
    TableRefEntry& dangling = b.ref(holder, "");
    Table fresh(TableType::Placeable);
    Form f(b.doc, fresh, true);
    f.typeName(QStringLiteral("Chests_2"));
    f.mode->setCurrentIndex(1);
    f.global->setChecked(true);
    // 100 belongs to the global table "other", so 101 is the lowest number that passes.
    f.typeNumber(QStringLiteral("101"));
    ASSERT_TRUE(f.ok());
    EXPECT_EQ(stateOf(fresh), (TableState{"chests_2", DecisionMode::PickMultipleFrom, true, 101}));
    // Still just "other" and "holder"; adding the new table is left to the caller.
    EXPECT_EQ(b.doc.tables().size(), 2u);
    EXPECT_EQ(b.doc.findTable("chests_2", AnyTableType), nullptr);
    EXPECT_EQ(dangling.Name, "");
}

TEST_F(TablePropertiesDialogTest, RenameCarriesReferencesOfEveryTypeAlong) {
    Table& target = b.table("gems");
    Table& a = b.table("a", TableType::Treasure, true, 100);
    Table& c = b.table("c", TableType::Encounter, true, 101);
    TableRefEntry& r1 = b.ref(a, "gems");
    TableRefEntry& r2 = b.ref(a, "gems");
    TableRefEntry& other = b.ref(a, "gemstones");
    TableRefEntry& r3 = b.ref(c, "gems");  // another type: not counted, but named
    // Checks the starting point: the two references from the treasure table count, the one from
    // the encounter table does not. The rename must leave this count as it is.
    ASSERT_EQ(target.referenceCount, 2);

    Form f(b.doc, target);
    f.typeName(QStringLiteral("jewels"));
    ASSERT_TRUE(f.ok());
    EXPECT_EQ(target.Name, "jewels");
    EXPECT_EQ(r1.Name, "jewels");
    EXPECT_EQ(r2.Name, "jewels");
    EXPECT_EQ(r3.Name, "jewels");
    // References are matched by the whole name; "gemstones" merely begins with "gems".
    EXPECT_EQ(other.Name, "gemstones");
    EXPECT_EQ(target.referenceCount, 2);
    EXPECT_EQ(r1.resolveTarget(b.doc), &target);
    EXPECT_EQ(b.doc.findTable("gems", AnyTableType), nullptr);

    // Its own name again: accepted, nothing moves.
    Form g(b.doc, target);
    // The duplicate check has to leave out the table being edited, or an unchanged name would be
    // refused.
    ASSERT_TRUE(g.ok());
    EXPECT_EQ(target.Name, "jewels");
    EXPECT_EQ(r1.Name, "jewels");
}

TEST_F(TablePropertiesDialogTest, GlobalBoxShowsOrHidesAReferencedTableAtItsRoot) {
    // Notes the two root events in order, so the final comparison catches missing, doubled and
    // unexpected ones alike.
    struct Recorder : DocumentObserver {
        void tableShownAtRoot(Table& t) override { events.push_back("shown " + t.Name); }
        void tableRemovedFromRoot(Table& t) override { events.push_back("removed " + t.Name); }
        std::vector<std::string> events;
    } recorder;
    b.doc.setObserver(&recorder);
    Table& target = b.table("gems", TableType::Encounter);
    Table& from = b.table("from", TableType::Encounter, true, 100);
    b.ref(from, "gems");
    Table& loose = b.table("loose", TableType::Encounter);

    const auto toggle = [&](Table& t, bool global) {
        Form f(b.doc, t);
        f.global->setChecked(global);
        // The number grows with the events recorded: 200 for the first toggle and 202 for the
        // third, clear of the 100 held by "from". It is read just for the toggles that make a
        // table global.
        f.typeNumber(QString::number(200 + static_cast<int>(recorder.events.size())));
        EXPECT_TRUE(f.ok());
        EXPECT_EQ(t.Global, global);
    };
    // "gems" is referenced by "from", so becoming global adds it at the root and losing the flag
    // takes it away again.
    toggle(target, true);
    toggle(target, false);
    toggle(loose, true);  // unreferenced: at its root either way
    toggle(loose, false);
    EXPECT_EQ(recorder.events, (std::vector<std::string>{"shown gems", "removed gems"}));
    // The recorder is a local and the document belongs to the fixture, so it must be detached
    // before it goes out of scope.
    b.doc.setObserver(nullptr);
}

TEST_F(TablePropertiesDialogTest, NewModeKeepsTheEntriesValues) {
    Table& t = b.table("loot");
    auto& item = b.add<ItemEntry>(t, "longsword01", 30);
    b.add<GoldEntry>(t, {}, 70);
    Form f(b.doc, t);
    f.mode->setCurrentIndex(f.mode->findText(QStringLiteral("Pick By Racial Type")));
    ASSERT_TRUE(f.ok());
    EXPECT_EQ(t.Command, DecisionMode::PickByRacialType);
    EXPECT_EQ(item.DecisionKey, 30);
    EXPECT_EQ(t.entries[1]->DecisionKey, 70);
    // The key 30 is now read as a race and matches none, so the label reports an error instead of
    // the value being changed.
    EXPECT_EQ(item.getLabel(b.doc), "Race Error - longsword01");
}

TEST_F(TablePropertiesDialogTest, CancelAndEscapeChangeNothing) {
    Table& t = b.table("loot", TableType::Treasure, true, 300);
    // A reference by name shows whether the typed "renamed" leaked out to other tables.
    TableRefEntry& ref = b.ref(b.table("x", TableType::Treasure, true, 301), "loot");
    const TableState before = stateOf(t);
    // The first pass calls reject(), the second sends Escape, which QDialog turns into the same
    // call.
    for (int way = 0; way < 2; ++way) {
        Form f(b.doc, t);
        f.typeName(QStringLiteral("renamed"));
        f.global->setChecked(false);
        f.mode->setCurrentIndex(3);
        if (way == 0)
            f.dialog.reject();
        else
            QTest::keyClick(&f.dialog, Qt::Key_Escape);
        EXPECT_EQ(f.dialog.result(), QDialog::Rejected);
        EXPECT_EQ(stateOf(t), before);
        EXPECT_EQ(ref.Name, "loot");
    }
    EXPECT_TRUE(MessageBoxes::shownTexts().isEmpty());
}

TEST_F(TablePropertiesDialogTest, EnterPressesOk) {
    Table& t = b.table("loot");
    Form f(b.doc, t);
    // QDialog passes Return on to its default button just when that button is visible, so this
    // test needs a window on screen, unlike those that call ok().
    f.dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f.dialog));
    f.name->setFocus();
    f.typeName(QStringLiteral("hoard"));
    QTest::keyClick(f.name, Qt::Key_Return);
    EXPECT_EQ(f.dialog.result(), QDialog::Accepted);
    EXPECT_EQ(t.Name, "hoard");
}

TEST_F(TablePropertiesDialogTest, Screenshot) {
    Table& t = b.table("gems_and_jewels", TableType::Treasure, true, 1200);
    t.Command = DecisionMode::PickByWeaponFocus;
    Form f(b.doc, t);
    f.dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f.dialog));
    const QPixmap shot = f.dialog.grab();
    EXPECT_FALSE(shot.isNull());
    // Without the variable the test still grabs the dialog but writes nothing. The folder must
    // already exist, since saving a pixmap does not create it.
    const QString folder = qEnvironmentVariable("LOOTFORGE_SHOTS");
    if (!folder.isEmpty()) {
        EXPECT_TRUE(shot.save(QDir(folder).filePath(QStringLiteral("TablePropertiesDialog.png"))));
    }
}
