// The "Move to Table" page: the tables it offers, the cycle refusal, the
// reference assignment with its questions answered each way (the document
// checked afterwards), and what it stores per table type.

#include <QApplication>
#include <QLabel>

#include "EntryDialogFixture.h"

namespace lootforge::ui::test {
namespace {

// Runs the "Move to Table" page against a small document of linked tables, in which "owner" has
// tables above it and one below. Tests open the dialog either on the existing reference from
// "owner" to "child_x" or on a new one, answer the questions it raises, and then look at the
// document itself. A snapshot of table names and reference counts, taken before and compared
// after, shows that a refused or cancelled OK left no trace. A new reference is counted only after
// the test inserts the result, while a repointed one changes the counts during OK.
class TableRefPageTest : public EntryDialogTest {
protected:
    // The override replaces the base's SetUp(), so it has to call it, and does so before build()
    // starts to fill the document.
    void SetUp() override {
        EntryDialogTest::SetUp();
        build();
    }

    void build() {
        // grand -> parent_a -> owner -> child_x; the others stand alone.
        b.table("zeta");
        b.table("Beta");
        // The document holds its tables by pointer, so this address stays good while more tables
        // are added below.
        owner = &b.table("owner");
        child = &b.table("child_x");
        b.add<ItemEntry>(*child, "nw_it_gem001");
        Table& parent = b.table("parent_a");
        b.ref(parent, "owner");
        b.ref(b.table("grand"), "parent_a");
        // This is the only reference to "child_x", which gives it a count of 1. The tests on
        // repointing need that, since they expect the question that comes with the last reference;
        // a second one here would change their outcome.
        existing = &b.ref(*owner, "child_x");
        b.table("alpha");
        b.table("nw_low", TableType::Treasure, true);
        b.table("enc", TableType::Encounter);
    }

    // Opens the dialog on a new "Move to Table" entry of `table`.
    std::unique_ptr<TableItemPropertiesDialog> openNewRef(Table& table) {
        auto dialog = open(table);
        // "Move to Table" has one id for treasure tables, 11028, and another, 11037, that
        // encounter and placeable tables share.
        chooseAction(*dialog, table.Type == TableType::Treasure ? 11028 : 11037);
        return dialog;
    }

    // Pairs follow the document's table order. Comparing two snapshots thus catches a table added,
    // removed or moved as well as a changed count, but not a change inside an entry.
    std::vector<std::pair<std::string, int>> counts() const {
        std::vector<std::pair<std::string, int>> out;
        for (const auto& t : b.doc.tables()) out.emplace_back(t->Name, t->referenceCount);
        return out;
    }

