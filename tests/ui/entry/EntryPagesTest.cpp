// The pages of the table item properties dialog: gold, item, creature and
// placeable; their start values, their checks in order with their
// messages, what they store, and their "..." buttons.

#include <QDir>
#include <QLabel>
#include <QMenu>
#include <QStackedWidget>
#include <QToolButton>

#include "game/BlueprintIndex.h"

#include "EntryDialogFixture.h"

namespace lootforge::ui::test {
namespace {

// Opens the table item properties dialog, chooses an action to reach a page, types into the page's
// fields and presses OK, then compares the messages and the stored values. A dialog opened on an
// existing entry writes into that entry, while one opened without an entry hands over a new one
// through takeResult(). Messages are compared as string ids, and reading them with shownIds()
// empties the log, so they are read right after the press that caused them. The last tests give
// the scripted browser an index of known names, which it must have before the dialog opens.
TEST_F(EntryDialogTest, GoldPageShowsTheEntry) {
    Table& t = b.table("t");
    auto dialog = open(t);
    chooseAction(*dialog, 11026);
    EXPECT_EQ(find<NumberEdit>(*dialog, "diceCountEdit")->text(), QStringLiteral("1"));
    EXPECT_EQ(find<NumberEdit>(*dialog, "dieEdit")->text(), QStringLiteral("6"));
    EXPECT_EQ(find<QLineEdit>(*dialog, "multiplierEdit")->text(), QStringLiteral("1.00"));

    auto& gold = b.add<GoldEntry>(t);
    gold.Count = 3;
    gold.Die = 20;
    gold.Multiplier = 2.5f;
    auto edit = open(t, &gold);
    EXPECT_EQ(find<NumberEdit>(*edit, "diceCountEdit")->text(), QStringLiteral("3"));
    EXPECT_EQ(find<NumberEdit>(*edit, "dieEdit")->text(), QStringLiteral("20"));
    EXPECT_EQ(find<QLineEdit>(*edit, "multiplierEdit")->text(), QStringLiteral("2.50"));
    // The number of dice takes digits only, four of them.
    type(find<NumberEdit>(*edit, "diceCountEdit"), "-2x34567");
    // The minus and the "x" are dropped, 2, 3, 4 and 5 fill the four places, and 6 and 7 find no
    // room.
    EXPECT_EQ(find<NumberEdit>(*edit, "diceCountEdit")->text(), QStringLiteral("2345"));
    type(find<QLineEdit>(*edit, "multiplierEdit"), "123456789");
    // The multiplier field stops after eight characters, so the 9 is lost.
    EXPECT_EQ(find<QLineEdit>(*edit, "multiplierEdit")->text(), QStringLiteral("12345678"));
}

TEST_F(EntryDialogTest, GoldPageChecksInOrder) {
    // Message 0 means accepted; the stored values matter just for those rows. The checks run dice,
    // die, multiplier: at least one die, at least two sides, and a finite multiplier above zero.
    // The die field has to keep a typed minus, because "-50" read as 50 would pass. "2x" is stored
    // as 2, and 12345678 lies below 2 to the power of 24, so a float holds it exactly.
    struct Case {
        const char* dice;
        const char* die;
        const char* multiplier;
        int message;
        int count = 0;
        int dieStored = 0;
        float multiplierStored = 0;
    } cases[] = {
        {"0", "1", "0", 10003},  // every field wrong: the first speaks
        {"", "6", "1", 10003},
        {"1", "1", "1", 10004},
        {"1", "-50", "1", 10004},
        {"1", "x", "1", 10004},
        {"1", "6", "0", 10005},
        {"1", "6", "abc", 10005},
        {"1", "6", "-1.5", 10005},
        {"1", "6", "0.001", 0, 1, 6, 0.001f},
        {"1", "6", "inf", 10005},   // no script multiplies by infinity
        {"1", "6", "1e39", 10005},  // beyond a float
        {"2", "8", "1.5", 0, 2, 8, 1.5f},
        {"9999", "9999", "2x", 0, 9999, 9999, 2.0f},
        {"1", "2", "12345678", 0, 1, 2, 12345678.0f},
    };
    Table& t = b.table("t");
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dice << " " << c.die << " " << c.multiplier);
        // A new entry for each row, so a refused row can be checked against the starting values 1,
        // 6 and 1.0.
        auto& gold = b.add<GoldEntry>(t);
        auto dialog = open(t, &gold);
        type(find<NumberEdit>(*dialog, "diceCountEdit"), c.dice);
        type(find<NumberEdit>(*dialog, "dieEdit"), c.die);
        type(find<QLineEdit>(*dialog, "multiplierEdit"), c.multiplier);
        // pressOk() also wants the dialog hidden, so accepted means both the result and a closed
        // window.
        EXPECT_EQ(pressOk(*dialog), c.message == 0);
        if (c.message) {
            EXPECT_EQ(shownIds(), std::vector<int>{c.message});
            EXPECT_EQ(gold.Count, 1);  // nothing written
            EXPECT_EQ(gold.Die, 6);
            EXPECT_EQ(gold.Multiplier, 1.0f);
        } else {
            EXPECT_TRUE(shownIds().empty());
            EXPECT_EQ(gold.Count, c.count);
            EXPECT_EQ(gold.Die, c.dieStored);
            EXPECT_EQ(gold.Multiplier, c.multiplierStored);
        }
    }
}

