// Paste, duplicate and drop through the core: the next free name, the
// refusals (which change nothing), the questions a missing target asks, and
// reference counts and root rows as a fresh load of the result has them.

#include <gtest/gtest.h>

#include "ModelFixture.h"
#include "model/Entries.h"
#include "model/PasteRules.h"
#include "resources/StringTable.h"

namespace lootforge::test {
namespace {

class PasteRulesTest : public ::testing::Test, public ModelFixture {
protected:
    void TearDown() override { EXPECT_TRUE(prompter.done()) << "an expected question was not asked"; }

    // Counts and root rows agree with a fresh load of the same file.
    void expectAsLoaded() {
        TableDocument fresh;
        ASSERT_TRUE(fresh.loadDocumentFrom(doc.toXml(), "fresh.xml"));
        // The load adds the profile table these documents go without.
        ASSERT_EQ(fresh.tables().size(), doc.tables().size() + 1);
        for (std::size_t i = 0; i < doc.tables().size(); ++i) {
            const Table& mine = *doc.tables()[i];
            EXPECT_EQ(mine.referenceCount, fresh.tables()[i]->referenceCount) << mine.Name;
            EXPECT_EQ(TableDocument::isShownAtRoot(mine), TableDocument::isShownAtRoot(*fresh.tables()[i]))
                << mine.Name;
        }
    }

    std::vector<const TableEntry*> entriesOf(const Table& t) {
        std::vector<const TableEntry*> out;
        for (const auto& e : t.entries) out.push_back(e.get());
        return out;
    }

    std::vector<std::string> labels(const Table& t) {
        std::vector<std::string> out;
        for (const auto& e : t.entries) out.push_back(e->getLabel(doc));
        return out;
    }
};

TEST_F(PasteRulesTest, NextFreeNameCountsUpFromTwoAcrossAllTypes) {
    table("gems");
    table("coins", TableType::Encounter);
    table("coins_2");
    struct Case {
        const char* name;
        const char* expected;
    } cases[] = {{"ores", "ores"}, {"gems", "gems_2"}, {"coins", "coins_3"}, {"coins_2", "coins_2_2"}};
    for (const Case& c : cases) EXPECT_EQ(nextFreeTableName(doc, c.name), c.expected) << c.name;
}

TEST_F(PasteRulesTest, PastedTableTakesTheNextFreeNameAndCountsItsReferences) {
    Table& gems = table("gems", TableType::Treasure, true, 150);
    Table& shared = table("shared");
    ref(table("hoard"), "shared");
    add<ItemEntry>(gems, "nw_it_gem001", 5);
    ref(gems, "shared", 2);
    ASSERT_EQ(shared.referenceCount, 2);

    Table* copy = pasteTable(doc, gems);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->Name, "gems_2");
    EXPECT_EQ(labels(*copy), labels(gems));
    EXPECT_EQ(shared.referenceCount, 3);
    // Still global, with a number of its own since 150 is taken.
    EXPECT_TRUE(copy->Global);
    EXPECT_EQ(copy->Number, 100);
    EXPECT_TRUE(TableDocument::isShownAtRoot(*copy));
    expectAsLoaded();