    // Borrowed from the document. They go stale when their table is deleted or a new document is
    // started, and build() sets them again.
    Table* owner = nullptr;
    Table* child = nullptr;
    TableRefEntry* existing = nullptr;
};

TEST_F(TableRefPageTest, OffersTheTablesThatCannotReachTheOwnerSorted) {
    auto dialog = openNewRef(*owner);
    auto* names = find<QComboBox>(*dialog, "tableNameCombo");
    QStringList offered;
    for (int i = 0; i < names->count(); ++i) offered << names->itemText(i);
    // "owner" is left out along with "parent_a" and "grand", which lead to it, and "enc", which
    // has another type. "child_x" lies below the owner and may be referenced again. The order
    // ignores case: by character code "Beta" would come before "alpha".
    EXPECT_EQ(offered, (QStringList{"alpha", "Beta", "child_x", "nw_low", "zeta"}));
    EXPECT_TRUE(names->isEditable());
    EXPECT_EQ(names->currentText(), QString());
    EXPECT_EQ(names->lineEdit()->maxLength(), 64);
}

TEST_F(TableRefPageTest, RefusesBadNamesCyclesAndOtherTypesWithNothingChanged) {
    struct Case {
        const char* typed;
        int message;
    } cases[] = {
        {"", 10023},       {"bad name", 10023}, {"bad*", 10023},
        {"owner", 10025},  // itself
        {"parent_a", 10025}, {"grand", 10025},  // tables that reach it
        {"enc", 10034},    // an encounter table
    };
    const auto before = counts();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        auto dialog = openNewRef(*owner);
        // Names missing from the list can still be typed, so OK has to judge the text itself and
        // cannot rely on what the list offers.
        type(find<QComboBox>(*dialog, "tableNameCombo"), c.typed);
        EXPECT_FALSE(pressOk(*dialog));
        EXPECT_EQ(shownIds(), std::vector<int>{c.message});
        EXPECT_EQ(counts(), before);
        // The one entry is the reference that build() made.
        EXPECT_EQ(owner->entries.size(), 1u);
    }
    // The amount is checked before the name.
    auto dialog = openNewRef(*owner);
    // The name is still empty, which alone would give 10023. Seeing only 10008, and then 10009 for
    // a maximum of 0 below a minimum of 1, shows that the amount is judged first.
    type(find<NumberEdit>(*dialog, "minimumEdit"), "0");
    EXPECT_FALSE(pressOk(*dialog));
    EXPECT_EQ(shownIds(), std::vector<int>{10008});
    type(find<NumberEdit>(*dialog, "minimumEdit"), "1");
    type(find<NumberEdit>(*dialog, "maximumEdit"), "0");
    EXPECT_FALSE(pressOk(*dialog));
    EXPECT_EQ(shownIds(), std::vector<int>{10009});
}

TEST_F(TableRefPageTest, NamingAMissingTableAsksToCreateIt) {
    const auto before = counts();
    auto dialog = openNewRef(*owner);
    type(find<QComboBox>(*dialog, "tableNameCombo"), "fresh");
    MessageBoxes::addAnswer(Answer::No);
    EXPECT_FALSE(pressOk(*dialog));
    EXPECT_EQ(shownIds(), std::vector<int>{10011});
    EXPECT_EQ(counts(), before);

    // The same dialog is used again: after No it stays open with the name in place, and the next
    // OK asks once more.
    MessageBoxes::addAnswer(Answer::Yes);
    ASSERT_TRUE(pressOk(*dialog));
    EXPECT_EQ(shownIds(), std::vector<int>{10011});
    Table* fresh = b.doc.findTable("fresh", TableType::Treasure);
    ASSERT_NE(fresh, nullptr);
    // A created table goes to the end of the document's list.
    EXPECT_EQ(b.doc.tables().back().get(), fresh);
    EXPECT_EQ(fresh->Command, DecisionMode::PickOneOf);
    EXPECT_FALSE(fresh->Global);
    EXPECT_EQ(fresh->Number, -1);
    auto result = dialog->takeResult();
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->Name, "fresh");
    EXPECT_EQ(result->getKind(), NodeKind::TableRef);
    // The new reference counts once the window puts it in its table.
    b.doc.insertEntry(*owner, std::move(result));
    EXPECT_EQ(fresh->referenceCount, 1);
    EXPECT_FALSE(TableDocument::isShownAtRoot(*fresh));  // only inside the reference
}