// The item and the creature page differ only in texts and the browse kind.
struct AmountPageKind {
    // The table type has to offer the action, because chooseAction() asserts that its label is in
    // the list.
    TableType tableType;
    int actionLabel;
    const char* page;
    const char* blueprintLabel;
    BrowseKind browse;
};
constexpr AmountPageKind kAmountPages[] = {
    {TableType::Treasure, 11027, "itemPage", "Item Blueprint", BrowseKind::Items},
    {TableType::Encounter, 11038, "creaturePage", "Creature Blueprint", BrowseKind::Creatures},
};

TEST_F(EntryDialogTest, ItemAndCreaturePagesShowTheAmountAsMinimumAndMaximum) {
    // The maximum shown is minimum plus range minus one: 3 and 4 give 3 to 6. Count and range are
    // raised to 1 first, so -4 and 3 give 1 to 3, and 5 and -2 give 5 to 5.
    struct Case {
        int count, range;
        const char* minimum;
        const char* maximum;
    } cases[] = {{1, 0, "1", "1"}, {1, 1, "1", "1"}, {3, 4, "3", "6"}, {0, 0, "1", "1"},
                 {-4, 3, "1", "3"}, {5, -2, "5", "5"},
                 // a hand-edited file: shown whole, so OK judges the real value
                 {99999, 1, "99999", "99999"}};
    for (const AmountPageKind& k : kAmountPages) {
        Table& t = b.table(k.page, k.tableType);
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << k.page << " " << c.count << "/" << c.range);
            // The entry is not added to the table; this pointer owns it. It is declared before the
            // dialog, so it is destroyed after the dialog that edits it.
            std::unique_ptr<TableEntry> entry = createEntry(k.tableType == TableType::Treasure ? NodeKind::Item
                                                                                               : NodeKind::Encounter,
                                                            &t);
            // One of the two casts succeeds, depending on the kind created above; the other gives
            // null and is skipped.
            if (auto* item = dynamic_cast<ItemEntry*>(entry.get())) item->Count = c.count, item->Range = c.range;
            if (auto* enc = dynamic_cast<EncounterEntry*>(entry.get())) enc->Count = c.count, enc->Range = c.range;
            entry->Name = "bp";
            auto dialog = open(t, entry.get());
            // No action is chosen here: opening the dialog on an entry must select the matching
            // page by itself.
            EXPECT_EQ(dialog->currentPage()->objectName(), QLatin1String(k.page));
            EXPECT_EQ(find<NumberEdit>(*dialog, "minimumEdit")->text(), QLatin1String(c.minimum));
            EXPECT_EQ(find<NumberEdit>(*dialog, "maximumEdit")->text(), QLatin1String(c.maximum));
        }
        auto dialog = open(t);
        chooseAction(*dialog, k.actionLabel);
        bool found = false;
        // A label passes focus to its buddy, so the label has to be tied to the blueprint field
        // and not merely stand beside it.
        for (QLabel* l : dialog->findChildren<QLabel*>())
            if (l->text() == QLatin1String(k.blueprintLabel)) found = l->buddy() == find<QLineEdit>(*dialog, "blueprintEdit");
        EXPECT_TRUE(found) << k.blueprintLabel;
        // Only the item page explains stacks.
        EXPECT_EQ(dialog->findChild<QLabel*>(QStringLiteral("noteLabel")) != nullptr,
                  k.tableType == TableType::Treasure);
    }
}

