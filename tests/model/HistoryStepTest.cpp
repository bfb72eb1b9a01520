// Single undo steps: what counts as no change, a command whose questions
// create and delete tables, and what an undo leaves untouched.

#include <gtest/gtest.h>

#include <functional>
#include <ostream>

#include "ModelFixture.h"
#include "model/ChangeRecorder.h"
#include "model/DocumentChange.h"
#include "resources/StringTable.h"

namespace lootforge::test {
namespace {

// chest (global 100): -> gems, gold      gems: item, -> deep      deep: none
// loose: empty, unreferenced
class Steps : public ModelFixture {
public:
    // Builds the tables sketched above. Tests count on the order of the entries: chest's entry 0
    // is the reference to gems and entry 1 the gold. finishLoad comes after all tables and
    // references are in place, and the events of this setup are then dropped so that a test sees
    // just those it causes.
    Steps() {
        Table& chest = table("chest", TableType::Treasure, true, 100);
        Table& gems = table("gems");
        Table& deep = table("deep");
        table("loose");
        ref(chest, "gems", 10);
        add<GoldEntry>(chest, {}, 40);
        add<ItemEntry>(gems, "gem001", 5);
        ref(gems, "deep", 6);
        add<NoneEntry>(deep);
        doc.finishLoad();
        observer.events.clear();
    }

    // Looks the table up by its current name on each call and dereferences the result unchecked,
    // so the name must exist at that moment. A table that an undo brought back is found here even
    // when an older reference to it no longer holds.
    Table& t(const std::string& name) { return *doc.findTable(name, TableType::Treasure); }