TEST_F(TableRefPageTest, RepointingTheLastReferenceAsksWhetherToDeleteTheOldTarget) {
    struct Case {
        Answer answer;
        bool accepted;
        bool childKept;
        int childCount;
        const char* name;
    } cases[] = {
        {Answer::Cancel, false, true, 1, "child_x"},
        {Answer::No, true, true, 0, "alpha"},
        {Answer::Yes, true, false, 0, "alpha"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.answer));
        // Each answer needs the starting state back, because Yes deletes "child_x" and No leaves
        // it with a count of 0. The new document drops the old tables, so build() must run before
        // owner and existing are used again.
        b.doc.newDocument(false);
        build();
        auto dialog = open(*owner, existing);
        type(find<QComboBox>(*dialog, "tableNameCombo"), "alpha");
        MessageBoxes::addAnswer(c.answer);
        EXPECT_EQ(pressOk(*dialog), c.accepted);
        EXPECT_EQ(shownIds(), std::vector<int>{10012});
        EXPECT_EQ(existing->Name, c.name);
        // Looked up by name, since after Yes the table is gone and the child pointer must not be
        // followed.
        Table* old = b.doc.findTable("child_x", TableType::Treasure);
        EXPECT_EQ(old != nullptr, c.childKept);
        if (old) {
            EXPECT_EQ(old->referenceCount, c.childCount);
            EXPECT_EQ(old->entries.size(), 1u);
        }
        // Nothing else refers to "alpha", so its count is 1 exactly when the reference was moved
        // there.
        EXPECT_EQ(b.doc.findTable("alpha", TableType::Treasure)->referenceCount, c.accepted ? 1 : 0);
    }
}

TEST_F(TableRefPageTest, CancellingTheDeleteQuestionDiscardsATableJustCreated) {
    const auto before = counts();
    auto dialog = open(*owner, existing);
    type(find<QComboBox>(*dialog, "tableNameCombo"), "fresh");
    // The answers are used in order: Yes to creating "fresh" (10011), then Cancel to deleting the
    // old target (10012). The table already made must be taken back, or the snapshot below would
    // have one pair too many.
    MessageBoxes::script({Answer::Yes, Answer::Cancel});
    EXPECT_FALSE(pressOk(*dialog));
    EXPECT_EQ(shownIds(), (std::vector<int>{10011, 10012}));
    EXPECT_EQ(counts(), before);
    EXPECT_EQ(existing->Name, "child_x");
}

// Both combos show the stored value plus one, as item 0, "Inherit", stands for -1. Modifier 7 is
// thus item 8. Values out of range go to the nearest end: 99 shows item 21, the last, and -5 shows
// item 0.
TEST_F(TableRefPageTest, TreasureTablesShowAndStoreModifierAndSpecific) {
    struct Case {
        int modifier, specific;
        int modifierShown, specificShown;
    } cases[] = {{-1, -1, 0, 0}, {0, 0, 1, 1}, {20, 1, 21, 2}, {99, 7, 21, 2}, {-5, -9, 0, 0}, {7, 0, 8, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.modifier << " " << c.specific);
        existing->Modifier = c.modifier;
        existing->Specific = c.specific;
        auto dialog = open(*owner, existing);
        EXPECT_EQ(find<QComboBox>(*dialog, "tableNameCombo")->currentText(), QStringLiteral("child_x"));
        auto* modifier = find<QComboBox>(*dialog, "modifierCombo");
        auto* specific = find<QComboBox>(*dialog, "specificCombo");
        EXPECT_TRUE(modifier->isEnabled());
        EXPECT_EQ(modifier->count(), 22);
        EXPECT_EQ(modifier->itemText(0), QStringLiteral("Inherit"));
        EXPECT_EQ(modifier->itemText(21), QStringLiteral("20"));
        EXPECT_EQ(specific->count(), 3);
        EXPECT_EQ(modifier->currentIndex(), c.modifierShown);
        EXPECT_EQ(specific->currentIndex(), c.specificShown);
    }
    // The name unchanged: no question; the rest is stored.
    auto dialog = open(*owner, existing);
    type(find<NumberEdit>(*dialog, "minimumEdit"), "2");
    type(find<NumberEdit>(*dialog, "maximumEdit"), "4");
    find<QComboBox>(*dialog, "modifierCombo")->setCurrentIndex(4);
    find<QComboBox>(*dialog, "specificCombo")->setCurrentIndex(2);
    ASSERT_TRUE(pressOk(*dialog));
    EXPECT_TRUE(shownIds().empty());
    EXPECT_EQ(existing->Count, 2);
    // The entry stores a start and a number of values, not the maximum: 2 to 4 gives 4 - 2 + 1 =
    // 3.
    EXPECT_EQ(existing->Range, 3);
    // Item 4 is stored as 3 and item 2 of the other combo as 1, the reverse of the shift used for
    // showing.
    EXPECT_EQ(existing->Modifier, 3);
    EXPECT_EQ(existing->Specific, 1);
    // Storing under the same name must not count the reference a second time.
    EXPECT_EQ(child->referenceCount, 1);
}

