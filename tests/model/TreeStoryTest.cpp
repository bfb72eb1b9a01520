// The observer's events tell the tree a true story: after every operation,
// a mirror that learnt the document only from the events matches a tree
// built fresh from the document.

#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <ostream>

#include "ModelFixture.h"
#include "TreeMirror.h"
#include "resources/StringTable.h"

namespace lootforge::test {
namespace {

// A document with every kind of standing a table can have:
//   chest (global 100): -> gems, -> missing (dangling), -> coins, gold
//   gems: item, -> deep          deep: none (only gems refers to it)
//   coins: gold (chest and pouch refer to it)
//   pouch: -> coins (unreferenced)   loose: empty, unreferenced
//   enc (Encounter): -> gems (dangling: no encounter table of that name)
class Story : public ModelFixture {
public:
    // The cases address these entries by position: in chest, 0 is gems, 1 missing, 2 coins and 3
    // the gold; in gems, 0 is the item and 1 the reference to deep. A change of order here changes
    // what the cases test.
    Story() {
        Table& chest = table("chest", TableType::Treasure, true, 100);
        Table& gems = table("gems");
        Table& deep = table("deep");
        Table& coins = table("coins");
        Table& pouch = table("pouch");
        table("loose");
        Table& enc = table("enc", TableType::Encounter);
        table("Profiles", TableType::Profile, true);
        ref(chest, "gems", 10);
        ref(chest, "missing", 20);
        ref(chest, "coins", 30);
        add<GoldEntry>(chest, {}, 40);
        add<ItemEntry>(gems, "gem001", 5);
        ref(gems, "deep", 6);
        add<NoneEntry>(deep);
        add<GoldEntry>(coins);
        ref(pouch, "coins");
        ref(enc, "gems");
    }

    Table& t(const std::string& name, TableType type = TableType::Treasure) {
        Table* found = doc.findTable(name, type);
        EXPECT_NE(found, nullptr) << name;
        return *found;
    }
    // at() throws when the index is past the end, but the cast is unchecked, so the index must
    // name a reference.
    TableRefEntry& refIn(const std::string& table, std::size_t index) {
        return static_cast<TableRefEntry&>(*t(table).entries.at(index));
    }
    void expect(int stringId, Answer answer) { prompter.expect(stringId, answer); }

    // From here on the mirror hears the events.
    void watch() {
        // Whatever was built before this call is not told as events; rebuild() reads it instead,
        // so the mirror starts equal to the document.
        doc.setObserver(&mirror);
        mirror.rebuild();
    }