TEST_F(EntryDialogTest, ItemAndCreaturePagesCheckInOrder) {
    // The blueprint is checked first, then the minimum, then the maximum. The stored range is
    // maximum minus minimum plus one: 2 to 5 gives 4, and 5 to 3 is taken as 5 to 5 and gives 1.
    // "-1" must stay negative in the field, since read as 1 it would pass and the maximum 0 would
    // be reported instead. "Gem_01" keeps its capital, unlike a table name.
    struct Case {
        const char* blueprint;
        const char* minimum;
        const char* maximum;
        int message;
        int count = 0;
        int range = 0;
    } cases[] = {
        {"", "0", "0", 10024},
        {"nw it", "1", "1", 10024},
        {"nw-it", "1", "1", 10024},
        {"nw_it_gold", "0", "1", 10008},
        {"nw_it_gold", "", "1", 10008},
        {"nw_it_gold", "-1", "0", 10008},
        {"nw_it_gold", "1", "0", 10009},
        {"nw_it_gold", "1", "x", 10009},
        {"nw_it_gold", "1", "1", 0, 1, 1},
        {"nw_it_gold", "2", "5", 0, 2, 4},
        {"nw_it_gold", "5", "3", 0, 5, 1},  // a maximum below the minimum counts as the minimum
        {"Gem_01", "1", "9999", 0, 1, 9999},
    };
    for (const AmountPageKind& k : kAmountPages) {
        Table& t = b.table(k.page, k.tableType);
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << k.page << " " << c.blueprint << " " << c.minimum << "-" << c.maximum);
            // Opened without an entry, so the outcome comes from takeResult() and the table itself
            // is not looked at.
            auto dialog = open(t);
            chooseAction(*dialog, k.actionLabel);
            type(find<QLineEdit>(*dialog, "blueprintEdit"), c.blueprint);
            type(find<NumberEdit>(*dialog, "minimumEdit"), c.minimum);
            type(find<NumberEdit>(*dialog, "maximumEdit"), c.maximum);
            EXPECT_EQ(pressOk(*dialog), c.message == 0);
            if (c.message) {
                EXPECT_EQ(shownIds(), std::vector<int>{c.message});
                // A refused OK must not leave a half-filled entry behind for the caller to take.
                EXPECT_EQ(dialog->takeResult(), nullptr);
                continue;
            }
            auto result = dialog->takeResult();
            ASSERT_NE(result, nullptr);
            EXPECT_EQ(result->Name, c.blueprint);
            // The table type decides which entry class comes back, so the cast picks the matching
            // fields to compare.
            if (auto* item = dynamic_cast<ItemEntry*>(result.get())) {
                EXPECT_EQ(item->Count, c.count);
                EXPECT_EQ(item->Range, c.range);
            } else {
                auto* enc = dynamic_cast<EncounterEntry*>(result.get());
                ASSERT_NE(enc, nullptr);
                EXPECT_EQ(enc->Count, c.count);
                EXPECT_EQ(enc->Range, c.range);
            }
        }
    }
}

