// The export list and its order: every table after the tables it calls.

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <unordered_map>
#include <unordered_set>

#include "ModelFixture.h"
#include "model/ExportOrder.h"

namespace lootforge::test {
namespace {

using S = std::vector<std::string>;

S namesOf(const std::vector<const Table*>& tables) {
    S out;
    for (const Table* t : tables) out.push_back(t->Name);
    return out;
}

class ExportOrderTest : public ::testing::Test, public ModelFixture {
protected:
    // The ordered export list, and the tables left unplaced.
    std::pair<S, S> order() {
        std::vector<const Table*> list = collectExportList(doc);
        std::vector<const Table*> left = orderForExport(doc, list);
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

// The export order as it was first computed, kept to compare with: rounds
// of a stable sort of the tables still waiting by the number of their
// references still waiting, each round placing the tables with none.
std::vector<const Table*> referenceOrder(const TableDocument& doc, std::vector<const Table*>& list) {
    std::unordered_map<const Table*, int> waiting;
    std::unordered_map<const Table*, std::vector<const Table*>> referrers;
    for (const Table* t : list) {
        waiting[t] = 0;
        for (const auto& e : t->entries) {
            if (const Table* target = referencedTable(doc, *e)) {
                ++waiting[t];
                referrers[target].push_back(t);
            }
        }
    }
    std::unordered_set<const Table*> placed;
    std::size_t start = 0;
    while (start < list.size()) {
        auto rest = list.begin() + static_cast<std::ptrdiff_t>(start);
        std::stable_sort(rest, list.end(), [&](const Table* a, const Table* b) { return waiting[a] < waiting[b]; });
        std::size_t ready = 0;
        while (start + ready < list.size() && waiting[list[start + ready]] == 0) ++ready;
        if (ready == 0) return {rest, list.end()};
        for (std::size_t i = start; i < start + ready; ++i) placed.insert(list[i]);
        for (std::size_t i = start; i < start + ready; ++i)
            for (const Table* k : referrers[list[i]])
                if (!placed.count(k)) --waiting[k];
        start += ready;
    }
    return {};
}

struct VariedDocument {
    unsigned seed;
    int tables;
    int maxReferences;   // per table, to random tables; the same one may come twice
    int backPercent;     // references to an earlier table or itself: circles
    int danglingPercent; // references to no table, or to a table of another type
    int twinPercent;     // tables that share the name of an earlier one, of another type
};

class ExportOrderVariedTest : public ::testing::TestWithParam<VariedDocument>, public DocumentBuilder {};

// The order does not depend on how it is computed: for documents of every
// shape, and for lists that are the export list, the whole document or only
// a part of it, it is the order as first computed, table for table.
TEST_P(ExportOrderVariedTest, SameOrderAsFirstComputed) {
    const VariedDocument& d = GetParam();
    std::mt19937 random(d.seed);
    auto below = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    std::vector<Table*> made;
    for (int i = 0; i < d.tables; ++i) {
        const bool twin = i > 0 && below(100) < d.twinPercent;
        const std::string name = twin ? made[static_cast<std::size_t>(below(i))]->Name : "t" + std::to_string(i);
        const auto type = static_cast<TableType>(twin ? 1 + below(2) : (below(10) == 0 ? 1 : 0));
        made.push_back(&table(name, type, i == 0 || below(5) == 0));
    }
    for (int i = 0; i < d.tables; ++i) {
        Table& from = *made[static_cast<std::size_t>(i)];
        const int references = below(d.maxReferences + 1);
        for (int r = 0; r < references; ++r) {
            const int roll = below(100);
            std::string target;
            if (roll < d.danglingPercent)
                target = below(2) ? "nowhere" : made[static_cast<std::size_t>(below(d.tables))]->Name;
            else if (roll < d.danglingPercent + d.backPercent || i + 1 == d.tables)
                target = made[static_cast<std::size_t>(below(i + 1))]->Name;
            else
                target = made[static_cast<std::size_t>(i + 1 + below(std::min(30, d.tables - i - 1)))]->Name;
            if (below(3) == 0) add<ItemEntry>(from, "nw_it_gem001");
            ref(from, target);
        }
    }
    for (auto& t : doc.tables()) t->mark = 77;

    std::vector<const Table*> whole, part;
    for (const auto& t : doc.tables()) whole.push_back(t.get());
    for (std::size_t i = 0; i < whole.size(); i += 2) part.push_back(whole[i]);
    for (const auto& list : {collectExportList(doc), whole, part}) {
        std::vector<const Table*> expected = list, actual = list;
        const std::vector<const Table*> expectedLeft = referenceOrder(doc, expected);
        const std::vector<const Table*> actualLeft = orderForExport(doc, actual);
        EXPECT_EQ(actual, expected);
        EXPECT_EQ(actualLeft, expectedLeft);
    }
    for (auto& t : doc.tables()) ASSERT_EQ(t->mark, 77) << "the order writes into the tables";
}

INSTANTIATE_TEST_SUITE_P(Documents, ExportOrderVariedTest,
                         ::testing::Values(VariedDocument{1, 40, 3, 0, 0, 0},      // calls only forward
                                           VariedDocument{2, 400, 5, 0, 5, 0},     // wide and deep
                                           VariedDocument{3, 300, 3, 3, 5, 5},     // a few circles
                                           VariedDocument{4, 200, 6, 30, 10, 10},  // circles everywhere
                                           VariedDocument{5, 500, 1, 0, 0, 0},     // mostly chains
                                           VariedDocument{6, 120, 10, 1, 20, 20},  // many references each
                                           VariedDocument{7, 1, 2, 50, 0, 0}),     // one table
                         [](const ::testing::TestParamInfo<VariedDocument>& info) {
                             return "seed" + std::to_string(info.param.seed);
                         });

}  // namespace
}  // namespace lootforge::test
