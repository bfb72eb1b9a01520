// The table item properties dialog's upper half: the decision key row of
// every mode, the action list and the last action per table type, pages
// made on first display that keep what was typed, and the screenshots.

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QStackedWidget>

#include "EntryDialogFixture.h"

namespace lootforge::ui::test {
namespace {

// Drives the table item properties dialog as a user would: a test opens it on a table, with an
// existing entry or none, finds the fields by object name, types, and presses OK or rejects. The
// outcome is read from the message ids shown, from the entry that was edited, or from
// takeResult(), which hands over a new entry the dialog does not insert itself. The key row
// depends on the table's mode and the page on the chosen action, so a test sets Command before
// open() and picks the action before it looks for a page's fields. The last confirmed action per
// table type outlives a dialog, which is why some tests open several in a row. KeyRowCase is one
// row of the mode table that the first test walks through.
struct KeyRowCase {
    int mode;
    const char* label;
    bool isList;
    int count;           // list items
    const char* first;   // first item, or the start text of the edit
    const char* last;    // last item
    int minimum, maximum, maxLength;  // edit only
};

TEST_F(EntryDialogTest, DecisionKeyRowFollowsTheTablesMode) {
    const KeyRowCase cases[] = {
        {1, "Chance", false, 0, "1", "", 0, 9999, 4},
        {2, "Percent Chance", false, 0, "1", "", 0, 100, 3},
        {3, "Race", true, 25, "Any", "Vermin", 0, 0, 0},
        {4, "Level Range", false, 0, "1", "", 1, 6, 1},
        {5, "Random Class", true, 28, "Any", "Vermin", 0, 0, 0},
        {6, "Specific", true, 2, "Generic", "Specific", 0, 0, 0},
        {7, "Weapon Focus", true, 39, "Any", "WAR_HAMMER", 0, 0, 0},
        {8, "Armor Proficiency", true, 4, "Any", "MEDIUM", 0, 0, 0},
        {9, "Class", true, 28, "Any", "Vermin", 0, 0, 0},
    };
    for (const KeyRowCase& c : cases) {
        SCOPED_TRACE(c.mode);
        Table& t = b.table("t" + std::to_string(c.mode));
        t.Command = static_cast<DecisionMode>(c.mode);
        auto dialog = open(t);
        EXPECT_EQ(find<QLabel>(*dialog, "decisionKeyLabel")->text(), QString::fromLatin1(c.label));
        auto* edit = dialog->findChild<NumberEdit*>(QStringLiteral("decisionKeyEdit"));
        auto* list = dialog->findChild<QComboBox*>(QStringLiteral("decisionKeyCombo"));
        // One of the two widgets must exist and the other must not. These checks are fatal because
        // the branches below use the pointer for their kind without a further test.
        ASSERT_EQ(edit == nullptr, c.isList);
        ASSERT_EQ(list == nullptr, !c.isList);
        if (c.isList) {
            EXPECT_EQ(list->count(), c.count);
            EXPECT_EQ(list->itemText(0), QString::fromLatin1(c.first));
            EXPECT_EQ(list->itemText(c.count - 1), QString::fromLatin1(c.last));
            EXPECT_EQ(list->currentIndex(), 0);  // a new entry starts on "Any" / "Generic"
        } else {
            EXPECT_EQ(edit->text(), QString::fromLatin1(c.first));
            EXPECT_EQ(edit->minimum(), c.minimum);
            EXPECT_EQ(edit->maximum(), c.maximum);
            // The arrows stay within the range; typing stops at the limit.
            edit->setValue(c.maximum);
            edit->stepBy(5);
            EXPECT_EQ(edit->value(), c.maximum);
            // Seven characters are more than any of the fields takes, so the text must end up
            // exactly as long as the limit: four characters in mode 1, a single one in mode 4.
            type(edit, "-123456");
            EXPECT_EQ(edit->text().size(), c.maxLength);
            type(edit, "junk");
            // A step down from text that is no number has to land on the lower bound, 0 for modes
            // 1 and 2 but 1 for mode 4, and not below it.
            edit->stepBy(-1);
            EXPECT_EQ(edit->value(), c.minimum);
        }
    }
}

TEST_F(EntryDialogTest, ModeOutsideTheKnownOnesHasNoKeyRowAndStoresZero) {
    Table& t = b.table("odd");
    t.Command = static_cast<DecisionMode>(42);
    // The key starts at 17 so that the 0 expected after OK can only come from the dialog writing
    // it. With no key row there is nothing to read a value from.
    auto& entry = b.add<NoneEntry>(t, {}, 17);
    auto dialog = open(t, &entry);
    EXPECT_EQ(dialog->findChild<QLabel*>(QStringLiteral("decisionKeyLabel")), nullptr);
    EXPECT_EQ(dialog->findChild<NumberEdit*>(QStringLiteral("decisionKeyEdit")), nullptr);
    EXPECT_EQ(dialog->findChild<QComboBox*>(QStringLiteral("decisionKeyCombo")), nullptr);
    EXPECT_TRUE(pressOk(*dialog));
    EXPECT_EQ(entry.DecisionKey, 0);
}

// The stored key is used as a list index. Race has 25 items, so 24 selects the last one, while 25
// and -1 fall back to item 0. Mode 6 goes by another rule: 0 is "Generic" and any other value
// tried, 5 and -1 included, shows item 1, "Specific".
TEST_F(EntryDialogTest, ListKeyShowsTheEntrysPositionOrTheFirstItem) {
    struct Case {
        int mode;
        int chance;
        int shown;
    } cases[] = {
        {3, 7, 7}, {3, 24, 24}, {3, 25, 0}, {3, -1, 0}, {8, 3, 3},  {8, 4, 0},
        {6, 0, 0}, {6, 1, 1},   {6, 5, 1},  {6, -1, 1}, {9, 27, 27}, {7, 38, 38},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << " chance " << c.chance);
        Table& t = b.table("t");
        t.Command = static_cast<DecisionMode>(c.mode);
        auto& entry = b.add<NoneEntry>(t, {}, c.chance);
        auto dialog = open(t, &entry);
        EXPECT_EQ(find<QComboBox>(*dialog, "decisionKeyCombo")->currentIndex(), c.shown);
        // The dialog goes before the table it was opened on. Deleting the table then lets the next
        // case start with a document that has no "t" in it.
        dialog.reset();
        b.doc.deleteTable(t, false);
    }
}

// The order of the checks is shown by making the page wrong on purpose. With a die of 1 the first
// OK fails in each case, and the message tells who refused: the key's own id means the page was
// not asked, 10004 means the key had passed. In mode 2, "101" stops at 10030 while "100" gets as
// far as 10004.
TEST_F(EntryDialogTest, DecisionKeyIsCheckedFirstAndStoredOnOk) {
    struct Case {
        int mode;
        const char* typed;
        int message;  // 0: accepted
        int stored;
    } cases[] = {
        {1, "0", 0, 0},           {1, "9999", 0, 9999},
        {1, "-1", 10006, 0},      {1, "abc", 0, 0},  // no number reads as 0, a valid weight
        {1, "12345", 0, 1234},    // the fifth digit cannot be typed
        {2, "100", 0, 100},       {2, "101", 10030, 0},
        {2, "-5", 10030, 0},      {4, "6", 0, 6},
        {4, "7", 10007, 0},       {4, "0", 10007, 0},
        {4, "x", 10007, 0},       {4, "-", 10007, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << " typed " << c.typed);
        Table& t = b.table("t");
        t.Command = static_cast<DecisionMode>(c.mode);
        auto dialog = open(t);
        chooseAction(*dialog, 11026);  // Drop Gold: its page would refuse a die of 1
        type(find<NumberEdit>(*dialog, "dieEdit"), "1");
        type(find<NumberEdit>(*dialog, "decisionKeyEdit"), c.typed);
        EXPECT_FALSE(pressOk(*dialog));
        if (c.message) {
            // The list must hold this one id. If the dialog went on to the page after a bad key,
            // 10004 would follow it.
            EXPECT_EQ(shownIds(), std::vector<int>{c.message});
        } else {
            EXPECT_EQ(shownIds(), std::vector<int>{10004});  // the key passed, the page spoke
            type(find<NumberEdit>(*dialog, "dieEdit"), "6");
            ASSERT_TRUE(pressOk(*dialog));
            auto result = dialog->takeResult();
            ASSERT_NE(result, nullptr);
            EXPECT_EQ(result->DecisionKey, c.stored);
        }
        // Holds for refused and accepted cases alike, since even an accepted entry is only handed
        // out through takeResult().
        EXPECT_TRUE(t.entries.empty());
        dialog.reset();
        b.doc.deleteTable(t, false);
    }
}

// A hand-edited file may hold values longer than a field takes. They are
// shown whole and judged, never cut to the limit and stored as something else.
TEST_F(EntryDialogTest, LoadedValuesBeyondAFieldsLimitAreShownWholeAndJudged) {
    Table& t = b.table("t");
    // Six digits, where the longest key field lets four be typed. The limit applies to typing, so
    // a value set from the entry must come through whole.
    auto& gold = b.add<GoldEntry>(t, {}, 123456);
    gold.Die = 12345;
    auto dialog = open(t, &gold);
    EXPECT_EQ(find<NumberEdit>(*dialog, "decisionKeyEdit")->text(), QStringLiteral("123456"));
    EXPECT_EQ(find<NumberEdit>(*dialog, "dieEdit")->text(), QStringLiteral("12345"));
    EXPECT_FALSE(pressOk(*dialog));
    EXPECT_EQ(shownIds(), std::vector<int>{10006});
    // Only the key is put right. The next OK therefore gets one check further and stops at the
    // die, and the list read after it holds 10004 alone, without the earlier 10006.
    type(find<NumberEdit>(*dialog, "decisionKeyEdit"), "5");
    EXPECT_FALSE(pressOk(*dialog));
    EXPECT_EQ(shownIds(), std::vector<int>{10004});
    // The key 5 had passed its check by the second OK, yet it is not stored either. Nothing may be
    // written to the entry until the page has accepted its values too, or a refused OK would leave
    // the entry half changed.
    EXPECT_EQ(gold.DecisionKey, 123456);
    EXPECT_EQ(gold.Die, 12345);
}

TEST_F(EntryDialogTest, ListKeyStoresThePositionChosen) {
    Table& t = b.table("t");
    t.Command = DecisionMode::PickByWeaponFocus;
    auto& entry = b.add<NoneEntry>(t);
    auto dialog = open(t, &entry);
    // The index itself becomes the key, not the item's text, so the order of the list is part of
    // what a saved table means.
    find<QComboBox>(*dialog, "decisionKeyCombo")->setCurrentIndex(22);
    ASSERT_TRUE(pressOk(*dialog));
    EXPECT_EQ(entry.DecisionKey, 22);
}

TEST_F(EntryDialogTest, EachTableTypeOffersItsActions) {
    struct Case {
        TableType type;
        std::vector<const char*> labels;
    } cases[] = {
        {TableType::Treasure, {"Drop Nothing", "Drop Gold", "Drop Item", "Move to Table"}},
        {TableType::Encounter, {"Spawn Nothing", "Spawn Creature/NPC", "Move to Table"}},
        {TableType::Placeable, {"Spawn Nothing", "Spawn Placeable", "Move to Table"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(toInt(c.type));
        Table& t = b.table("t" + std::to_string(toInt(c.type)), c.type);
        auto dialog = open(t);
        auto* actions = find<QComboBox>(*dialog, "actionCombo");
        // Fatal, because the loop below runs to the combo's count and uses the same index on the
        // labels.
        ASSERT_EQ(actions->count(), static_cast<int>(c.labels.size()));
        for (int i = 0; i < actions->count(); ++i)
            EXPECT_EQ(actions->itemText(i), QString::fromLatin1(c.labels[static_cast<std::size_t>(i)]));
        // The first time in a run a new entry does nothing, and has no page.
        EXPECT_EQ(actions->currentIndex(), 0);
        EXPECT_TRUE(actions->isEnabled());
        // This relies on LastEntryAction standing at None for the table type when the test begins.
        // That value is kept outside the dialog, and other tests here confirm gold, items and
        // references.
        EXPECT_EQ(dialog->currentAction(), NodeKind::None);
        EXPECT_EQ(dialog->currentPage(), nullptr);
        // The search covers hidden children as well, so this says that no page was made, not just
        // that none is visible.
        EXPECT_EQ(dialog->findChild<EntryPage*>(), nullptr);
    }
}

TEST_F(EntryDialogTest, AnExistingEntryKeepsItsKind) {
    Table& t = b.table("t");
    auto& item = b.add<ItemEntry>(t, "nw_it_gem001");
    auto dialog = open(t, &item);
    auto* actions = find<QComboBox>(*dialog, "actionCombo");
    EXPECT_FALSE(actions->isEnabled());
    EXPECT_FALSE(find<QLabel>(*dialog, "actionLabel")->isEnabled());
    EXPECT_EQ(actions->currentText(), QStringLiteral("Drop Item"));
    ASSERT_NE(dialog->currentPage(), nullptr);
    // The addresses are compared: the page works on the entry that was passed in, not on a copy.
    // What is typed stays in the fields until OK, which is what keeps Cancel harmless to the
    // entry.
    EXPECT_EQ(&dialog->currentPage()->entry(), &item);
    EXPECT_EQ(dialog->currentPage()->objectName(), QStringLiteral("itemPage"));

    // A gold entry that a loaded file put into an encounter table shows what it is.
    Table& e = b.table("e", TableType::Encounter);
    // "Drop Gold" is not among the three actions of an encounter table, so the combo has to show a
    // kind that its normal list lacks.
    auto& gold = b.add<GoldEntry>(e);
    auto other = open(e, &gold);
    EXPECT_EQ(find<QComboBox>(*other, "actionCombo")->currentText(), QStringLiteral("Drop Gold"));
    EXPECT_EQ(other->currentPage()->objectName(), QStringLiteral("goldPage"));
    ASSERT_TRUE(pressOk(*other));
    // ... without making gold the start of the next new encounter entry.
    EXPECT_EQ(LastEntryAction::of(TableType::Encounter), NodeKind::None);
}

TEST_F(EntryDialogTest, NewEntryStartsOnTheLastActionOfItsTableType) {
    Table& treasure = b.table("treasure");
    Table& encounter = b.table("encounter", TableType::Encounter);
    Table& placeable = b.table("placeable", TableType::Placeable);
    {
        auto dialog = open(treasure);
        // The number picks the action: 11027 is "Drop Item", as the next dialog's combo text
        // confirms, and 11026 below is "Drop Gold".
        chooseAction(*dialog, 11027);
        type(find<QLineEdit>(*dialog, "blueprintEdit"), "nw_it_gem001");
        ASSERT_TRUE(pressOk(*dialog));
    }
    {
        auto dialog = open(treasure);
        EXPECT_EQ(find<QComboBox>(*dialog, "actionCombo")->currentText(), QStringLiteral("Drop Item"));
        EXPECT_EQ(dialog->currentAction(), NodeKind::Item);
        ASSERT_NE(dialog->currentPage(), nullptr);
        // The new page starts from a new entry's defaults.
        EXPECT_EQ(find<QLineEdit>(*dialog, "blueprintEdit")->text(), QString());
        // Cancel confirms nothing.
        chooseAction(*dialog, 11026);
        dialog->reject();
    }
    EXPECT_EQ(LastEntryAction::of(TableType::Treasure), NodeKind::Item);
    // Neither target exists yet, so each OK raises the question whether to create the table.
    for (auto [t, target] : {std::pair{&encounter, "sub_e"}, std::pair{&placeable, "sub_p"}}) {
        auto dialog = open(*t);
        EXPECT_EQ(dialog->currentAction(), NodeKind::None);
        chooseAction(*dialog, 11037);
        type(find<QComboBox>(*dialog, "tableNameCombo"), target);
        // The answer is queued before OK is pressed because the question comes up inside that
        // call.
        MessageBoxes::addAnswer(Answer::Yes);  // create the table
        ASSERT_TRUE(pressOk(*dialog));
    }
    EXPECT_EQ(LastEntryAction::of(TableType::Encounter), NodeKind::TableRef);
    EXPECT_EQ(LastEntryAction::of(TableType::Placeable), NodeKind::TableRef);
    // The two references confirmed in between must not touch the treasure value, as the memory is
    // kept apart by table type.
    EXPECT_EQ(LastEntryAction::of(TableType::Treasure), NodeKind::Item);

    // Editing counts too: an existing gold entry confirmed makes gold the start.
    auto& gold = b.add<GoldEntry>(treasure);
    // The temporary dialog lives until the end of this statement, long enough for OK to store the
    // action, and is gone before the next one opens and reads it.
    ASSERT_TRUE(pressOk(*open(treasure, &gold)));
    EXPECT_EQ(open(treasure)->currentAction(), NodeKind::Gold);
}

TEST_F(EntryDialogTest, PagesAreMadeOnFirstDisplayAndKeepWhatWasTyped) {
    Table& t = b.table("t");
    auto dialog = open(t);
    EXPECT_EQ(dialog->findChild<EntryPage*>(), nullptr);
    chooseAction(*dialog, 11026);
    EXPECT_NE(dialog->findChild<EntryPage*>(QStringLiteral("goldPage")), nullptr);
    EXPECT_EQ(dialog->findChild<EntryPage*>(QStringLiteral("itemPage")), nullptr);
    type(find<NumberEdit>(*dialog, "dieEdit"), "12");

    chooseAction(*dialog, 11027);
    // Switching actions hides the gold page but keeps it alive. The typed 12 lives only in its
    // field, so making the page anew on return would lose it.
    EXPECT_FALSE(find<EntryPage>(*dialog, "goldPage")->isVisible());
    type(find<QLineEdit>(*dialog, "blueprintEdit"), "nw_it_gem001");
    chooseAction(*dialog, 11026);
    EXPECT_EQ(find<NumberEdit>(*dialog, "dieEdit")->text(), QStringLiteral("12"));
    EXPECT_EQ(find<QStackedWidget>(*dialog, "pageArea")->currentWidget()->objectName(), QStringLiteral("goldPage"));

    // "Drop Nothing" hides every page; OK on "Drop Item" keeps only the item.
    chooseAction(*dialog, 11025);
    EXPECT_EQ(dialog->currentPage(), nullptr);
    EXPECT_FALSE(find<EntryPage>(*dialog, "goldPage")->isVisible());
    chooseAction(*dialog, 11027);
    EXPECT_EQ(find<QLineEdit>(*dialog, "blueprintEdit")->text(), QStringLiteral("nw_it_gem001"));
    ASSERT_TRUE(pressOk(*dialog));
    auto result = dialog->takeResult();
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->getKind(), NodeKind::Item);
    EXPECT_EQ(result->Name, "nw_it_gem001");
    EXPECT_EQ(result->table, &t);
    EXPECT_TRUE(t.entries.empty());  // the caller inserts it
    // The result can be taken once. The first call gave up the entry, so a second one finds
    // nothing.
    EXPECT_EQ(dialog->takeResult(), nullptr);
}

TEST_F(EntryDialogTest, NothingIsMadeOrChangedWithoutOk) {
    Table& t = b.table("t");
    {
        // OK on an untouched dialog is valid: it makes an entry of kind None, named "None", with
        // key 1, the text the key field starts on.
        auto dialog = open(t);
        ASSERT_TRUE(pressOk(*dialog));
        auto result = dialog->takeResult();
        ASSERT_NE(result, nullptr);
        EXPECT_EQ(result->getKind(), NodeKind::None);
        EXPECT_EQ(result->Name, "None");
        EXPECT_EQ(result->DecisionKey, 1);
    }
    auto& gold = b.add<GoldEntry>(t, {}, 5);
    auto dialog = open(t, &gold);
    type(find<NumberEdit>(*dialog, "dieEdit"), "20");
    type(find<NumberEdit>(*dialog, "decisionKeyEdit"), "9");
    dialog->reject();
    // 6 is the die a gold entry starts with and 5 the key given above, so neither the typed 20 nor
    // the typed 9 got through.
    EXPECT_EQ(gold.Die, 6);
    EXPECT_EQ(gold.DecisionKey, 5);
    EXPECT_EQ(dialog->takeResult(), nullptr);
    EXPECT_TRUE(shownIds().empty());
}

TEST_F(EntryDialogTest, TabGoesFromTheUpperHalfThroughThePageToTheButtons) {
    Table& t = b.table("t");
    auto dialog = open(t);
    // Qt reports a focus widget only for the active window. Without this the key clicks below
    // could have no target.
    QApplication::setActiveWindow(dialog.get());
    chooseAction(*dialog, 11026);
    auto* actions = find<QComboBox>(*dialog, "actionCombo");
    // The walk starts on the action combo, after gold was chosen, so that the page's fields exist.
    // Six tabs then cover the key, the three gold fields and the two buttons.
    actions->setFocus();
    std::vector<QString> visited;
    for (int i = 0; i < 6; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QWidget* w = QApplication::focusWidget();
        // A number field's inner line edit stands for the field.
        if (w && !w->objectName().endsWith(QLatin1String("Edit")) && w->parentWidget() &&
            qobject_cast<NumberEdit*>(w->parentWidget()))
            w = w->parentWidget();
        // A widget without an object name is listed by its class, which is why the last two stops
        // both read QPushButton.
        visited.push_back(w ? (w->objectName().isEmpty() ? w->metaObject()->className() : w->objectName())
                            : QStringLiteral("none"));
    }
    const std::vector<QString> expected{
        QStringLiteral("decisionKeyEdit"), QStringLiteral("diceCountEdit"), QStringLiteral("dieEdit"),
        QStringLiteral("multiplierEdit"),  QStringLiteral("QPushButton"),   QStringLiteral("QPushButton")};
    EXPECT_EQ(visited, expected);
}

// Renders the dialog with each kind of page; saved as PNG when LOOTFORGE_SHOTS names a folder.
TEST_F(EntryDialogTest, Screenshots) {
    struct Shot {
        const char* file;
        TableType type;
        DecisionMode mode;
        int action;
    } shots[] = {
        {"TableItemPropertiesDialog-Nothing", TableType::Treasure, DecisionMode::PickOneOf, 11025},
        {"TableItemPropertiesDialog-Gold", TableType::Treasure, DecisionMode::PickOneOf, 11026},
        {"TableItemPropertiesDialog-Item", TableType::Treasure, DecisionMode::PickByRacialType, 11027},
        {"TableItemPropertiesDialog-MoveToTable", TableType::Treasure, DecisionMode::PickByLevelRange, 11028},
        {"TableItemPropertiesDialog-Creature", TableType::Encounter, DecisionMode::PickMultipleFrom, 11038},
        {"TableItemPropertiesDialog-MoveToTableEncounter", TableType::Encounter, DecisionMode::PickOneOf, 11037},
        {"TableItemPropertiesDialog-Placeable", TableType::Placeable, DecisionMode::PickOneOf, 11040},
        {"TableItemPropertiesDialog-MoveToTablePlaceable", TableType::Placeable, DecisionMode::PickMultipleFrom,
         11037},
    };
    b.table("nw_low");
    b.table("Mid_Gems");
    b.table("boss_hoard");
    // Empty when the variable is not set. The dialogs are then still opened and grabbed, but no
    // file is written.
    const QString folder = qEnvironmentVariable("LOOTFORGE_SHOTS");
    for (const Shot& s : shots) {
        // Type, mode and action together give each shot a table name of its own. The first two
        // shots share type and mode and differ only in the action, 11025 against 11026.
        Table& t = b.table(std::string("area_") + std::to_string(toInt(s.type)) + "_" + std::to_string(toInt(s.mode)) +
                               "_" + std::to_string(s.action),
                           s.type);
        t.Command = s.mode;
        auto dialog = open(t);
        chooseAction(*dialog, s.action);
        // The grab waits until the window is really on show, so that the chosen page has been laid
        // out.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
        const QPixmap picture = dialog->grab();
        EXPECT_FALSE(picture.isNull());
        if (!folder.isEmpty()) {
            // Saving does not create the folder, so it must exist already or the test fails here.
            EXPECT_TRUE(picture.save(QDir(folder).filePath(QLatin1String(s.file) + QStringLiteral(".png"))));
        }
    }
}

}  // namespace
}  // namespace lootforge::ui::test
