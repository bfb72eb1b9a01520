// Reference counts stay true to the references that name each table: when
// a table takes a name that dangling references already carry, and when a
// reference is re-pointed while its old target goes.

#include <gtest/gtest.h>

#include "ModelFixture.h"
#include "resources/StringTable.h"

namespace lootforge::test {
namespace {

class ReferenceCountTest : public ::testing::Test, public ModelFixture {
protected:
    void TearDown() override { EXPECT_TRUE(prompter.done()) << "an expected question was not asked"; }
};

// A loaded file holds two references to "b", which does not exist. Each way
// of giving a table the name "b" must count both; deleting one of them then
// leaves "b" referenced once and asks nothing, and deleting the other asks
// whether "b" should go.
TEST_F(ReferenceCountTest, ATableTakingANameCountsTheReferencesThatCarryIt) {
    enum class Way { Rename, Add, CreateFromReference };
    for (Way way : {Way::Rename, Way::Add, Way::CreateFromReference}) {
        SCOPED_TRACE(static_cast<int>(way));
        ModelFixture f;
        Table& holder = f.table("holder");
        auto& first = f.ref(holder, "b");
        auto& second = f.ref(holder, "b");
        f.ref(f.table("enc", TableType::Encounter), "b");  // another type: never counted for a treasure "b"
        int expected = 2;
        if (way == Way::Rename) {
            Table& a = f.table("a");
            f.ref(holder, "a");
            ASSERT_TRUE(f.doc.renameTable(a, "b"));
            expected = 3;  // with the reference that followed the rename
        } else if (way == Way::Add) {
            f.table("b");
        } else {
            auto& fresh = f.ref(holder, "");
            f.prompter.expect(strings::CreateMissingTable, Answer::Yes);
            ASSERT_TRUE(f.doc.assignReference(fresh, "b"));
            expected = 3;
        }
        Table* b = f.doc.findTable("b", TableType::Treasure);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->referenceCount, expected);
        EXPECT_EQ(f.doc.referencesTo(*b).size(), static_cast<std::size_t>(expected));
        EXPECT_FALSE(TableDocument::isShownAtRoot(*b));

        // Release all but one reference: nothing is asked and "b" survives.
        while (b->referenceCount > 1) {
            TableRefEntry* some = f.doc.referencesTo(*b).front();
            ASSERT_TRUE(f.doc.deleteEntry(*some, true));
        }
        EXPECT_EQ(f.doc.findTable("b", TableType::Treasure), b);
        EXPECT_FALSE(TableDocument::isShownAtRoot(*b));
        // The last one asks; No shows "b" at its root, unreferenced.
        f.prompter.expect(strings::DeleteUnreferencedTable, Answer::No);
        ASSERT_TRUE(f.doc.deleteEntry(*f.doc.referencesTo(*b).front(), true));
        EXPECT_EQ(b->referenceCount, 0);
        EXPECT_TRUE(TableDocument::isShownAtRoot(*b));
        EXPECT_TRUE(f.prompter.done());
        (void)first;
        (void)second;
    }
}

// Who refers to a table: the references that resolve to it, in the order
// they were counted, kept in step as references come and go.
TEST_F(ReferenceCountTest, ReferencesToATable) {
    Table& first = table("t");
    Table& second = table("t");  // a file may repeat a name: references take the first
    Table& enc = table("t2", TableType::Encounter);
    Table& a = table("a");
    Table& b = table("b");
    auto& fromA = ref(a, "t");
    auto& fromB = ref(b, "t");
    auto& self = ref(first, "t");
    ref(enc, "t");  // an encounter reference to "t" resolves to no treasure table
    ref(a, "nowhere");
    EXPECT_EQ(doc.referencesTo(first), (std::vector<TableRefEntry*>{&fromA, &fromB, &self}));
    EXPECT_TRUE(doc.referencesTo(second).empty());
    EXPECT_EQ(doc.referenceCountOf("t", TableType::Treasure), 3u);
    EXPECT_EQ(doc.referenceCountOf("t", TableType::Encounter), 1u);
    EXPECT_EQ(doc.referenceCountOf("nowhere", TableType::Treasure), 1u);  // dangling ones count too

    ASSERT_TRUE(doc.deleteEntry(fromB, true));
    auto inserted = std::make_unique<TableRefEntry>(&b);
    inserted->Name = "t";
    TableRefEntry& again = *inserted;
    doc.insertEntry(b, std::move(inserted));
    EXPECT_EQ(doc.referencesTo(first), (std::vector<TableRefEntry*>{&fromA, &self, &again}));
    EXPECT_EQ(first.referenceCount, 3);
    ASSERT_TRUE(doc.deleteTable(a, true));
    EXPECT_EQ(doc.referencesTo(first), (std::vector<TableRefEntry*>{&self, &again}));
    EXPECT_EQ(doc.referenceCountOf("nowhere", TableType::Treasure), 0u);
    EXPECT_EQ(first.referenceCount, 2);
}

// Renaming the second of two tables that share a name (a hand-edited file)
// takes the references of the first along: the first is then unreferenced.
TEST_F(ReferenceCountTest, RenamingADuplicateMovesTheReferencesOfTheFirst) {
    Table& first = table("t");
    Table& second = table("t");
    Table& holder = table("holder");
    ref(holder, "t");
    ASSERT_EQ(first.referenceCount, 1);
    ASSERT_TRUE(doc.renameTable(second, "u"));
    EXPECT_EQ(holder.entries[0]->Name, "u");
    EXPECT_EQ(first.referenceCount, 0);
    EXPECT_EQ(second.referenceCount, 1);
    EXPECT_EQ(observer.events.back(), "renamed u");
}

// The old target was the only referrer of the new target; answering Yes to
// deleting the old target must leave the new one referenced and away from
// its root, and the tree must never have been told it is at its root.
TEST_F(ReferenceCountTest, RepointingPastTheOnlyReferrerOfTheNewTarget) {
    Table& from = table("from");
    Table& old = table("old");
    Table& fresh = table("new");
    ref(old, "new");
    auto& entry = ref(from, "old");
    prompter.expect(strings::DeleteUnreferencedTable, Answer::Yes);
    observer.events.clear();
    ASSERT_TRUE(doc.assignReference(entry, "new"));
    EXPECT_EQ(names(), (std::vector<std::string>{"from", "new"}));
    EXPECT_EQ(fresh.referenceCount, 1);
    EXPECT_FALSE(TableDocument::isShownAtRoot(fresh));
    for (const std::string& e : observer.events) EXPECT_NE(e, "root+ new");
    (void)old;
}

}  // namespace
}  // namespace lootforge::test