// A single dialog goes through all the refusals and then the accepted name, which shows that it
// stays open and usable after a message. Spaces and an asterisk are refused just like an empty
// name, and the entry keeps "plc_chest1" until OK succeeds.
TEST_F(EntryDialogTest, PlaceablePageChecksTheBlueprintName) {
    Table& t = b.table("t", TableType::Placeable);
    auto& entry = b.add<PlaceableEntry>(t, "plc_chest1");
    auto dialog = open(t, &entry);
    auto* blueprint = find<QLineEdit>(*dialog, "blueprintEdit");
    EXPECT_EQ(blueprint->text(), QStringLiteral("plc_chest1"));
    for (const char* bad : {"", "plc chest", "plc*"}) {
        type(blueprint, bad);
        EXPECT_FALSE(pressOk(*dialog)) << bad;
        EXPECT_EQ(shownIds(), std::vector<int>{10024}) << bad;
        EXPECT_EQ(entry.Name, "plc_chest1");
    }
    type(blueprint, "plc_barrel");
    ASSERT_TRUE(pressOk(*dialog));
    EXPECT_EQ(entry.Name, "plc_barrel");
}

TEST_F(EntryDialogTest, BrowseButtonsAskTheBrowserAndFillTheField) {
    struct Case {
        TableType type;
        int action;
        BrowseKind kind;
    } cases[] = {
        {TableType::Treasure, 11027, BrowseKind::Items},
        {TableType::Encounter, 11038, BrowseKind::Creatures},
        {TableType::Placeable, 11040, BrowseKind::Placeables},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(toInt(c.type));
        // The browser belongs to the fixture and is shared by the rows, so calls from the row
        // before would upset the count of two below.
        browser.calls.clear();
        Table& t = b.table("t" + std::to_string(toInt(c.type)), c.type);
        auto dialog = open(t);
        chooseAction(*dialog, c.action);
        auto* blueprint = find<QLineEdit>(*dialog, "blueprintEdit");
        type(blueprint, "old_one");
        // Answers are taken from the front: the first click receives a name, the second an empty
        // optional, which stands for a cancelled browser.
        browser.answers = {std::string("nw_chosen"), std::nullopt};
        find<QPushButton>(*dialog, "browseButton")->click();
        EXPECT_EQ(blueprint->text(), QStringLiteral("nw_chosen"));
        find<QPushButton>(*dialog, "browseButton")->click();  // cancelled: the field stays
        EXPECT_EQ(blueprint->text(), QStringLiteral("nw_chosen"));
        ASSERT_EQ(browser.calls.size(), 2u);
        EXPECT_EQ(browser.calls[0].kind, c.kind);
        EXPECT_EQ(browser.calls[0].current, "old_one");
        // The second call is given the name the first one filled in, so the field's present text
        // is passed on and not the text it had when the dialog opened.
        EXPECT_EQ(browser.calls[1].current, "nw_chosen");
        ASSERT_TRUE(pressOk(*dialog));
        EXPECT_EQ(dialog->takeResult()->Name, "nw_chosen");
    }
}

}  // namespace
}  // namespace lootforge::ui::test

