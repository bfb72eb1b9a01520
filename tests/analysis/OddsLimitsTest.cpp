// Drop odds of documents that are legal but extreme: references nested
// thousands deep, repeats over huge ranges, modifiers that double at every
// level, and gold beyond every integer type.

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>

#include "DocumentBuilder.h"
#include "analysis/DropOdds.h"
#include "analysis/GoldRoll.h"
#include "analysis/OddsOutcome.h"
#include "analysis/OddsSnapshot.h"
#include "model/Entries.h"

namespace lootforge {
namespace {

class OddsLimitsTest : public ::testing::Test {
protected:
    // C0 -> C1 -> ... -> C(depth - 1), each a Pick One Of holding one
    // reference to the next; the last holds an item.
    void chain(int depth) {
        for (int i = 0; i < depth; ++i) b.table("C" + std::to_string(i), TableType::Treasure, i == 0);
        for (int i = 0; i + 1 < depth; ++i) b.ref(*b.doc.tables()[static_cast<std::size_t>(i)], "C" + std::to_string(i + 1), 1);
        b.add<ItemEntry>(*b.doc.tables().back(), "bottom", 1);
    }
    const Table& at(std::size_t i) { return *b.doc.tables()[i]; }

    test::DocumentBuilder b;
    Character ch;
};

TEST_F(OddsLimitsTest, ChainsDeeperThanAnyCallStackAreComputed) {
    constexpr int kDepth = 10000;
    chain(kDepth);
    const DropOdds o = computeDropOdds(b.doc, at(0), ch);
    ASSERT_TRUE(o.cycle.empty());
    ASSERT_EQ(o.items.size(), 1u);
    EXPECT_EQ(o.items[0].blueprint, "bottom");
    EXPECT_DOUBLE_EQ(o.items[0].pAny, 1.0);
    ASSERT_EQ(o.tables.size(), static_cast<std::size_t>(kDepth));
    EXPECT_EQ(o.tables[0].name, "C0");
    for (const TableReach& t : o.tables) EXPECT_DOUBLE_EQ(t.pReached, 1.0) << t.name;

    // Closing the chain into a circle: the whole circle, found without recursion.
    b.ref(*b.doc.tables().back(), "C0", 1);
    const std::vector<std::string> cycle = findReferenceCycle(b.doc, at(0));
    ASSERT_EQ(cycle.size(), static_cast<std::size_t>(kDepth + 1));
    EXPECT_EQ(cycle.front(), "C0");
    EXPECT_EQ(cycle[kDepth - 1], "C" + std::to_string(kDepth - 1));
    EXPECT_EQ(cycle.back(), "C0");
}

// The chance of at least one in first + Random (range) tries, against the
// plain sum in long double, for chances small enough to cancel in the
// geometric series and ranges from one to tens of thousands.
TEST_F(OddsLimitsTest, RepeatsOfRareChancesMatchThePlainSumWhateverTheRange) {
    struct Case {
        double p;
        long long first, range;
    };
    const Case cases[] = {{1e-3, 1, 9999},  {1e-4, 1, 9999}, {1e-4, 0, 2},    {1e-9, 1, 9999},
                          {1e-15, 1, 9999}, {1e-4, -5, 20},  {5e-4, 100, 1},  {1e-6, 30000, 70000},
                          {0.0009, 3, 4},   {1e-12, 1, 1},   {2e-4, 0, 9999}, {0.01, 1, 9999}};
    for (const Case& c : cases) {
        long double sum = 0;
        for (long long k = c.first; k < c.first + c.range; ++k)
            if (k > 0) sum += -std::expm1(static_cast<long double>(k) * std::log1p(-static_cast<long double>(c.p)));
        const double expected = static_cast<double>(sum / c.range);
        EXPECT_NEAR(anyOfUniformRepeats(c.p, c.first, c.range), expected, 1e-12 * expected)
            << "p " << c.p << " first " << c.first << " range " << c.range;
    }
}

TEST_F(OddsLimitsTest, RareItemsUnderALargeRange) {
    Table& top = b.table("Top", TableType::Treasure, true);
    Table& leaf = b.table("Leaf");
    top.Command = DecisionMode::PickMultipleFrom;
    for (int i = 0; i < 20; ++i) {
        auto& r = b.ref(top, "Leaf", 100);
        r.Count = 1;
        r.Range = 9999;
    }
    for (int i = 0; i < 10000; ++i) b.add<ItemEntry>(leaf, "gem" + std::to_string(i), 1);
    const DropOdds o = computeDropOdds(b.doc, top, ch);
    ASSERT_EQ(o.items.size(), 10000u);
    // Each reference runs Leaf 1 + Random (9999) times, 5,000 on average.
    const double once = anyOfUniformRepeats(1e-4, 1, 9999);
    EXPECT_NEAR(o.items[0].pAny, 1.0 - std::pow(1.0 - once, 20), 1e-12);
    EXPECT_NEAR(o.items[0].mean, 20 * 5000.0 * 1e-4, 1e-9);
}

// Level i holds two references to level i + 1, with Modifier 0 and 2^i,
// picked one of two: the modifier at the bottom is uniform over 0 .. 2^20 - 1,
// and the bottom picks by level range.
TEST_F(OddsLimitsTest, ModifiersThatDoubleAtEveryLevelGiveExactRanges) {
    constexpr int kLevels = 20;
    for (int i = 0; i <= kLevels; ++i) b.table("L" + std::to_string(i), TableType::Treasure, i == 0);
    for (int i = 0; i < kLevels; ++i) {
        Table& t = *b.doc.tables()[static_cast<std::size_t>(i)];
        b.ref(t, "L" + std::to_string(i + 1), 1).Modifier = 0;
        b.ref(t, "L" + std::to_string(i + 1), 1).Modifier = 1 << i;
    }
    Table& bottom = *b.doc.tables().back();
    bottom.Command = DecisionMode::PickByLevelRange;
    for (int r = 1; r <= 6; ++r) b.add<ItemEntry>(bottom, "range" + std::to_string(r), r);
    const DropOdds o = computeDropOdds(b.doc, at(0), ch);
    ASSERT_EQ(o.items.size(), 6u);
    const double all = 1 << kLevels;
    // Level ranges of 0 .. 5, 6 .. 8, 9 .. 10, 11 .. 13, 14 .. 16 and 17 on.
    const double ways[6] = {6, 3, 2, 3, 3, all - 17};
    for (int r = 0; r < 6; ++r) EXPECT_NEAR(o.items[static_cast<std::size_t>(r)].pAny, ways[r] / all, 1e-12) << r;
    ASSERT_EQ(o.tables.size(), static_cast<std::size_t>(kLevels + 1));
}

TEST_F(OddsLimitsTest, GoldBeyondEveryIntegerTypeKeepsItsOrder) {
    for (const int count : {9999, 2147483647}) {
        test::DocumentBuilder doc;
        for (int i = 0; i < 4; ++i) doc.table("G" + std::to_string(i), TableType::Treasure, i == 0);
        for (int i = 0; i < 3; ++i) doc.ref(*doc.doc.tables()[static_cast<std::size_t>(i)], "G" + std::to_string(i + 1), 1).Count = count;
        auto& g = doc.add<GoldEntry>(*doc.doc.tables()[3], "Gold", 1);
        g.Count = 9999;
        g.Die = 9999;
        const DropOdds o = computeDropOdds(doc.doc, *doc.doc.tables()[0], ch);
        const double runs = std::pow(static_cast<double>(count), 3);
        EXPECT_DOUBLE_EQ(o.gold.min, 9999.0 * runs) << count;
        // The highest total, 99,980,001, as the script's single-precision float.
        EXPECT_DOUBLE_EQ(o.gold.max, 99980000.0 * runs) << count;
        EXPECT_LE(o.gold.min, o.gold.mean) << count;
        EXPECT_GE(o.gold.max, o.gold.mean) << count;
    }
}

TEST_F(OddsLimitsTest, GoldRollsFollowTheGameForOddCountsAndMultipliers) {
    // The game's dice functions roll one die for a count below one; other
    // die sizes are rolled die by die, nothing, and give the one piece.
    for (const int count : {0, -3}) {
        const GoldRoll d6 = rollGold(count, 6, 1.0f);
        EXPECT_DOUBLE_EQ(d6.mean, 3.5) << count;
        EXPECT_EQ(d6.min, 1) << count;
        EXPECT_EQ(d6.max, 6) << count;
        const GoldRoll d7 = rollGold(count, 7, 1.0f);
        EXPECT_DOUBLE_EQ(d7.mean, 1.0) << count;
        EXPECT_EQ(d7.max, 1) << count;
    }
    // A product beyond every integer stays as large as the mean says.
    const GoldRoll huge = rollGold(9999, 9999, 1e30f);
    EXPECT_LE(huge.min, huge.mean);
    EXPECT_GE(huge.max, huge.mean);
    EXPECT_GT(huge.min, 1e30);
    const GoldRoll infinite = rollGold(2, 6, INFINITY);
    EXPECT_TRUE(std::isinf(infinite.mean));
    EXPECT_TRUE(std::isinf(infinite.max));
}

TEST_F(OddsLimitsTest, ASnapshotOutlivesItsDocumentAndACancelledRunAnswersNothing) {
    chain(50);
    auto snapshot = std::make_unique<OddsSnapshot>(b.doc);
    b.doc.newDocument(false);
    const DropOdds o = computeDropOdds(*snapshot, 0, ch);
    EXPECT_EQ(o.tables.size(), 50u);
    EXPECT_EQ(o.items.size(), 1u);
    std::atomic<bool> cancel{true};
    const DropOdds none = computeDropOdds(*snapshot, 0, ch, &cancel);
    EXPECT_TRUE(none.items.empty());
    EXPECT_TRUE(none.tables.empty());
}

}  // namespace
}  // namespace lootforge
