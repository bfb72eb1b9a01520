// Undo and redo over random editing sessions: every command recorded as one
// step, undoing them all gives back the first file byte for byte, redoing
// them all the last, and after each undo or redo the reference counts and
// the tree are those of a fresh load of the same file.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "TreeMirror.h"
#include "document/ClipboardXml.h"
#include "model/ChangeRecorder.h"
#include "model/DocumentChange.h"
#include "model/DocumentObserver.h"
#include "model/PasteRules.h"
#include "model/TableDocument.h"

namespace lootforge::test {
namespace {

// Answers every question at random: a user who clicks whatever.
class RandomPrompter : public Prompter {
public:
    explicit RandomPrompter(std::mt19937& rng) : rng_(rng) {}
    Answer ask(const Prompt& prompt) override {
        const unsigned roll = rng_() % 10;
        switch (prompt.buttons) {
        case Buttons::Ok: return Answer::Ok;
        case Buttons::YesNo: return roll < 6 ? Answer::Yes : Answer::No;
        case Buttons::YesNoCancel: return roll < 5 ? Answer::Yes : roll < 9 ? Answer::No : Answer::Cancel;
        }
        return Answer::Ok;
    }

private:
    std::mt19937& rng_;
};

// Hears documentRestored besides keeping the tree's mirror.
class RestoreCounter : public TreeMirror {
public:
    using TreeMirror::TreeMirror;
    int restored = 0;
    void documentRestored() override {
        ++restored;
        TreeMirror::documentRestored();
    }
};

constexpr int kTables = 12;

class Session {
public:
    explicit Session(unsigned seed) : rng(seed) {
        doc.setPrompter(&prompter);
        generate();
    }

    int pick(int n) { return n <= 0 ? 0 : static_cast<int>(rng() % static_cast<unsigned>(n)); }
    bool percent(int p) { return pick(100) < p; }

    // Names of the first tables, a few more that no table has at first
    // (references that dangle, names a new table may take), and new ones.
    std::string someName() { return percent(85) ? "t" + std::to_string(pick(kTables + 4)) : newName(); }
    std::string newName() { return "n" + std::to_string(++made_); }

    static TableType someType(unsigned roll) {
        return roll < 6 ? TableType::Treasure : roll < 8 ? TableType::Encounter : TableType::Placeable;
    }

    std::unique_ptr<TableEntry> someEntry(Table& owner) {
        if (owner.Type == TableType::Profile) {
            auto p = std::make_unique<ProfileEntry>(&owner);
            p->Name = "spawn" + std::to_string(pick(50));
            p->RespawnName = percent(50) ? "wp_" + std::to_string(pick(9)) : "";
            p->TreasureTable = someName();
            return p;
        }
        std::unique_ptr<TableEntry> e;
        const int kind = pick(4);
        if (kind == 0) {
            auto r = std::make_unique<TableRefEntry>(&owner);
            r->Name = someName();
            r->Count = 1 + pick(3);
            e = std::move(r);
        } else if (owner.Type == TableType::Encounter) {
            e = std::make_unique<EncounterEntry>(&owner);
            e->Name = "nw_orc" + std::to_string(pick(99));
        } else if (owner.Type == TableType::Placeable) {
            e = std::make_unique<PlaceableEntry>(&owner);
            e->Name = "plc" + std::to_string(pick(99));
        } else if (kind == 1) {
            auto g = std::make_unique<GoldEntry>(&owner);
            g->Multiplier = 0.5f * static_cast<float>(pick(6));
            e = std::move(g);
        } else if (kind == 2) {
            e = std::make_unique<NoneEntry>(&owner);
        } else {
            auto item = std::make_unique<ItemEntry>(&owner);
            item->Name = "it" + std::to_string(pick(999));
            item->Range = pick(4);
            e = std::move(item);
        }
        e->DecisionKey = pick(100);
        return e;
    }

