// The checks a dialog runs before applying anything, and the operations
// that refuse what the checks refuse.

#include <gtest/gtest.h>

#include "ModelFixture.h"
#include "resources/StringTable.h"

namespace lootforge::test {
namespace {

class DocumentChecksTest : public ::testing::Test, public ModelFixture {
protected:
    void TearDown() override { EXPECT_TRUE(prompter.done()) << "an expected question was not asked"; }
};

TEST_F(DocumentChecksTest, TableNames) {
    Table& a = table("a");
    table("e", TableType::Encounter);
    Table& odd = table("a-b");  // as a hand-edited file may name it
    struct Case {
        const Table* table;
        const char* name;
        int message;
    };
    const Case cases[] = {
        {&a, "", strings::InvalidTableName},
        {&a, "a b", strings::InvalidTableName},
        {&a, "a", 0},                          // its own name
        {&a, "e", strings::TableNameExists},   // taken by a table of another type
        {&a, "fresh", 0},
        {nullptr, "a", strings::TableNameExists},
        {nullptr, "fresh", 0},
        {&odd, "a-b", strings::InvalidTableName},  // the rule comes first
    };
    for (const Case& c : cases)
        EXPECT_EQ(doc.checkTableName(c.table, TableType::Treasure, c.name), c.message) << c.name;
}

TEST_F(DocumentChecksTest, ReferenceTargets) {
    Table& a = table("a");
    Table& b = table("b");
    Table& c = table("c");
    table("d");
    table("enc", TableType::Encounter);
    ref(a, "b");  // a -> b -> c
    auto& toC = ref(b, "c");
    auto& back = ref(c, "a");  // a circle a file may hold: c -> a -> b -> c
    struct Case {
        const TableRefEntry* entry;
        const Table* owner;
        const char* target;
        int message;
    };
    const Case cases[] = {
        {&toC, &b, "", strings::InvalidTableName},
        {&toC, &b, "b", strings::ReferenceWouldRecurse},  // the owner itself
        {&toC, &b, "a", strings::ReferenceWouldRecurse},  // a reaches b
        {&toC, &b, "d", 0},
        {&toC, &b, "missing", 0},                          // to be created after asking
        {&toC, &b, "enc", strings::TableTypeMismatch},
        {nullptr, &b, "enc", strings::TableTypeMismatch},  // a new entry
        {&back, &c, "a", strings::ReferenceWouldRecurse},  // unchanged, yet a circle
    };
    for (const Case& x : cases)
        EXPECT_EQ(doc.checkReferenceTarget(x.entry, *x.owner, x.target), x.message) << x.target;
    // An unchanged name of the entry's own is not a mismatch, however it dangles.
    auto& odd = ref(a, "enc");
    EXPECT_EQ(doc.checkReferenceTarget(&odd, a, "enc"), 0);
}

// The operations show what the checks find and change nothing.
TEST_F(DocumentChecksTest, OperationsRefuseWhatTheChecksRefuse) {
    Table& a = table("a");
    Table& b = table("b");
    ref(a, "b");
    auto& entry = ref(b, "");
    prompter.expect(strings::InvalidTableName, Answer::Ok)
        .expect(strings::ReferenceWouldRecurse, Answer::Ok)
        .expect(strings::InvalidTableName, Answer::Ok);
    EXPECT_FALSE(doc.assignReference(entry, "x y"));
    EXPECT_FALSE(doc.assignReference(entry, "a"));
    EXPECT_FALSE(doc.renameTable(b, "b!"));
    EXPECT_EQ(entry.Name, "");
    EXPECT_EQ(b.Name, "b");
    EXPECT_EQ(a.referenceCount, 0);
}

}  // namespace
}  // namespace lootforge::test