namespace lootforge::ui::test {
namespace {

// Holds four items, one creature and one placeable, enough for an exact match, a near miss and a
// name of the wrong kind. The place is added first because each name is filed under the number it
// returns.
std::shared_ptr<const BlueprintIndex> smallIndex() {
    auto index = std::make_shared<BlueprintIndex>();
    const std::uint32_t place = index->addPlace(ResourcePlace::Kind::KeyFile, "chitin.key");
    for (const char* item : {"nw_it_torch001", "nw_it_torch002", "nw_it_gem001", "nw_wswdg001"})
        index->add(item, blueprintResourceType(BlueprintKind::Item), place);
    index->add("nw_goblina", blueprintResourceType(BlueprintKind::Creature), place);
    index->add("plc_chest1", blueprintResourceType(BlueprintKind::Placeable), place);
    return index;
}

// The line under the blueprint field tells, as the user types, whether the
// name exists as the kind the page needs, and the suggestion button puts a
// near name into the field.
TEST_F(EntryDialogTest, BlueprintFieldTellsWhetherTheBlueprintExists) {
    // Set before any dialog opens, so the fields have names to compare with from the start.
    browser.known = smallIndex();
    // A name is found whatever its case, as "NW_IT_Torch001" shows. On the item page "nw_goblina"
    // counts as missing although the creature exists, and the suggestion is an item,
    // "nw_wswdg001", not the same name again.
    struct Case {
        TableType type;
        int action;
        const char* typed;
        bool found;
        const char* status;     // part of the status text
        const char* suggested;  // the first suggestion, or nothing
    } cases[] = {
        {TableType::Treasure, 11027, "NW_IT_Torch001", true, "exists", nullptr},
        {TableType::Treasure, 11027, "nw_it_torhc001", false, "item blueprint", "nw_it_torch001"},
        {TableType::Treasure, 11027, "nw_goblina", false, "it is a creature blueprint", "nw_wswdg001"},
        {TableType::Encounter, 11038, "nw_goblinb", false, "creature blueprint", "nw_goblina"},
        {TableType::Placeable, 11040, "plc_chest1", true, "exists", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        Table& t = b.table(std::string("t") + c.typed, c.type);
        auto dialog = open(t);
        chooseAction(*dialog, c.action);
        // The search below is limited to the page on show, so a widget of the same name on another
        // page cannot be picked up.
        auto* page = find<QStackedWidget>(*dialog, "pageArea")->currentWidget();
        ASSERT_TRUE(page);
        auto* field = find<QLineEdit>(*page, "blueprintEdit");
        auto* status = find<QLabel>(*page, "blueprintStatus");
        auto* suggest = find<QToolButton>(*page, "suggestButton");
        // isVisible() is true just when the parents are visible too; this works because open()
        // shows the dialog.
        EXPECT_TRUE(status->isVisible());
        type(field, c.typed);
        // The text and the tooltip are joined, so the expected words may stand in either of them.
        const QString told = status->text() + QLatin1Char(' ') + status->toolTip();
        EXPECT_TRUE(told.contains(QLatin1String(c.status), Qt::CaseInsensitive)) << told.toStdString();
        // The button is there just when it has something to offer, so an exact match hides it.
        EXPECT_EQ(suggest->isVisible(), c.suggested != nullptr);
        if (c.suggested) {
            ASSERT_FALSE(suggest->menu()->actions().isEmpty());
            EXPECT_LE(suggest->menu()->actions().size(), 3);
            QAction* first = suggest->menu()->actions().front();
            EXPECT_EQ(first->text(), QLatin1String(c.suggested));
            // Choosing a suggestion has to run the check again: the status turns to "Exists" and
            // the button disappears without a key being typed.
            first->trigger();
            EXPECT_EQ(field->text(), QLatin1String(c.suggested));
            EXPECT_EQ(status->text(), QStringLiteral("Exists"));
            EXPECT_FALSE(suggest->isVisible());
        }
        // An empty field is neither found nor missing, so the status is cleared.
        type(field, "");
        EXPECT_TRUE(status->text().isEmpty());
        if (!qEnvironmentVariableIsEmpty("LOOTFORGE_SHOTS") && c.suggested) {
            // The name is typed again because the field was emptied above, and the picture should
            // show the status and the suggestion button.
            type(field, c.typed);
            dialog->grab().save(QDir(qEnvironmentVariable("LOOTFORGE_SHOTS"))
                                    .filePath(QStringLiteral("blueprint-field-%1.png").arg(c.action)));
        }
    }
}

// The browser's index stays null here. The typed name is the one that brings up a suggestion in
// the test above, so the silence comes from the lack of an index and not from the name.
TEST_F(EntryDialogTest, BlueprintFieldSaysNothingWithoutAnIndex) {
    Table& t = b.table("t");
    auto dialog = open(t);
    chooseAction(*dialog, 11027);
    type(find<QLineEdit>(*dialog, "blueprintEdit"), "nw_it_torhc001");
    // Looks through all widgets of this name in the dialog, not just those of the current page.
    for (QLabel* status : dialog->findChildren<QLabel*>(QStringLiteral("blueprintStatus")))
        EXPECT_FALSE(status->isVisible());
    for (QToolButton* suggest : dialog->findChildren<QToolButton*>(QStringLiteral("suggestButton")))
        EXPECT_FALSE(suggest->isVisible());
}

}  // namespace
}  // namespace lootforge::ui::test