    // Tables of three types referring to each other (some in cycles, some
    // dangling), a few global, and the profile table with its profiles.
    void generate() {
        doc.newDocument(false);
        for (int i = 0; i < kTables; ++i) {
            auto t = std::make_unique<Table>(someType(rng() % 10), "t" + std::to_string(i));
            t->Global = percent(25);
            if (t->Global) t->Number = 100 + i;
            t->Command = static_cast<DecisionMode>(1 + pick(9));
            for (int n = pick(7); n > 0; --n) t->entries.push_back(someEntry(*t));
            doc.addTable(std::move(t));
        }
        auto profiles = std::make_unique<Table>(TableType::Profile, "Profiles");
        profiles->Global = true;
        for (int n = 1 + pick(3); n > 0; --n) profiles->entries.push_back(someEntry(*profiles));
        doc.addTable(std::move(profiles));
        doc.finishLoad();
    }

    Table& someTable(bool profilesToo = false) {
        for (;;) {
            Table& t = *doc.tables()[static_cast<std::size_t>(pick(static_cast<int>(doc.tables().size())))];
            if (profilesToo || t.Type != TableType::Profile) return t;
        }
    }
    TableEntry* someEntryIn(Table& t) {
        return t.entries.empty() ? nullptr : t.entries[static_cast<std::size_t>(pick(static_cast<int>(t.entries.size())))].get();
    }
    // One to three entries of the table that stand together, in table order.
    std::vector<TableEntry*> someEntriesOf(Table& t) {
        std::vector<TableEntry*> out;
        if (t.entries.empty()) return out;
        const int size = static_cast<int>(t.entries.size());
        const int first = pick(size);
        const int count = 1 + pick(std::min(3, size - first));
        for (int i = first; i < first + count; ++i) out.push_back(t.entries[static_cast<std::size_t>(i)].get());
        return out;
    }
    TableRefEntry* someReference() {
        std::vector<TableRefEntry*> refs;
        for (const auto& t : doc.tables())
            for (const auto& e : t->entries)
                if (e->getKind() == NodeKind::TableRef) refs.push_back(static_cast<TableRefEntry*>(e.get()));
        return refs.empty() ? nullptr : refs[static_cast<std::size_t>(pick(static_cast<int>(refs.size())))];
    }

