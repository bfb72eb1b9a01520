// The export list and its order: every table after the tables it calls.

#include <gtest/gtest.h>

#include "ModelFixture.h"
#include "model/ExportOrder.h"

namespace lootforge::test {
namespace {

using S = std::vector<std::string>;

S namesOf(const std::vector<Table*>& tables) {
    S out;
    for (Table* t : tables) out.push_back(t->Name);
    return out;
}

class ExportOrderTest : public ::testing::Test, public ModelFixture {
protected:
    // The ordered export list, and the tables left unplaced.
    std::pair<S, S> order() {
        std::vector<Table*> list = collectExportList(doc);
        std::vector<Table*> left = orderForExport(doc, list);
        return {namesOf(list), namesOf(left)};
    }
};

TEST_F(ExportOrderTest, CollectsReachableTablesOnceWhereFirstMet) {
    Table& g1 = table("g1", TableType::Treasure, true);
    Table& mid = table("mid");
    table("leaf");
    table("unreached");
    Table& g2 = table("g2", TableType::Encounter, true);
    table("enc_leaf", TableType::Encounter);
    ref(g1, "mid");
    ref(mid, "leaf");
    ref(g1, "leaf");
    ref(g1, "mid");
    ref(g1, "dangling");
    ref(g2, "enc_leaf");
    EXPECT_EQ(namesOf(collectExportList(doc)), (S{"g1", "mid", "leaf", "g2", "enc_leaf"}));
}

TEST_F(ExportOrderTest, EveryTableFollowsTheTablesItCalls) {
    Table& a = table("a", TableType::Treasure, true);
    Table& b = table("b");
    table("c");
    ref(a, "b");
    ref(b, "c");
    EXPECT_EQ(order(), (std::pair<S, S>{{"c", "b", "a"}, {}}));
}

TEST_F(ExportOrderTest, IndependentTablesKeepTheirOrder) {
    table("first", TableType::Treasure, true);
    table("second", TableType::Treasure, true);
    table("third", TableType::Encounter, true);
    EXPECT_EQ(order(), (std::pair<S, S>{{"first", "second", "third"}, {}}));
}

TEST_F(ExportOrderTest, CirclesAndTheirDependentsAreReported) {
    Table& a = table("a", TableType::Treasure, true);
    Table& b = table("b");
    Table& self = table("self", TableType::Treasure, true);
    Table& user = table("user", TableType::Treasure, true);
    table("free", TableType::Treasure, true);
    ref(a, "b");
    ref(b, "a");
    ref(self, "self");
    ref(user, "self");
    auto [list, left] = order();
    EXPECT_EQ(list, (S{"free", "a", "b", "self", "user"}));
    EXPECT_EQ(left, (S{"a", "b", "self", "user"}));
}

// A reference that only names a table of another type does not hold that
// table back, nor is it released when that table is placed.
TEST_F(ExportOrderTest, OnlyResolvedReferencesCount) {
    Table& t = table("t", TableType::Treasure, true);
    table("foo", TableType::Encounter, true);
    Table& sub = table("sub");
    ref(t, "foo");  // dangles: "foo" is an encounter table
    ref(t, "sub");
    ref(sub, "deep");
    table("deep");
    auto [list, left] = order();
    EXPECT_EQ(list, (S{"deep", "foo", "sub", "t"}));  // by name alone, t would come before sub
    EXPECT_TRUE(left.empty());
}

}  // namespace
}  // namespace lootforge::test
