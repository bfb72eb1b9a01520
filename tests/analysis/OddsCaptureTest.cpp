// The copies of a document's tables that the drop odds are computed from:
// resolved across tables as the document resolves them, shared while a
// table does not change, taken again when it may have, and complete and
// current after being taken a slice at a time.

#include <gtest/gtest.h>

#include <sstream>

#include "DocumentBuilder.h"
#include "analysis/OddsCapture.h"
#include "analysis/OddsSnapshot.h"
#include "model/ChangeRecorder.h"
#include "model/DocumentChange.h"
#include "model/Entries.h"

namespace lootforge {
namespace {

// Everything a snapshot holds, as text, blueprints by their spelling.
std::string describe(const OddsSnapshot& snap) {
    std::ostringstream out;
    for (const OddsTable& t : snap.tables()) {
        out << t.name << ' ' << static_cast<int>(t.type) << ' ' << static_cast<int>(t.mode) << ' ' << t.global << ':';
        for (const OddsEntry& e : t.entries)
            out << " [" << static_cast<int>(e.kind) << ' ' << e.key << ' '
                << (e.name == OddsEntry::kNone ? "-" : snap.spelling(e.name)) << ' ' << e.count << ' ' << e.range << ' '
                << e.die << ' ' << e.multiplier << ' ' << e.modifier << ' ' << e.specific << " ->" << e.target << ' '
                << e.live << ']';
        for (const OddsGroup& g : t.groups) {
            out << " {" << g.head;
            for (int key : g.keys) out << ' ' << key;
            out << '}';
        }
        out << '\n';
    }
    return out.str();
}

OddsSnapshot snapshotOf(OddsCapture& capture, const TableDocument& doc) {
    EXPECT_TRUE(capture.update(doc));
    return OddsSnapshot(capture.tables());
}

TEST(OddsCaptureTest, ResolvesReferencesAndBlueprintsAsTheDocumentDoes) {
    test::DocumentBuilder b;
    Table& top = b.table("top", TableType::Treasure, true);
    Table& camp = b.table("camp", TableType::Encounter, true);
    b.table("loot", TableType::Encounter);
    Table& loot = b.table("loot");
    b.add<ItemEntry>(loot, "Ruby", 1);
    b.add<ItemEntry>(loot, "ruby", 1);  // the same resource: one name, spelt as first met
    b.add<ItemEntry>(loot, "opal", 1);
    b.ref(top, "loot", 1);     // the treasure table of that name, not the encounter one
    b.ref(camp, "loot", 1);    // and here the encounter one
    b.ref(top, "nowhere", 1);  // dangling
    b.ref(top, "camp", 1);     // a table of another type: dangling too

    const OddsSnapshot snap(b.doc);
    for (std::size_t t = 0; t < b.doc.tables().size(); ++t) {
        const Table& table = *b.doc.tables()[t];
        for (std::size_t i = 0; i < table.entries.size(); ++i) {
            const Table* target = referencedTable(b.doc, *table.entries[i]);
            EXPECT_EQ(snap.tables()[t].entries[i].target, target ? b.doc.indexOf(*target) : -1)
                << table.Name << " entry " << i;
        }
    }
    // Table names are not blueprints.
    ASSERT_EQ(snap.nameCount(), 2u);
    EXPECT_EQ(snap.spelling(0), "opal");
    EXPECT_EQ(snap.spelling(1), "Ruby");
    EXPECT_EQ(snap.tables()[3].entries[1].name, snap.tables()[3].entries[0].name);
}

TEST(OddsCaptureTest, SharesTheCopiesOfTablesThatDidNotChange) {
    test::DocumentBuilder b;
    Table& a = b.table("a", TableType::Treasure, true);
    Table& c = b.table("c");
    b.add<ItemEntry>(a, "ruby", 1);
    b.add<ItemEntry>(c, "opal", 1);
    OddsCapture capture;
    ASSERT_TRUE(capture.update(b.doc));
    const CapturedDocument first = capture.tables();

    b.doc.aboutToChange(c);
    c.entries[0]->DecisionKey = 7;
    ASSERT_TRUE(capture.update(b.doc));
    const CapturedDocument second = capture.tables();
    EXPECT_EQ(second[0], first[0]);
    ASSERT_NE(second[1], first[1]);
    EXPECT_EQ(second[1]->entries[0].key, 7);
    EXPECT_EQ(first[1]->entries[0].key, 1);  // a copy handed out never changes

    // A table taken away and one added: the copies follow the order.
    ASSERT_TRUE(b.doc.deleteTable(a, false));
    b.add<ItemEntry>(b.table("added"), "pearl", 1);
    ASSERT_TRUE(capture.update(b.doc));
    const CapturedDocument third = capture.tables();
    ASSERT_EQ(third.size(), 2u);
    EXPECT_EQ(third[0], second[1]);
    EXPECT_EQ(third[1]->name, "added");
    EXPECT_EQ(describe(OddsSnapshot(third)), describe(OddsSnapshot(b.doc)));
}

// A dialog writes the fields it edits when it is accepted, after the step
// announced the table: a copy taken while the dialog was open is not
// trusted once the step ends, though the table's revision is the same.
TEST(OddsCaptureTest, DistrustsACopyTakenWhileAStepMayStillWriteTheTable) {
    test::DocumentBuilder b;
    Table& t = b.table("t", TableType::Treasure, true);
    b.add<ItemEntry>(t, "ruby", 1);
    OddsCapture capture;
    {
        ChangeRecorder step(b.doc);
        b.doc.aboutToChange(t);
        ASSERT_TRUE(capture.update(b.doc));  // the dialog is open
        EXPECT_EQ(capture.tables()[0]->entries[0].key, 1);
        t.entries[0]->DecisionKey = 4;  // accepted
        step.finish();
    }
    ASSERT_TRUE(capture.update(b.doc));
    EXPECT_EQ(capture.tables()[0]->entries[0].key, 4);
}

TEST(OddsCaptureTest, UndoAndRedoRenewTheTablesTheyChange) {
    test::DocumentBuilder b;
    Table& t = b.table("t", TableType::Treasure, true);
    b.add<ItemEntry>(t, "ruby", 1);
    OddsCapture capture;
    const std::string before = describe(snapshotOf(capture, b.doc));
    std::unique_ptr<DocumentChange> change;
    {
        ChangeRecorder step(b.doc);
        auto opal = createEntry(NodeKind::Item, &t);
        opal->Name = "opal";
        opal->DecisionKey = 2;
        b.doc.insertEntry(t, std::move(opal));
        change = step.finish();
    }
    ASSERT_TRUE(change);
    const std::string after = describe(snapshotOf(capture, b.doc));
    EXPECT_NE(after, before);
    change->undo(b.doc);
    EXPECT_EQ(describe(snapshotOf(capture, b.doc)), before);
    change->redo(b.doc);
    EXPECT_EQ(describe(snapshotOf(capture, b.doc)), after);
}

// Copied one table per call, with edits between the calls: the copies end
// as a copy taken at once would be.
TEST(OddsCaptureTest, ASliceAtATimeEndsCurrentThoughTablesChangeBetweenSlices) {
    test::DocumentBuilder b;
    std::vector<Table*> tables;
    for (int i = 0; i < 6; ++i) {
        Table& t = b.table("t" + std::to_string(i), TableType::Treasure, i == 0);
        t.Command = i % 2 ? DecisionMode::PickByClass : DecisionMode::PickOneOf;
        b.add<ItemEntry>(t, "item" + std::to_string(i), 1);
        if (i > 0) b.ref(*tables.back(), t.Name, 1);
        tables.push_back(&t);
    }
    OddsCapture capture;
    int calls = 0;
    while (!capture.update(b.doc, OddsCapture::Clock::duration::zero())) {
        if (++calls > 2) continue;
        // Edit a table copied already, and one not yet copied.
        Table& early = *tables[0];
        b.doc.aboutToChange(early);
        early.entries[0]->DecisionKey += 1;
        Table& late = *tables[5];
        b.doc.aboutToChange(late);
        late.Command = calls == 1 ? DecisionMode::PickMultipleFrom : DecisionMode::PickByRacialType;
    }
    EXPECT_GE(calls, 6);
    EXPECT_EQ(describe(OddsSnapshot(capture.tables())), describe(OddsSnapshot(b.doc)));
}

}  // namespace
}  // namespace lootforge
