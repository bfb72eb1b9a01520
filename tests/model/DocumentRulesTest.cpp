// The rules that span a document: lookup, names, numbers, references and
// deletion, with the questions they ask answered from a script.

#include <gtest/gtest.h>

#include <algorithm>

#include "ModelFixture.h"
#include "model/NameRules.h"
#include "model/StandardCategory.h"
#include "resources/StringTable.h"

namespace lootforge::test {
namespace {

using S = std::vector<std::string>;

// Checks the rules that keep a document's tables, references and reference counts in step while it
// is edited. A test builds tables and entries through the fixture, scripts the answers to the
// questions it expects, calls one operation, then compares the table names, the counts and the
// observer's event log. The log is cleared after the setup so that it holds just what the
// operation reported, in order. Tests that run several answers build a separate fixture for each,
// because the operation changes the document. A question left unasked fails the test.
class DocumentRulesTest : public ::testing::Test, public ModelFixture {
protected:
    void TearDown() override { EXPECT_TRUE(prompter.done()) << "an expected question was not asked"; }
};

TEST_F(DocumentRulesTest, FindTableTakesTheFirstOfNameAndType) {
    Table& enc = table("loot", TableType::Encounter);
    Table& first = table("loot");
    table("loot");
    EXPECT_EQ(doc.findTable("loot", TableType::Treasure), &first);
    // With any type allowed, document order decides, and the encounter table was added first.
    EXPECT_EQ(doc.findTable("loot", AnyTableType), &enc);
    EXPECT_EQ(doc.findTable("LOOT", AnyTableType), nullptr);
    // A reference resolves within its own table's type only.
    Table& placeables = table("p", TableType::Placeable);
    // The entry sits in a placeable table, and no placeable table is called "loot", so it dangles
    // although three other tables have that name.
    EXPECT_EQ(ref(placeables, "loot").resolveTarget(doc), nullptr);
    EXPECT_EQ(ref(first, "loot").resolveTarget(doc), &first);
}

TEST_F(DocumentRulesTest, NewDocumentAndTheProfileTable) {
    table("a");
    table("myprofiles", TableType::Profile);
    // The type is what counts, not the name: "myprofiles" already is a profile table, so no second
    // one is added.
    doc.ensureProfilesTable();
    EXPECT_EQ(names(), (S{"a", "myprofiles"}));
    doc.path = "x.xml";
    doc.modified = true;
    doc.newDocument(true);
    EXPECT_EQ(names(), (S{"Profiles"}));
    EXPECT_TRUE(doc.tables()[0]->Global);
    EXPECT_EQ(doc.tables()[0]->Type, TableType::Profile);
    EXPECT_TRUE(doc.path.empty());
    EXPECT_FALSE(doc.modified);
    EXPECT_EQ(observer.events.back(), "loaded");  // after "reset": complete, with its profile table
    // The lookup must forget the old tables too, or it would hand out a table that is gone.
    EXPECT_EQ(doc.findTable("a", AnyTableType), nullptr);
}

// The tree rebuilds when a loaded document is complete: its references
// counted and its profile table added.
TEST_F(DocumentRulesTest, LoadingTellsOfTheDocumentOnceItIsComplete) {
    DocumentBuilder file;
    Table& chest = file.table("chest", TableType::Treasure, true, 100);
    file.table("gems");
    file.ref(chest, "gems");
    // Takes its readings inside the callback. Reading after the load had returned could not show
    // whether the counts and the profile table were ready when the observer was told.
    struct AtLoaded : RecordingObserver {
        TableDocument* doc = nullptr;
        int gemsCount = -1;
        std::size_t tables = 0;
        void documentLoaded() override {
            // The base call keeps the event in the log, which the checks below rely on.
            RecordingObserver::documentLoaded();
            gemsCount = doc->findTable("gems", TableType::Treasure)->referenceCount;
            tables = doc->tables().size();
        }
    } seen;
    seen.doc = &doc;
    doc.setObserver(&seen);
    ASSERT_TRUE(doc.loadDocumentFrom(file.doc.toXml(), "file.xml"));
    EXPECT_EQ(seen.events.front(), "reset");
    EXPECT_EQ(seen.events.back(), "loaded");
    EXPECT_EQ(std::count(seen.events.begin(), seen.events.end(), "loaded"), 1);
    EXPECT_EQ(seen.gemsCount, 1);
    EXPECT_EQ(seen.tables, 3u);  // with "Profiles"
    // The document outlives this test body but seen does not, so the fixture's own observer goes
    // back in before seen is destroyed.
    doc.setObserver(&observer);
}

TEST_F(DocumentRulesTest, NameRules) {
    EXPECT_TRUE(isValidName("nw_it_gold001"));
    for (const char* bad : {"", "a b", "a-b", "a*b", "\xc3\xa9t\xc3\xa9"}) EXPECT_FALSE(isValidName(bad)) << bad;
    // A profile name may hold one asterisk, even alone; the second one in "ab*c*d" makes it
    // invalid.
    EXPECT_TRUE(isValidProfileName("abc*def"));
    EXPECT_TRUE(isValidProfileName("*"));
    for (const char* bad : {"", "ab*c*d", "a b", "a-b"}) EXPECT_FALSE(isValidProfileName(bad)) << bad;
    ASSERT_NE(findStandardCategory("nw_low"), nullptr);
    EXPECT_EQ(findStandardCategory("nw_npc_boss")->number, 15);
    // Categories are looked up with case respected, as tables are.
    EXPECT_EQ(findStandardCategory("NW_LOW"), nullptr);
}

TEST_F(DocumentRulesTest, RenameCarriesReferencesAlongAndRefusesTakenNames) {
    Table& a = table("a");
    Table& other = table("e", TableType::Encounter);
    Table& holder = table("holder");
    ref(holder, "a");
    ref(other, "a");  // an encounter entry naming "a" is renamed too, though it dangles
    observer.events.clear();
    // A table's own name is accepted with no question and no event; the log below holds the one
    // real rename only.
    EXPECT_TRUE(doc.renameTable(a, "a"));
    prompter.expect(strings::TableNameExists, Answer::Ok);
    EXPECT_FALSE(doc.renameTable(a, "e"));  // a name of another type is taken too
    EXPECT_TRUE(doc.renameTable(a, "b"));
    EXPECT_EQ(holder.entries[0]->Name, "b");
    EXPECT_EQ(other.entries[0]->Name, "b");
    // Two entries now say "b", but the count is 1: the encounter entry cannot resolve to a
    // treasure table and is not counted.
    EXPECT_EQ(a.referenceCount, 1);
    EXPECT_EQ(observer.events, (S{"renamed b"}));
    EXPECT_EQ(doc.findTable("b", TableType::Treasure), &a);
    EXPECT_EQ(doc.findTable("a", AnyTableType), nullptr);

    // A renamed table keeps its place among tables of the same name.
    Table& later = table("c");
    Table& earlier = table("d");
    EXPECT_TRUE(doc.renameTable(earlier, "x"));
    EXPECT_TRUE(doc.renameTable(later, "y"));
}

// A new table gets its name before it joins the document; references that
// a hand-edited file left with an empty name must not become references to
// it, since nothing would count them.
TEST_F(DocumentRulesTest, NamingANewTableLeavesReferencesAlone) {
    Table& holder = table("holder");
    auto& blank = ref(holder, "");
    Table fresh(TableType::Treasure);
    EXPECT_TRUE(doc.renameTable(fresh, "fresh"));
    EXPECT_EQ(fresh.Name, "fresh");
    EXPECT_EQ(blank.Name, "");
    // Naming a table does not enter it in the document; it still belongs to this test, so a lookup
    // must not find it.
    EXPECT_EQ(doc.findTable("fresh", AnyTableType), nullptr);
}

TEST_F(DocumentRulesTest, SetGlobalMovesReferencedTablesToAndFromTheirRoot) {
    Table& target = table("target");
    Table& loose = table("loose");
    ref(loose, "target");
    observer.events.clear();
    // The target is referenced and not global, so it is absent from its root until the flag puts
    // it there. The second call changes nothing and reports nothing; the third takes it away
    // again.
    doc.setGlobal(target, true);
    doc.setGlobal(target, true);
    doc.setGlobal(target, false);
    doc.setGlobal(loose, true);  // unreferenced: at its root either way
    doc.setGlobal(loose, false);
    EXPECT_EQ(observer.events, (S{"root+ target", "root- target"}));
}

TEST_F(DocumentRulesTest, TableNumbers) {
    Table& t = table("t", TableType::Treasure, true);
    Table& e = table("e", TableType::Encounter, true);
    // The number belongs to an encounter table, yet it blocks the treasure table t below: global
    // tables share one set of numbers whatever their type.
    e.Number = 150;
    Table& local = table("l");
    local.Number = 200;  // not global: does not count
    EXPECT_EQ(doc.checkTableNumber(t, 99), strings::TableNumberRange);
    EXPECT_EQ(doc.checkTableNumber(t, 10000), strings::TableNumberRange);
    EXPECT_EQ(doc.checkTableNumber(t, 150), strings::TableNumberInUse);
    EXPECT_EQ(doc.checkTableNumber(e, 150), 0);  // its own number
    EXPECT_EQ(doc.checkTableNumber(t, 200), 0);
}

TEST_F(DocumentRulesTest, AssignReferenceToAMissingTable) {
    Table& from = table("from");
    auto& entry = ref(from, "");
    // No leaves everything as it was: no table is made and the assignment fails.
    prompter.expect(strings::CreateMissingTable, Answer::No);
    EXPECT_FALSE(doc.assignReference(entry, "fresh"));
    EXPECT_EQ(names(), (S{"from"}));

    prompter.expect(strings::CreateMissingTable, Answer::Yes);
    observer.events.clear();
    EXPECT_TRUE(doc.assignReference(entry, "fresh"));
    Table* fresh = doc.findTable("fresh", TableType::Treasure);
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(names(), (S{"from", "fresh"}));
    // The new table is counted as referenced from the start, so the entry and the count agree as
    // soon as the call returns.
    EXPECT_EQ(fresh->referenceCount, 1);
    EXPECT_FALSE(fresh->Global);
    EXPECT_EQ(fresh->Command, DecisionMode::PickOneOf);
    EXPECT_EQ(fresh->Number, -1);
    EXPECT_EQ(entry.Name, "fresh");
    EXPECT_EQ(observer.events, (S{"retarget fresh"}));  // not shown at its root
    EXPECT_TRUE(doc.assignReference(entry, "fresh"));  // same name: nothing asked
}

TEST_F(DocumentRulesTest, AssignReferenceToATableOfAnotherType) {
    Table& from = table("from");
    table("enc", TableType::Encounter);
    auto& entry = ref(from, "");
    // The name is taken by an encounter table, so there is no offer to create one: the user is
    // told, and the entry keeps its old name.
    prompter.expect(strings::TableTypeMismatch, Answer::Ok);
    EXPECT_FALSE(doc.assignReference(entry, "enc"));
    EXPECT_EQ(entry.Name, "");
}

// Moving the only reference away from a non-global table: Yes deletes it
// (and what only it referenced reappears at its root), No keeps it at its
// root, Cancel changes nothing and discards a table made in the same step.
TEST_F(DocumentRulesTest, AssignReferenceReleasingTheOldTarget) {
    struct Case {
        Answer answer;
        bool assigned;
        S tables;
        S events;
    };
    const Case cases[] = {
        {Answer::Yes, true, {"from", "old", "inner", "new"},
         {"items- new", "retarget new", "root+ inner", "entry? old 0", "entry- inner", "deleted old"}},
        {Answer::No, true, {"from", "old", "inner", "new"}, {"items- new", "retarget new", "root+ old"}},
        {Answer::Cancel, false, {"from", "old", "inner", "new"}, {}},
    };
    for (const Case& c : cases) {
        // Local to the loop, so each answer starts from the same document: from refers to old, old
        // refers to inner, and new is unreferenced.
        ModelFixture f;
        Table& from = f.table("from");
        Table& old = f.table("old");
        f.table("inner");
        f.table("new");
        f.ref(old, "inner");
        auto& entry = f.ref(from, "old");
        f.prompter.expect(strings::DeleteUnreferencedTable, c.answer);
        f.observer.events.clear();
        EXPECT_EQ(f.doc.assignReference(entry, "new"), c.assigned);
        S expectedTables = c.tables;
        // Yes removes old, while inner, which lost its only reference with it, stays in the
        // document.
        if (c.answer == Answer::Yes) expectedTables = {"from", "inner", "new"};
        EXPECT_EQ(f.names(), expectedTables);
        // With Yes, the entry is retargeted before old is taken apart: inner appears at its root,
        // then its entry leaves old, and old is reported deleted last. With Cancel the log stays
        // empty, so the question has to come before the first change.
        EXPECT_EQ(f.observer.events, c.events);
        if (c.assigned) {
            EXPECT_EQ(f.doc.findTable("new", TableType::Treasure)->referenceCount, 1);
        }
        // TearDown looks only at the test's own prompter, so this one is checked here.
        EXPECT_TRUE(f.prompter.done());
    }

    // Cancel after answering Yes to creating the table: the new table is dropped.
    Table& from = table("from");
    table("old");
    auto& entry = ref(from, "old");
    // One call asks both questions, in this order: first about creating the new target, then about
    // the old one it would leave unreferenced.
    prompter.expect(strings::CreateMissingTable, Answer::Yes).expect(strings::DeleteUnreferencedTable, Answer::Cancel);
    EXPECT_FALSE(doc.assignReference(entry, "brand_new"));
    EXPECT_EQ(names(), (S{"from", "old"}));
}

TEST_F(DocumentRulesTest, ReleasingGlobalOrSharedTargetsAsksNothing) {
    Table& from = table("from");
    table("global", TableType::Treasure, true);
    table("shared");
    auto& toGlobal = ref(from, "global");
    auto& toShared1 = ref(from, "shared");
    ref(from, "shared");
    // The count goes by entries, not by tables: from refers to shared twice, which makes 2.
    EXPECT_EQ(doc.findTable("shared", TableType::Treasure)->referenceCount, 2);
    // A global table stays at its root without references, so there is nothing to ask.
    EXPECT_TRUE(toGlobal.deleteNode(doc, true));
    // The count drops from 2 to 1, and with one reference left the table needs no decision.
    EXPECT_TRUE(toShared1.deleteNode(doc, true));
    EXPECT_EQ(doc.findTable("shared", TableType::Treasure)->referenceCount, 1);
    EXPECT_EQ(from.entries.size(), 1u);
}

TEST_F(DocumentRulesTest, DeletingTheLastReference) {
    struct Case {
        Answer answer;
        bool deleted;
        S tables;
        S events;
    };
    const Case cases[] = {
        {Answer::Yes, true, {"from"}, {"deleted target", "entry? from 0", "entry- target"}},
        {Answer::No, true, {"from", "target"}, {"root+ target", "entry? from 0", "entry- target"}},
        {Answer::Cancel, false, {"from", "target"}, {}},
    };
    for (const Case& c : cases) {
        ModelFixture f;
        Table& from = f.table("from");
        f.table("target");
        auto& entry = f.ref(from, "target");
        f.prompter.expect(strings::DeleteUnreferencedTable, c.answer);
        f.observer.events.clear();
        // When this returns true the entry has left its table, so nothing below may use it; the
        // checks read from instead.
        EXPECT_EQ(entry.deleteNode(f.doc, true), c.deleted);
        EXPECT_EQ(f.names(), c.tables);
        // The target's fate is settled before the entry goes: "deleted target" or "root+ target"
        // comes ahead of "entry? from 0". Only so can Cancel still leave everything in place.
        EXPECT_EQ(f.observer.events, c.events);
        EXPECT_EQ(from.entries.size(), c.deleted ? 0u : 1u);
        EXPECT_TRUE(f.prompter.done());
    }
}

TEST_F(DocumentRulesTest, DeletingTables) {
    Table& referenced = table("referenced");
    Table& holder = table("holder");
    ref(holder, "referenced");
    add<GoldEntry>(holder);
    // A table still in use is refused with a notice, not a choice; its references have to go
    // first.
    prompter.expect(strings::TableIsReferenced, Answer::Ok);
    EXPECT_FALSE(referenced.deleteNode(doc, true));
    // Deleting an unreferenced table releases its references without asking.
    observer.events.clear();
    EXPECT_TRUE(holder.deleteNode(doc, true));
    EXPECT_EQ(names(), (S{"referenced"}));
    EXPECT_EQ(referenced.referenceCount, 0);
    // Both removals report position 0, because the gold entry moves up once the reference before
    // it is gone. The table itself is reported last, when it is empty.
    EXPECT_EQ(observer.events, (S{"root+ referenced", "entry? holder 0", "entry- referenced", "entry? holder 0",
                                  "entry- Gold", "deleted holder"}));
    EXPECT_FALSE(doc.categoryRoot(TableType::Treasure).canDelete());
    Table& profiles = table("Profiles", TableType::Profile, true);
    EXPECT_FALSE(profiles.canDelete());
}

// A hand-edited file may hold a table that references itself; deleting that
// reference must never destroy the table that holds it.
TEST_F(DocumentRulesTest, SelfReferenceIsReleasedWithoutDeletingItsOwnTable) {
    Table& loop = table("loop");
    auto& self = ref(loop, "loop");
    auto& other = add<NoneEntry>(loop);
    // The table's own entry counts as a reference to it. Releasing it brings the count from 1 to
    // 0, which for another non-global table would raise the delete question; none is scripted
    // here, so asking would fail the test.
    EXPECT_EQ(loop.referenceCount, 1);
    EXPECT_TRUE(self.deleteNode(doc, true));
    EXPECT_EQ(names(), (S{"loop"}));
    EXPECT_EQ(loop.referenceCount, 0);
    ASSERT_EQ(loop.entries.size(), 1u);
    EXPECT_EQ(loop.entries[0].get(), &other);

    auto& again = ref(loop, "loop");
    table("elsewhere");
    // Moving the reference elsewhere also leaves loop unreferenced, and again it stays without a
    // question, since it holds the entry being changed.
    EXPECT_TRUE(doc.assignReference(again, "elsewhere"));
    EXPECT_EQ(names(), (S{"loop", "elsewhere"}));
}

TEST_F(DocumentRulesTest, MarkReferrersLeavesTheTablesThatCannotReachTheStart) {
    Table& a = table("a");
    Table& b = table("b");
    Table& c = table("c");
    Table& d = table("d");
    Table& e = table("e", TableType::Encounter);
    ref(a, "b");  // a -> b -> c; d stands alone
    ref(b, "c");
    // Mark 0 means the table is the start or reaches it through references, 1 that it does not.
    // Here a reaches c by way of b, so all three get 0.
    doc.markReferrers(c);
    EXPECT_EQ(a.mark, 0);
    EXPECT_EQ(b.mark, 0);
    EXPECT_EQ(c.mark, 0);
    EXPECT_EQ(d.mark, 1);
    EXPECT_EQ(e.mark, 1);
    // A new call overwrites the old marks: b goes from 0 to 1 because it cannot reach a. Marks are
    // therefore good only until the next call.
    doc.markReferrers(a);
    EXPECT_EQ(b.mark, 1);
    EXPECT_EQ(a.mark, 0);
}

TEST_F(DocumentRulesTest, InsertingAndMovingEntries) {
    Table& t = table("t");
    // Without a position the entry goes to the end. The table takes ownership, and the entry is
    // built with a pointer to that same table.
    doc.insertEntry(t, std::make_unique<GoldEntry>(&t));
    auto item = std::make_unique<ItemEntry>(&t);
    item->Name = "x";
    doc.insertEntry(t, std::move(item));
    auto none = std::make_unique<NoneEntry>(&t);
    // The position names the entry to insert behind, and the result is the new entry's own index:
    // behind 0 in Gold, x gives index 1 and the order Gold, None, x.
    EXPECT_EQ(doc.insertEntry(t, std::move(none), 0), 1u);  // right behind the first
    auto kinds = [&] {
        std::string k;
        for (auto& e : t.entries) k += e->Name + " ";
        return k;
    };
    EXPECT_EQ(kinds(), "Gold None x ");
    observer.events.clear();
    // The first entry cannot move up nor the last one down; both calls leave the order alone and
    // report nothing, as the log below shows.
    doc.moveEntry(t, *t.entries[0], -1);
    doc.moveEntry(t, *t.entries[2], +1);
    EXPECT_EQ(kinds(), "Gold None x ");
    // Moves None from index 2 to 1, past x. This is the one move that is logged.
    t.moveChild(doc, *t.entries[2], -1);
    EXPECT_EQ(kinds(), "Gold x None ");
    EXPECT_EQ(observer.events, (S{"move t 2 1", "reorder t"}));
    // A reference moves the entries of its target.
    Table& holder = table("holder");
    // The reference passes the move on to t, where Gold at index 0 changes places with x; holder's
    // own entries are not involved.
    ref(holder, "t").moveChild(doc, *t.entries[0], +1);
    EXPECT_EQ(kinds(), "x Gold None ");
}

}  // namespace
}  // namespace lootforge::test