    // A global standard category's copy is no longer one and needs a number.
    Table& low = table("nw_low", TableType::Treasure, true, -1);
    Table* lowCopy = pasteTable(doc, low);
    ASSERT_NE(lowCopy, nullptr);
    EXPECT_EQ(lowCopy->Name, "nw_low_2");
    EXPECT_EQ(lowCopy->Number, 101);
}

TEST_F(PasteRulesTest, RefusalsShowTheirMessageAndChangeNothing) {
    Table& loot = table("loot");
    Table& inner = table("inner");
    ref(inner, "loot");  // inner runs loot: loot may not run inner
    Table& spawns = table("spawns", TableType::Encounter);
    Table& source = table("source");
    add<GoldEntry>(source, {}, 1);
    auto& toInner = ref(source, "inner");
    auto& toSpawns = add<TableRefEntry>(source, "spawns");
    auto& badItem = add<ItemEntry>(source, "nw<it>", 1);
    auto& keyword = add<TableRefEntry>(source, "while");

    struct Case {
        const char* what;
        Table* into;
        const TableEntry* entry;
        int message;
    } cases[] = {
        {"gold into an encounter table", &spawns, source.entries[0].get(), strings::EntryKindNotOffered},
        {"a reference that closes a cycle", &loot, &toInner, strings::ReferenceWouldRecurse},
        {"a reference to a table of another type", &loot, &toSpawns, strings::TableTypeMismatch},
        {"an item with a bad blueprint", &loot, &badItem, strings::InvalidBlueprintName},
        {"a reference named like a keyword", &loot, &keyword, strings::TableNamedLikeKeyword},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string before = doc.toXml();
        prompter.expect(c.message, Answer::Ok);
        EXPECT_FALSE(pasteEntries(doc, *c.into, {source.entries[0].get(), c.entry}, 0));
        EXPECT_EQ(doc.toXml(), before);
        EXPECT_EQ(checkEntriesFor(doc, *c.into, {c.entry}), c.message);
    }
}

TEST_F(PasteRulesTest, AMissingTargetIsAskedForAsANewReferenceIs) {
    Table& into = table("into");
    Table& source = table("source");
    add<NoneEntry>(source, {}, 3);
    ref(source, "wanted", 4);  // dangling in the source
    ref(source, "wanted", 5);
    observer.events.clear();

    const std::string before = doc.toXml();
    prompter.expect(strings::CreateMissingTable, Answer::No);
    EXPECT_FALSE(pasteEntries(doc, into, entriesOf(source), 0));
    EXPECT_EQ(doc.toXml(), before);

    // Asked once for the name; the new table is shown only inside the references.
    prompter.expect(strings::CreateMissingTable, Answer::Yes);
    ASSERT_TRUE(pasteEntries(doc, into, entriesOf(source), 0));
    Table* wanted = doc.findTable("wanted", TableType::Treasure);
    ASSERT_NE(wanted, nullptr);
    EXPECT_EQ(wanted->referenceCount, 4);  // two in the source, two pasted
    EXPECT_FALSE(TableDocument::isShownAtRoot(*wanted));
    EXPECT_EQ(into.entries.size(), 3u);
    expectAsLoaded();
}

TEST_F(PasteRulesTest, PastedEntriesKeepKeysOutsideTheModesList) {
    Table& byRace = table("byRace");
    byRace.Command = DecisionMode::PickByRacialType;
    Table& weights = table("weights");
    add<ItemEntry>(weights, "nw_it_a", 800);
    add<ItemEntry>(weights, "nw_it_b", 2);
    ASSERT_TRUE(pasteEntries(doc, byRace, entriesOf(weights), 0));
    EXPECT_EQ(byRace.entries[0]->DecisionKey, 800);  // kept; the tree shows it never acts
    EXPECT_EQ(byRace.entries[1]->DecisionKey, 2);
}

TEST_F(PasteRulesTest, MovesReorderOrChangeTablesWithoutLosingAReference) {
    Table& a = table("a");
    Table& b = table("b");
    Table& target = table("target");
    auto& first = add<ItemEntry>(a, "one");
    auto& second = add<ItemEntry>(a, "two");
    auto& third = ref(a, "target");
    ASSERT_EQ(target.referenceCount, 1);

    // Within its table: a new order.
    ASSERT_TRUE(moveEntries(doc, {&third}, a, 0));
    EXPECT_EQ(a.entries[0].get(), &third);
    EXPECT_EQ(a.entries[1].get(), &first);
    EXPECT_FALSE(moveEntries(doc, {&third}, a, 0)) << "the same order is no move";
    ASSERT_TRUE(moveEntries(doc, {&third, &first}, a, 3));
    EXPECT_EQ(a.entries[0].get(), &second);

    // To another table: the target never loses its last reference on the way.
    observer.events.clear();
    ASSERT_TRUE(moveEntries(doc, {&second, &third}, b, 0));
    EXPECT_EQ(a.entries.size(), 1u);
    EXPECT_EQ(b.entries.size(), 2u);
    EXPECT_EQ(target.referenceCount, 1);
    for (const std::string& e : observer.events) EXPECT_NE(e, "root+ target");
    expectAsLoaded();

    // A move that would close a cycle is refused.
    ref(target, "a");
    prompter.expect(strings::ReferenceWouldRecurse, Answer::Ok);
    auto* moved = b.entries[1].get();
    EXPECT_FALSE(moveEntries(doc, {moved}, a, 0));
    EXPECT_EQ(b.entries.size(), 2u);
}

TEST_F(PasteRulesTest, ATableDroppedOnATableBecomesAReference) {
    Table& hoard = table("hoard");
    Table& gems = table("gems");
    Table& spawns = table("spawns", TableType::Encounter);
    ASSERT_TRUE(addReferenceTo(doc, hoard, gems, 0));
    EXPECT_EQ(gems.referenceCount, 1);
    EXPECT_FALSE(TableDocument::isShownAtRoot(gems));
    EXPECT_EQ(checkReferenceTo(doc, hoard, gems), 0);
    EXPECT_EQ(checkReferenceTo(doc, gems, hoard), strings::ReferenceWouldRecurse);
    EXPECT_EQ(checkReferenceTo(doc, gems, gems), strings::ReferenceWouldRecurse);
    EXPECT_EQ(checkReferenceTo(doc, spawns, gems), strings::TableTypeMismatch);
    ref(gems, "more");
    ASSERT_TRUE(addReferenceTo(doc, gems, table("more"), 1));
    prompter.expect(strings::ReferenceWouldRecurse, Answer::Ok);
    EXPECT_FALSE(addReferenceTo(doc, gems, hoard, 0));
    expectAsLoaded();
}

}  // namespace
}  // namespace lootforge::test