    // Runs `command` as one recorded step.
    std::unique_ptr<DocumentChange> record(const std::function<void()>& command) {
        // The recorder has to exist before the command runs and be finished after it. The returned
        // step outlives the recorder, so tests can undo and redo it later; it is null when the
        // command left nothing changed.
        ChangeRecorder recorder(doc);
        command();
        return recorder.finish();
    }
};

struct NoChange {
    const char* name;
    // Receives the fixture as an argument because the cases are built before any document exists.
    std::function<void(Steps&)> act;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name instead of the raw
// bytes of the struct.
void PrintTo(const NoChange& c, std::ostream* os) { *os << c.name; }

const NoChange kNoChanges[] = {
    {"nothing", [](Steps&) {}},
    {"told of a change that does not come", [](Steps& s) { s.doc.aboutToChange(s.t("chest")); }},
    {"a field written back unchanged",
     [](Steps& s) {
         // The fixture gave this entry the key 5, so the assignment stores what is already there.
         // Announcing a change is therefore not enough to make a step; the contents must differ.
         s.doc.aboutToChange(s.t("gems"));
         s.t("gems").entries[0]->DecisionKey = 5;
     }},
    {"the first entry moved up", [](Steps& s) { s.doc.moveEntry(s.t("chest"), *s.t("chest").entries[0], -1); }},
    {"renamed to its own name", [](Steps& s) { EXPECT_TRUE(s.doc.renameTable(s.t("gems"), "gems")); }},
    {"deleting a referenced table is refused",
     [](Steps& s) {
         // The reference from chest still holds gems, so the delete asks this question and returns
         // false.
         s.prompter.expect(strings::TableIsReferenced, Answer::Ok);
         EXPECT_FALSE(s.doc.deleteTable(s.t("gems"), true));
     }},
    {"a missing target is not created",
     [](Steps& s) {
         s.prompter.expect(strings::CreateMissingTable, Answer::No);
         auto& r = static_cast<TableRefEntry&>(*s.t("chest").entries[0]);
         EXPECT_FALSE(s.doc.assignReference(r, "nowhere"));
     }},
    {"a table renamed there and back",
     [](Steps& s) {
         EXPECT_TRUE(s.doc.renameTable(s.t("gems"), "jewels"));
         // The first rename took the name gems away, so the lookup must use jewels. Both renames
         // succeed, yet the end equals the start, and the recorder has to compare those two rather
         // than count the changes between.
         EXPECT_TRUE(s.doc.renameTable(*s.doc.findTable("jewels", TableType::Treasure), "gems"));
     }},
};

class NoChangeTest : public ::testing::TestWithParam<NoChange> {};

TEST_P(NoChangeTest, RecordsNoStep) {
    Steps s;
    const std::string before = s.doc.toXml();
    EXPECT_EQ(s.record([&] { GetParam().act(s); }), nullptr);
    // A null step alone could also mean that a change slipped past the recorder; equal XML rules
    // that out.
    EXPECT_EQ(s.doc.toXml(), before);
    EXPECT_EQ(s.doc.recorder(), nullptr);
    EXPECT_TRUE(s.prompter.done());
}

INSTANTIATE_TEST_SUITE_P(Steps, NoChangeTest, ::testing::ValuesIn(kNoChanges));

TEST(HistoryStep, ReferenceThatCreatesItsTargetAndDeletesTheOldOneIsOneStep) {
    Steps s;
    const std::string before = s.doc.toXml();
    // Moving this reference from gems to fresh sets off a chain: fresh is created, gems loses its
    // last reference and is deleted, and with it goes the reference to deep, whose count drops
    // from 1 to 0. One undo has to reverse all of it.
    auto& r = static_cast<TableRefEntry&>(*s.t("chest").entries[0]);
    s.prompter.expect(strings::CreateMissingTable, Answer::Yes).expect(strings::DeleteUnreferencedTable, Answer::Yes);
    auto step = s.record([&] { EXPECT_TRUE(s.doc.assignReference(r, "fresh")); });
    ASSERT_NE(step, nullptr);
    ASSERT_TRUE(s.prompter.done());
    EXPECT_EQ(s.names(), (std::vector<std::string>{"chest", "deep", "loose", "Profiles", "fresh"}));
    const std::string after = s.doc.toXml();

    s.observer.events.clear();
    step->undo(s.doc);
    EXPECT_EQ(s.doc.toXml(), before);
    // gems returns to its old place, second in the list, and not to the end where a newly added
    // table such as fresh goes.
    EXPECT_EQ(s.names(), (std::vector<std::string>{"chest", "gems", "deep", "loose", "Profiles"}));
    EXPECT_EQ(s.t("gems").referenceCount, 1);
    EXPECT_EQ(s.t("deep").referenceCount, 1);
    EXPECT_EQ(s.doc.referencesTo(s.t("gems")).size(), 1u);
    // The undo reports itself to the observer as a single restore, with no separate events for the
    // tables it brings back or removes.
    EXPECT_EQ(s.observer.events, std::vector<std::string>{"restored"});

    step->redo(s.doc);
    EXPECT_EQ(s.doc.toXml(), after);
    EXPECT_EQ(s.t("fresh").referenceCount, 1);
    EXPECT_EQ(s.t("deep").referenceCount, 0);  // shown at its root again
    EXPECT_TRUE(s.doc.categoryRoot(TableType::Treasure).rowOf(s.t("deep")).has_value());
}

TEST(HistoryStep, UndoKeepsTheObjectsItDidNotTouch) {
    Steps s;
    Table& chest = s.t("chest");
    Table& gems = s.t("gems");
    // Raw addresses taken before the step. Comparing them at the end shows whether the entries are
    // the same objects, which equal XML could not tell.
    TableEntry* first = chest.entries[0].get();
    TableEntry* last = chest.entries[1].get();
    // Index 0 names the entry to insert behind, so the new one lands between first and last, and
    // both neighbours must outlive its removal.
    auto step = s.record([&] { s.doc.insertEntry(chest, createEntry(NodeKind::None, &chest), 0); });
    ASSERT_NE(step, nullptr);
    step->undo(s.doc);
    step->redo(s.doc);
    step->undo(s.doc);
    EXPECT_EQ(&s.t("chest"), &chest);
    EXPECT_EQ(&s.t("gems"), &gems);
    ASSERT_EQ(chest.entries.size(), 2u);
    EXPECT_EQ(chest.entries[0].get(), first);
    EXPECT_EQ(chest.entries[1].get(), last);
}

TEST(HistoryStep, TableDeletedAndAnotherAddedInOneStep) {
    // The new table may well take the deleted one's address; it is still
    // another table.
    Steps s;
    const std::string before = s.doc.toXml();
    auto step = s.record([&] {
        EXPECT_TRUE(s.doc.deleteTable(s.t("loose"), false));
        Table& added = s.table("other");
        // This table did not exist when recording began, so the step must hold it with the mode
        // set here, for redo to bring back, while undo removes it altogether. The insert into deep
        // adds a change to a table that stays throughout.
        s.doc.aboutToChange(added);
        added.Command = DecisionMode::PickByClass;
        s.doc.insertEntry(s.t("deep"), createEntry(NodeKind::Gold, &s.t("deep")));
    });
    ASSERT_NE(step, nullptr);
    const std::string after = s.doc.toXml();
    step->undo(s.doc);
    EXPECT_EQ(s.doc.toXml(), before);
    step->redo(s.doc);
    EXPECT_EQ(s.doc.toXml(), after);
}

// A step that touches more tables than the recorder walks the table list
// for: it indexes the list part way through, after tables have left and
// joined, and the step still takes the document back and forth exactly.
TEST(HistoryStep, RenameOfATableManyTablesReferToIsOneStep) {
    Steps s;
    // With chest's own reference this makes 41 tables that refer to gems, and the rename below
    // concerns them all.
    for (int i = 0; i < 40; ++i) s.ref(s.table("user" + std::to_string(i)), "gems", i);
    s.doc.finishLoad();
    const std::string before = s.doc.toXml();
    auto step = s.record([&] {
        EXPECT_TRUE(s.doc.deleteTable(s.t("loose"), false));
        s.table("newcomer");
        EXPECT_TRUE(s.doc.renameTable(s.t("gems"), "jewels"));
        s.doc.aboutToChange(s.t("newcomer"));
        s.t("newcomer").Command = DecisionMode::PickByClass;
    });
    ASSERT_NE(step, nullptr);
    const std::string after = s.doc.toXml();
    // Shows that the new name reached the saved XML, so the round trip below covers the rename and
    // not just the deleted and added tables.
    EXPECT_NE(after.find("<Name>jewels</Name>"), std::string::npos);
    step->undo(s.doc);
    EXPECT_EQ(s.doc.toXml(), before);
    step->redo(s.doc);
    EXPECT_EQ(s.doc.toXml(), after);
}

TEST(HistoryStep, EditInALargeTableKeepsOnlyWhatDiffers) {
    Steps s;
    Table& big = s.table("big");
    // Each entry's key equals its index, which is why undoing the edit of entry 1000 must give
    // back 1000.
    for (int i = 0; i < 2000; ++i) s.add<ItemEntry>(big, "item_with_a_long_blueprint_" + std::to_string(i), i);
    auto step = s.record([&] {
        s.doc.aboutToChange(big);
        big.entries[1000]->DecisionKey = -1;
    });
    ASSERT_NE(step, nullptr);
    // The 2000 names alone come to more than 56,000 characters, so a step that kept a copy of the
    // whole table would far exceed this bound.
    EXPECT_LT(step->memoryUse(), 1024u);
    step->undo(s.doc);
    EXPECT_EQ(big.entries[1000]->DecisionKey, 1000);
}

// Every field set away from its default, so that a copy that forgets one
// saves other bytes.
std::vector<std::unique_ptr<TableEntry>> entriesOfEveryKind(Table* owner) {
    // A field added to an entry type needs a value other than its default here too; otherwise a
    // clone that drops it would still write the same XML and pass.
    std::vector<std::unique_ptr<TableEntry>> out;
    auto gold = std::make_unique<GoldEntry>(owner);
    gold->Die = 8;
    gold->Count = 3;
    gold->Multiplier = 2.5f;
    out.push_back(std::move(gold));
    auto item = std::make_unique<ItemEntry>(owner);
    item->Count = 4;
    item->Range = 2;
    out.push_back(std::move(item));
    auto encounter = std::make_unique<EncounterEntry>(owner);
    encounter->Count = 5;
    encounter->Range = 3;
    out.push_back(std::move(encounter));
    out.push_back(std::make_unique<PlaceableEntry>(owner));
    out.push_back(std::make_unique<NoneEntry>(owner));
    auto ref = std::make_unique<TableRefEntry>(owner);
    ref->Count = 2;
    ref->Range = 4;
    ref->Modifier = 7;
    ref->Specific = 1;
    out.push_back(std::move(ref));
    auto profile = std::make_unique<ProfileEntry>(owner);
    profile->RespawnType = 1;
    profile->RespawnTime = 60;
    profile->RespawnName = "wp_back";
    profile->DeathOpenSpawn = "nw_spawn";
    profile->DeathOpenSound = "as_open";
    profile->DeathOpenDamage = 12;
    profile->TreasureTable = "chest";
    out.push_back(std::move(profile));
    for (auto& e : out) {
        // Gold and None are left without a name; the other kinds share one, set in a single place.
        if (e->getKind() != NodeKind::Gold && e->getKind() != NodeKind::None) e->Name = "blueprint";
        e->DecisionKey = 33;
    }
    return out;
}

TEST(HistoryStep, EveryEntryKindCopiesAllItsFields) {
    Table owner(TableType::Treasure, "owner"), other(TableType::Treasure, "other");
    for (const auto& e : entriesOfEveryKind(&owner)) {
        auto copy = e->clone(&other);
        std::string original, copied;
        e->writeXml(original);
        copy->writeXml(copied);
        EXPECT_EQ(copied, original);
        // The XML matches although the owners differ, so it cannot reveal which table the copy
        // belongs to; the owner needs its own check.
        EXPECT_EQ(copy->table, &other);
        EXPECT_EQ(copy->getKind(), e->getKind());
    }
}

TEST(HistoryStep, RecorderLeftUnfinishedStopsRecording) {
    Steps s;
    {
        // The recorder goes out of scope without finish(), so its destructor must detach it from
        // the document. Otherwise the document would keep a pointer to a destroyed object, and the
        // setGlobal call after the block would run into it.
        ChangeRecorder recorder(s.doc);
        EXPECT_EQ(s.doc.recorder(), &recorder);
        s.doc.setGlobal(s.t("loose"), true);
    }
    EXPECT_EQ(s.doc.recorder(), nullptr);
    s.doc.setGlobal(s.t("loose"), false);  // nothing records it
}

}  // namespace
}  // namespace lootforge::test