    // Keeps a reference to doc, which belongs to the base class and is therefore constructed
    // first.
    TreeMirror mirror{doc};
};

// prepare comes last and has a default, so most cases can leave it out. It runs before the mirror
// watches, so what it does is part of the starting state and not of the story.
struct Case {
    const char* name;
    std::function<void(Story&)> act;
    std::function<void(Story&)> prepare = [](Story&) {};
};

// GoogleTest finds this by its name and argument type and prints the case's name in failure
// messages instead of its raw bytes.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

// The entry knows its owner but is not in the owner's list until insertEntry puts it there. An
// empty name leaves the one createEntry gave it.
std::unique_ptr<TableEntry> newEntry(NodeKind kind, Table& owner, const std::string& name = {}) {
    auto e = createEntry(kind, &owner);
    if (!name.empty()) e->Name = name;
    return e;
}

// Each case runs on a Story of its own, so none sees what another did, and the positions used are
// those of the constructor unless the case itself changes them.
const Case kCases[] = {
    // Inserting.
    {"insert at the end", [](Story& s) { s.doc.insertEntry(s.t("gems"), newEntry(NodeKind::Gold, s.t("gems"))); }},
    {"insert behind the first", [](Story& s) { s.doc.insertEntry(s.t("gems"), newEntry(NodeKind::None, s.t("gems")), 0); }},
    {"insert a reference to an unreferenced table",
     [](Story& s) { s.doc.insertEntry(s.t("pouch"), newEntry(NodeKind::TableRef, s.t("pouch"), "loose")); }},
    {"insert a dangling reference",
     [](Story& s) { s.doc.insertEntry(s.t("pouch"), newEntry(NodeKind::TableRef, s.t("pouch"), "nowhere")); }},
    {"insert a new reference after assigning it",
     [](Story& s) {
         // The reference gets its table while it is still outside the list of pouch. An event
         // about it finds no row in the mirror at that point; entryInserted then reads label and
         // target together.
         Table& pouch = s.t("pouch");
         auto e = newEntry(NodeKind::TableRef, pouch);
         s.expect(strings::CreateMissingTable, Answer::Yes);
         ASSERT_TRUE(s.doc.assignReference(static_cast<TableRefEntry&>(*e), "fresh"));
         s.doc.insertEntry(pouch, std::move(e));
     }},

    // Deleting entries.
    {"delete an item", [](Story& s) { EXPECT_TRUE(s.doc.deleteEntry(*s.t("gems").entries[0], true)); }},
    {"delete the last reference, Yes deletes its table",
     [](Story& s) {
         // Entry 0 of chest is the only reference to gems, as the one in enc looks for an
         // encounter table, so deleting it raises the question.
         s.expect(strings::DeleteUnreferencedTable, Answer::Yes);
         EXPECT_TRUE(s.doc.deleteEntry(s.refIn("chest", 0), true));
     }},
    {"delete the last reference, No keeps its table at its root",
     [](Story& s) {
         s.expect(strings::DeleteUnreferencedTable, Answer::No);
         EXPECT_TRUE(s.doc.deleteEntry(s.refIn("chest", 0), true));
     }},
    {"delete the last reference, Cancel",
     [](Story& s) {
         // Cancel makes deleteEntry return false, and any events sent before the answer must still
         // add up to what the document holds afterwards.
         s.expect(strings::DeleteUnreferencedTable, Answer::Cancel);
         EXPECT_FALSE(s.doc.deleteEntry(s.refIn("chest", 0), true));
     }},
    {"delete one of two references", [](Story& s) { EXPECT_TRUE(s.doc.deleteEntry(s.refIn("pouch", 0), true)); }},
    {"delete a dangling reference", [](Story& s) { EXPECT_TRUE(s.doc.deleteEntry(s.refIn("chest", 1), true)); }},

    // Moving.
    {"move up", [](Story& s) { s.t("chest").moveChild(s.doc, *s.t("chest").entries[2], -1); }},
    {"move down", [](Story& s) { s.doc.moveEntry(s.t("chest"), *s.t("chest").entries[0], +1); }},
    {"move the first up and the last down",
     [](Story& s) {
         // Neither entry has a place to go. An event sent all the same would have to fit the
         // table, or the mirror notes it.
         Table& chest = s.t("chest");
         s.doc.moveEntry(chest, *chest.entries.front(), -1);
         s.doc.moveEntry(chest, *chest.entries.back(), +1);
     }},
    {"move through a reference", [](Story& s) { s.refIn("chest", 0).moveChild(s.doc, *s.t("gems").entries[1], -1); }},

    // Renaming.
    {"rename", [](Story& s) { EXPECT_TRUE(s.doc.renameTable(s.t("gems"), "jewels")); }},
    {"rename past others in name order", [](Story& s) { EXPECT_TRUE(s.doc.renameTable(s.t("loose"), "aaa")); }},
    {"rename to a name dangling references carry",
     [](Story& s) { EXPECT_TRUE(s.doc.renameTable(s.t("loose"), "missing")); }},
    {"rename a referenced table to a name dangling references carry",
     [](Story& s) { EXPECT_TRUE(s.doc.renameTable(s.t("coins"), "missing")); }},
    {"rename the second of two tables of one name",
     [](Story& s) { EXPECT_TRUE(s.doc.renameTable(*s.doc.tables().back(), "dup2")); },
     [](Story& s) {
         // The reference is made while there is only one "dup", and the second table follows. The
         // case reaches that one through tables().back(), since its name does not tell the two
         // apart.
         s.table("dup");
         s.ref(s.t("pouch"), "dup");
         s.table("dup");
     }},
    {"rename refused", [](Story& s) {
         // "enc" belongs to a table of another type, and the rename is refused all the same.
         s.expect(strings::TableNameExists, Answer::Ok);
         EXPECT_FALSE(s.doc.renameTable(s.t("loose"), "enc"));
     }},

    // Global and local.
    {"make a referenced table global", [](Story& s) { s.doc.setGlobal(s.t("coins"), true); }},
    {"make a referenced table global, then local",
     [](Story& s) {
         // Only the end state is compared with a fresh tree, but an event that does not fit along
         // the way stays in problems_ and fails the case too.
         s.doc.setGlobal(s.t("gems"), true);
         s.doc.setGlobal(s.t("gems"), false);
     }},
    {"make an unreferenced table global", [](Story& s) { s.doc.setGlobal(s.t("loose"), true); }},
    {"make a global table local", [](Story& s) { s.doc.setGlobal(s.t("chest"), false); }},

    // Re-pointing a reference.
    {"re-point, Yes deletes the old target",
     [](Story& s) {
         // Two tables change their standing in one call: loose leaves its root for the row in
         // chest, and gems loses its only reference.
         s.expect(strings::DeleteUnreferencedTable, Answer::Yes);
         EXPECT_TRUE(s.doc.assignReference(s.refIn("chest", 0), "loose"));
     }},
    {"re-point, No keeps the old target at its root",
     [](Story& s) {
         s.expect(strings::DeleteUnreferencedTable, Answer::No);
         EXPECT_TRUE(s.doc.assignReference(s.refIn("chest", 0), "loose"));
     }},
    {"re-point, Cancel",
     [](Story& s) {
         s.expect(strings::DeleteUnreferencedTable, Answer::Cancel);
         EXPECT_FALSE(s.doc.assignReference(s.refIn("chest", 0), "loose"));
     }},
    {"re-point to the table only the old target referred to, Yes",
     [](Story& s) {
         // With gems gone its reference to deep goes too, but chest now refers to deep, so deep
         // must be shown there and not at its root.
         s.expect(strings::DeleteUnreferencedTable, Answer::Yes);
         EXPECT_TRUE(s.doc.assignReference(s.refIn("chest", 0), "deep"));
     }},
    {"re-point to the table only the old target referred to, No",
     [](Story& s) {
         // Here gems stays and keeps its reference, so deep ends up with two.
         s.expect(strings::DeleteUnreferencedTable, Answer::No);
         EXPECT_TRUE(s.doc.assignReference(s.refIn("chest", 0), "deep"));
     }},
    {"re-point a shared reference to a new table that dangling references name",
     [](Story& s) {
         // No question about deleting coins is expected, because chest still refers to it. Entry 1
         // of chest carries the name "missing" as well, so the new table must appear there too.
         s.expect(strings::CreateMissingTable, Answer::Yes);
         EXPECT_TRUE(s.doc.assignReference(s.refIn("pouch", 0), "missing"));
     }},
    {"re-point a dangling reference to a shown table",
     [](Story& s) { EXPECT_TRUE(s.doc.assignReference(s.refIn("chest", 1), "pouch")); }},
    {"re-point refused for a circle",
     [](Story& s) {
         // chest already refers to gems, so this would close the circle chest -> gems -> chest.
         s.expect(strings::ReferenceWouldRecurse, Answer::Ok);
         EXPECT_FALSE(s.doc.assignReference(s.refIn("gems", 1), "chest"));
     }},

    // Tables coming and going.
    {"add a table", [](Story& s) { s.doc.addTable(std::make_unique<Table>(TableType::Treasure, "added")); }},
    {"add a table that dangling references name",
     [](Story& s) { s.doc.addTable(std::make_unique<Table>(TableType::Treasure, "missing")); }},
    {"add a table of a type that dangling references name",
     [](Story& s) { s.doc.addTable(std::make_unique<Table>(TableType::Encounter, "gems")); }},
    {"delete a table whose reference was shared", [](Story& s) { EXPECT_TRUE(s.doc.deleteTable(s.t("pouch"), true)); }},
    {"delete a global table with dangling references",
     [](Story& s) { EXPECT_TRUE(s.doc.deleteTable(s.t("chest"), true)); }},
    {"delete a referenced table is refused",
     [](Story& s) {
         // Both chest and pouch refer to coins.
         s.expect(strings::TableIsReferenced, Answer::Ok);
         EXPECT_FALSE(s.doc.deleteTable(s.t("coins"), true));
     }},

    // Whole documents.
    {"load", [](Story& s) {
         // This second Story only supplies the XML; its own mirror never watches.
         Story file;
         file.ref(file.t("loose"), "later");  // a reference to a table that comes later in the file
         file.table("later");
         ASSERT_TRUE(s.doc.loadDocumentFrom(file.doc.toXml(), "story.xml"));
     }},
    {"load a file that fails", [](Story& s) {
         // The root element is never closed, so parsing fails. The mirror must then match whatever
         // the document holds after the failure.
         s.expect(strings::ParseErrorReport, Answer::Ok);
         EXPECT_FALSE(s.doc.loadDocumentFrom("<lootforge-data>", "broken.xml"));
     }},
    {"new document", [](Story& s) { s.doc.newDocument(true); }},
};

class TreeStoryTest : public ::testing::TestWithParam<Case> {};

TEST_P(TreeStoryTest, TheMirrorMatchesAFreshTree) {
    const Case& c = GetParam();
    Story s;
    c.prepare(s);
    s.watch();
    // Stops here if the two differ before the operation, so that later differences can only come
    // from the events of the case.
    ASSERT_TRUE(s.mirror.differences().empty());
    c.act(s);
    for (const std::string& d : s.mirror.differences()) ADD_FAILURE() << d;
    EXPECT_TRUE(s.prompter.done()) << "an expected question was not asked";
}

// GoogleTest allows only letters, digits and underscores in these names, so "move up" becomes
// "move_up". They must also be unique: two cases whose names differ only in punctuation would
// clash.
std::string caseName(const ::testing::TestParamInfo<Case>& info) {
    std::string name;
    for (const char* p = info.param.name; *p; ++p)
        name += (std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_');
    return name;
}

INSTANTIATE_TEST_SUITE_P(Operations, TreeStoryTest, ::testing::ValuesIn(kCases), caseName);

// The mirror notices a story that is not true: a table shown at its root
// that stays referenced, and a rename left untold.
TEST(TreeMirrorTest, NoticesAFalseStory) {
    // The event is called on the mirror directly while the document stays as it was. gems is still
    // referenced by chest, so the mirror gets a root row that a fresh tree does not have.
    Story s;
    s.watch();
    s.mirror.tableShownAtRoot(s.t("gems"));
    EXPECT_FALSE(s.mirror.differences().empty());

    Story quiet;
    quiet.watch();
    // With no observer the rename goes untold: the mirror keeps the old label of loose, and entry
    // 1 of chest, which carries the name "missing", still shows no table there.
    quiet.doc.setObserver(nullptr);
    ASSERT_TRUE(quiet.doc.renameTable(quiet.t("loose"), "missing"));
    EXPECT_FALSE(quiet.mirror.differences().empty());
}

}  // namespace
}  // namespace lootforge::test