    // One user command, chosen at random, as the editor runs it.
    void someCommand() {
        Table& t = someTable(percent(15));
        TableEntry* e = someEntryIn(t);
        switch (pick(17)) {
        case 0: {  // a new entry at the end or behind another
            std::optional<std::size_t> after;
            if (e && percent(60)) after = static_cast<std::size_t>(t.indexOf(*e));
            doc.insertEntry(t, someEntry(t), after);
            break;
        }
        case 1: {  // a new reference, its target chosen (and perhaps created) first
            if (t.Type == TableType::Profile) break;
            auto r = std::make_unique<TableRefEntry>(&t);
            if (doc.assignReference(*r, someName())) doc.insertEntry(t, std::move(r));
            break;
        }
        case 2:  // the entry's dialog writes its fields in place
            if (!e) break;
            doc.aboutToChange(t);
            e->DecisionKey = pick(100);
            if (auto* item = dynamic_cast<ItemEntry*>(e)) item->Count = 1 + pick(5);
            if (auto* r = dynamic_cast<TableRefEntry*>(e)) r->Modifier = pick(21) - 1;
            if (auto* p = dynamic_cast<ProfileEntry*>(e)) p->DeathOpenSound = "snd" + std::to_string(pick(9));
            if (e->getKind() == NodeKind::Item || e->getKind() == NodeKind::Profile) e->Name = "x" + std::to_string(pick(99));
            break;
        case 3:
            if (e) doc.deleteEntry(*e, true);
            break;
        case 4:
            if (e) doc.moveEntry(t, *e, percent(50) ? -1 : 1);
            break;
        case 5: {
            const std::string name = someName();
            const TableType type = someType(rng() % 10);
            if (doc.checkTableName(nullptr, type, name) != 0) break;
            auto added = std::make_unique<Table>(type, name);
            for (int n = pick(3); n > 0; --n) added->entries.push_back(someEntry(*added));
            doc.addTable(std::move(added));
            break;
        }
        case 6:
            if (t.Type != TableType::Profile) doc.deleteTable(t, true);
            break;
        case 7:
            doc.renameTable(t, someName());
            break;
        case 8:
            doc.setGlobal(t, !t.Global);
            break;
        case 9: {  // the table's dialog: mode and number
            doc.aboutToChange(t);
            t.Command = static_cast<DecisionMode>(1 + pick(9));
            const int number = 100 + pick(30);
            if (t.Global && doc.checkTableNumber(t, number) == 0) t.Number = number;
            break;
        }
        case 10:
        case 11:
            if (TableRefEntry* r = someReference()) doc.assignReference(*r, someName());
            break;
        case 12:
            if (TableRefEntry* r = someReference()) doc.releaseEntryReference(*r, true);
            break;
        case 13: {  // copy some entries, paste them into a table, through the clipboard's XML
            const std::vector<TableEntry*> picked = someEntriesOf(t);
            if (picked.empty()) break;
            const Clipping clip = readClipping(entriesClipXml(t, {picked.begin(), picked.end()}));
            Table& into = someTable(percent(10));
            pasteEntries(doc, into, clip.entries(), static_cast<std::size_t>(pick(static_cast<int>(into.entries.size()) + 2)));
            break;
        }
        case 14: {  // copy a table and paste it (or duplicate it)
            const Clipping clip = readClipping(tableClipXml(t));
            if (clip.holdsTable()) pasteTable(doc, *clip.table);
            break;
        }
        case 15: {  // cut: the clipboard takes them, then they are deleted as Delete does
            const std::vector<TableEntry*> picked = someEntriesOf(t);
            if (percent(20)) {
                const std::string xml = tableClipXml(t);
                if (t.Type != TableType::Profile) doc.deleteTable(t, true);
            } else if (!picked.empty()) {
                const std::string xml = entriesClipXml(t, {picked.begin(), picked.end()});
                for (TableEntry* p : picked)
                    if (!doc.deleteEntry(*p, true)) break;
            }
            break;
        }
        case 16: {  // a drop: entries moved or copied, or a table dropped on a table
            Table& into = someTable(percent(10));
            const auto at = static_cast<std::size_t>(pick(static_cast<int>(into.entries.size()) + 1));
            const std::vector<TableEntry*> picked = someEntriesOf(t);
            const int how = pick(3);
            if (how == 0 && !picked.empty())
                moveEntries(doc, picked, into, at);
            else if (how == 1 && !picked.empty())
                pasteEntries(doc, into, {picked.begin(), picked.end()}, at);
            else if (checkReferenceTo(doc, into, t) == 0)
                addReferenceTo(doc, into, t, at);
            break;
        }
        }
    }