TEST_F(TableRefPageTest, EncounterAndPlaceableTablesFixWhatTheyDoNotUse) {
    struct Case {
        TableType type;
        bool amountEnabled;
        const char* minimum;
        const char* maximum;
        int count, range;
    } cases[] = {
        {TableType::Encounter, true, "2", "5", 2, 4},
        {TableType::Placeable, false, "", "", 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(toInt(c.type));
        const std::string suffix = std::to_string(toInt(c.type));
        Table& from = b.table("from" + suffix, c.type);
        b.table("to" + suffix, c.type);
        auto& entry = b.ref(from, "to" + suffix);
        // Count 2 and Range 4 cover 2 to 5, which is what the encounter fields show and store back
        // unchanged. A placeable table shows blank fields and stores 1 and 1 whatever was there.
        entry.Count = 2;
        entry.Range = 4;
        entry.Modifier = 3;
        entry.Specific = 1;
        auto dialog = open(from, &entry);
        auto* minimum = find<NumberEdit>(*dialog, "minimumEdit");
        auto* maximum = find<NumberEdit>(*dialog, "maximumEdit");
        EXPECT_EQ(minimum->isEnabled(), c.amountEnabled);
        EXPECT_EQ(maximum->isEnabled(), c.amountEnabled);
        EXPECT_EQ(minimum->text(), QLatin1String(c.minimum));
        EXPECT_EQ(maximum->text(), QLatin1String(c.maximum));
        for (const char* name : {"modifierCombo", "specificCombo"}) {
            auto* combo = find<QComboBox>(*dialog, name);
            EXPECT_FALSE(combo->isEnabled()) << name;
            // Index -1 means that nothing is selected, not even "Inherit". OK then stores -1 for
            // both, replacing the 3 and 1 set above.
            EXPECT_EQ(combo->currentIndex(), -1) << name;
        }
        // The labels are picked out by their text, and must be greyed together with the fields
        // they describe.
        for (QLabel* label : dialog->findChildren<QLabel*>()) {
            const QString text = label->text();
            if (text == QLatin1String("Minimum") || text == QLatin1String("Maximum")) {
                EXPECT_EQ(label->isEnabled(), c.amountEnabled) << text.toStdString();
            }
            if (text == QLatin1String("Modifier") || text == QLatin1String("Specific")) {
                EXPECT_FALSE(label->isEnabled()) << text.toStdString();
            }
        }
        ASSERT_TRUE(pressOk(*dialog));
        EXPECT_EQ(entry.Count, c.count);
        EXPECT_EQ(entry.Range, c.range);
        EXPECT_EQ(entry.Modifier, -1);
        EXPECT_EQ(entry.Specific, -1);
    }
}

TEST_F(TableRefPageTest, EnterInTheTableNamePressesOk) {
    auto dialog = openNewRef(*owner);
    QApplication::setActiveWindow(dialog.get());
    auto* names = find<QComboBox>(*dialog, "tableNameCombo");
    names->setFocus();
    type(names, "alpha");
    // The key goes to the widget that has the focus, so the dialog must be active and the name
    // field focused first. pressOk() is not used here: Enter alone has to run the checks and close
    // the dialog.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    auto result = dialog->takeResult();
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->Name, "alpha");
    b.doc.insertEntry(*owner, std::move(result));
    EXPECT_EQ(b.doc.findTable("alpha", TableType::Treasure)->referenceCount, 1);
}

}  // namespace
}  // namespace lootforge::ui::test