    std::mt19937 rng;
    RandomPrompter prompter{rng};
    TableDocument doc;

private:
    int made_ = 0;
};

// Where a reference stands: its table's position and its own.
std::vector<std::pair<int, int>> referencesOf(const TableDocument& doc, const Table& t) {
    std::vector<std::pair<int, int>> out;
    for (const TableRefEntry* r : doc.referencesTo(t)) out.emplace_back(doc.indexOf(*r->table), r->table->indexOf(*r));
    return out;
}

// What the tree shows: each root's rows, and every table's label, icon and
// entry labels.
std::string treeOf(const TableDocument& doc) {
    std::string out;
    for (const auto& root : doc.categoryRoots()) {
        out += root->getLabel(doc) + ":";
        for (TreeNode* n : root->children(doc)) out += " " + n->getLabel(doc);
        out += "\n";
    }
    for (const auto& t : doc.tables()) {
        out += t->getLabel(doc) + " [" + std::to_string(static_cast<int>(t->getImage())) + "]\n";
        for (const auto& e : t->entries) out += "  " + e->getLabel(doc) + "\n";
    }
    return out;
}

// The document's counts, index and tree agree with a fresh load of its file.
void expectAsLoaded(const TableDocument& doc, const std::string& when) {
    TableDocument fresh;
    ASSERT_TRUE(fresh.loadDocumentFrom(doc.toXml(), "fresh.xml")) << when;
    ASSERT_EQ(fresh.tables().size(), doc.tables().size()) << when;
    for (std::size_t i = 0; i < doc.tables().size(); ++i) {
        const Table& mine = *doc.tables()[i];
        const Table& theirs = *fresh.tables()[i];
        EXPECT_EQ(mine.referenceCount, theirs.referenceCount) << when << ": " << mine.Name;
        EXPECT_EQ(referencesOf(doc, mine), referencesOf(fresh, theirs)) << when << ": " << mine.Name;
    }
    EXPECT_EQ(treeOf(doc), treeOf(fresh)) << when;
}

class HistoryProperty : public ::testing::TestWithParam<unsigned> {};

TEST_P(HistoryProperty, UndoAndRedoGiveBackEveryStateAsLoaded) {
    Session s(GetParam());
    std::vector<std::string> states{s.doc.toXml()};
    std::vector<std::unique_ptr<DocumentChange>> history;
    for (int i = 0; i < 120; ++i) {
        ChangeRecorder recorder(s.doc);
        s.someCommand();
        auto change = recorder.finish();
        ASSERT_EQ(s.doc.recorder(), nullptr);
        std::string now = s.doc.toXml();
        if (!change) {
            ASSERT_EQ(now, states.back()) << "a change went unrecorded at command " << i;
            continue;
        }
        ASSERT_NE(now, states.back()) << "an empty step at command " << i;
        history.push_back(std::move(change));
        states.push_back(std::move(now));
    }
    ASSERT_GT(history.size(), 60u);

    RestoreCounter tree(s.doc);
    s.doc.setObserver(&tree);
    tree.rebuild();
    auto check = [&](std::size_t at, const std::string& when) {
        ASSERT_EQ(s.doc.toXml(), states[at]) << when;
        expectAsLoaded(s.doc, when);
        EXPECT_EQ(tree.differences(), std::vector<std::string>{}) << when;
    };

    for (std::size_t k = history.size(); k > 0; --k) {
        history[k - 1]->undo(s.doc);
        check(k - 1, "undo to " + std::to_string(k - 1));
    }
    for (std::size_t k = 0; k < history.size(); ++k) {
        history[k]->redo(s.doc);
        check(k + 1, "redo to " + std::to_string(k + 1));
    }
    EXPECT_EQ(tree.restored, static_cast<int>(2 * history.size()));

    // Back and forth at random; now and then a new command after some
    // undos, which drops the steps that could have been redone, as an undo
    // stack does. The tables an undo brought back are new objects then.
    std::size_t at = history.size();
    for (int i = 0; i < 300; ++i) {
        const int roll = s.pick(10);
        if (roll == 0) {
            ChangeRecorder recorder(s.doc);
            s.someCommand();
            if (auto change = recorder.finish()) {
                history.resize(at);
                states.resize(at + 1);
                history.push_back(std::move(change));
                states.push_back(s.doc.toXml());
                ++at;
            }
        } else if (at > 0 && (at == history.size() || roll < 6)) {
            history[--at]->undo(s.doc);
        } else if (at < history.size()) {
            history[at++]->redo(s.doc);
        }
        ASSERT_EQ(s.doc.toXml(), states[at]) << "walk step " << i;
    }
    expectAsLoaded(s.doc, "after the walk");
    while (at > 0) history[--at]->undo(s.doc);
    EXPECT_EQ(s.doc.toXml(), states[0]);
}

INSTANTIATE_TEST_SUITE_P(Seeds, HistoryProperty, ::testing::Values(1u, 7u, 42u, 2026u, 31337u));

}  // namespace
}  // namespace lootforge::test
