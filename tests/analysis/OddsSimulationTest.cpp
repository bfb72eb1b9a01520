// The exact odds against a seeded simulation of the generated code's rules,
// run on small random documents and characters.

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <random>
#include <set>

#include "DocumentBuilder.h"
#include "analysis/DropOdds.h"
#include "model/Entries.h"

namespace lootforge {
namespace {

// One run of the code, drawing as the script draws.
class Simulator {
public:
    // Only references are kept, so all three arguments must outlive the simulator. Its draws
    // advance the caller's generator.
    Simulator(const TableDocument& doc, const Character& ch, std::mt19937& rng) : doc_(doc), ch_(ch), rng_(rng) {}

    std::map<std::string, long long> items;
    long long gold = 0;
    // A set, so a table run several times in one run counts once, as the chance of being reached
    // requires.
    std::set<std::string> reached;

    // m is added to the hit dice when picking by level range, and s decides the pick by specific.
    // Both pass down through act, which calls run again for a reference, so the document must have
    // no circles.
    void run(const Table& t, int m, int s) {
        reached.insert(t.Name);
        const auto& es = t.entries;
        switch (t.Command) {
        case DecisionMode::PickOneOf: {
            long long sum = 0;
            for (const auto& e : es) sum += e->DecisionKey;
            // With a sum of one nothing is drawn: the first entry with a positive chance acts.
            if (sum == 1) {
                for (const auto& e : es)
                    if (e->DecisionKey > 0) return act(*e, m, s);
                return;
            }
            if (sum <= 0) return;
            // Chances 2, 0 and 3 sum to 5: a draw of 0 or 1 takes the first entry, 2 to 4 the
            // third.
            const long long draw = random(sum);
            long long total = 0;
            for (const auto& e : es) {
                if (e->DecisionKey <= 0) continue;
                total += e->DecisionKey;
                if (draw < total) return act(*e, m, s);
            }
            return;
        }
        case DecisionMode::PickMultipleFrom:
            // Entries are judged independently. A chance of 30 acts on draws 0 to 29; 100 or more
            // acts without a draw, and 0 or less not at all.
            for (const auto& e : es)
                if (e->DecisionKey >= 100 || (e->DecisionKey > 0 && random(100) < e->DecisionKey)) act(*e, m, s);
            return;
        case DecisionMode::PickByRacialType: {
            // Without a creature the race is -1, which equals no key that grouped tests, so just
            // an entry with key 0 can act.
            const int race = ch_.creature ? ch_.race : -1;
            return grouped(es, 24, [&](int v) { return v == race; }, m, s);
        }
        case DecisionMode::PickByLevelRange: {
            // Without a creature the modifier alone counts. Seven hit dice and a modifier of 4
            // make 11, which is range 4.
            const int hd = (ch_.creature ? ch_.hitDice : 0) + m;
            const int range = hd <= 5 ? 1 : hd <= 8 ? 2 : hd <= 10 ? 3 : hd <= 13 ? 4 : hd <= 16 ? 5 : 6;
            for (const auto& e : es)
                if (e->DecisionKey == range) return act(*e, m, s);
            return;
        }
        case DecisionMode::PickByRandomClass: {
            // Drawn once, before the chain, so that all conditions are held against the same
            // class.
            const int cls = randomClass();
            return grouped(es, 27, [&](int v) { return v == cls; }, m, s);
        }
        case DecisionMode::PickBySpecific:
            // Zero looks for key 0 and any other value for key 1; the first such entry acts, and
            // other keys never match.
            for (const auto& e : es)
                if (e->DecisionKey == (s == 0 ? 0 : 1)) return act(*e, m, s);
            return;
        case DecisionMode::PickByWeaponFocus:
            return grouped(es, 38, [&](int v) { return has(ch_.weaponFocus, v); }, m, s);
        case DecisionMode::PickByArmorProficiency:
            return grouped(es, 3, [&](int v) { return has(ch_.armorProficiency, v); }, m, s);
        case DecisionMode::PickByClass:
            // A character may hold several classes; the order of the entries, not of the classes,
            // decides which one counts.
            return grouped(es, 27, [&](int v) {
                if (!ch_.creature) return false;
                for (const auto& c : ch_.classes)
                    if (c.classIndex == v && c.level > 0) return true;
                return false;
            }, m, s);
        default: return;
        }
    }

private:
    // Gives 0 to n - 1, so n must be at least 1.
    long long random(long long n) { return std::uniform_int_distribution<long long>(0, n - 1)(rng_); }

    bool has(const std::vector<int>& list, int v) const {
        return ch_.creature && std::find(list.begin(), list.end(), v) != list.end();
    }

    // Picks a class in proportion to its levels. With levels 3, 2 and 1 and six hit dice, draws 0
    // to 2 give the first class, 3 and 4 the second, and 5 the third. Hit dice beyond the levels
    // also fall to the third class, or to -1 if there is none. A missing class adds no levels, so
    // the comparison cannot succeed at its index and classes is not read past its end.
    int randomClass() {
        const int hd = ch_.creature ? ch_.hitDice : 0;
        if (hd < 1) return -1;
        const long long draw = random(hd);
        long long levels = 0;
        for (std::size_t i = 0; i < 2; ++i) {
            levels += i < ch_.classes.size() ? ch_.classes[i].level : 0;
            if (draw < levels) return ch_.classes[i].classIndex;
        }
        return ch_.classes.size() > 2 ? ch_.classes[2].classIndex : -1;
    }

    template <class Test>
    void grouped(const std::vector<std::unique_ptr<TableEntry>>& es, int highest, Test holds, int m, int s) {
        // As the written if / else if chain runs: conditions in order, the
        // branch of the group whose condition holds first.
        const TableEntry* head = nullptr;
        for (const auto& e : es) {
            // Keys out of range are skipped before grouping, so such an entry does not split the
            // group around it.
            if (e->DecisionKey < 0 || e->DecisionKey > highest) continue;
            // Comparison is with the current head, so the same action after a different one starts
            // a new group.
            if (head == nullptr || !head->isSameAction(*e)) head = e.get();
            // Key 0 holds for everyone and ends the chain. The head acts even when a later entry
            // of its group matched.
            if (e->DecisionKey == 0 || holds(e->DecisionKey)) return act(*head, m, s);
        }
    }

    // An entry that is no item, gold or reference does nothing, which is how a NoneEntry behaves.
    void act(const TableEntry& e, int m, int s) {
        if (const auto* item = dynamic_cast<const ItemEntry*>(&e)) {
            if (item->Name.empty()) return;
            // Count 2 with Range 3 gives 2 to 4. A Range below 2 draws nothing and gives Count,
            // but at least 1.
            long long stack = item->Range >= 2 ? item->Count + random(item->Range) : item->Count > 1 ? item->Count : 1;
            items[item->Name] += stack;
        } else if (const auto* g = dynamic_cast<const GoldEntry*>(&e)) {
            long long total = 0;
            for (int i = 0; i < g->Count; ++i) total += random(g->Die) + 1;
            // The product is taken in single precision, cut to a whole number and raised to at
            // least one: a total of 1 times 0.75 becomes 0 and pays 1.
            const auto amount = static_cast<long long>(static_cast<float>(total) * g->Multiplier);
            gold += amount < 1 ? 1 : amount;
        } else if (const auto* ref = dynamic_cast<const TableRefEntry*>(&e)) {
            const Table* target = ref->resolveTarget(doc_);
            if (target == nullptr) return;
            // Count 0 with Range 3 gives 0 to 2 runs, so the target may not run at all; with Range
            // 0 or 1 it runs once.
            const long long n = ref->Range >= 2 ? ref->Count + random(ref->Range) : ref->Count > 1 ? ref->Count : 1;
            for (long long i = 0; i < n; ++i)
                run(*target, ref->Modifier >= 0 ? m + ref->Modifier : m, ref->Specific >= 0 ? ref->Specific : s);
        }
    }

    const TableDocument& doc_;
    const Character& ch_;
    std::mt19937& rng_;
};

// buildRandomDocument indexes this with a draw from 0 to 8, so that bound must follow the number
// of modes.
const DecisionMode kModes[] = {DecisionMode::PickOneOf, DecisionMode::PickMultipleFrom, DecisionMode::PickByRacialType,
                               DecisionMode::PickByLevelRange, DecisionMode::PickByRandomClass,
                               DecisionMode::PickBySpecific, DecisionMode::PickByWeaponFocus,
                               DecisionMode::PickByArmorProficiency, DecisionMode::PickByClass};

int pick(std::mt19937& rng, int lowest, int highest) {
    return std::uniform_int_distribution<int>(lowest, highest)(rng);
}

// A chance that means something in the mode, or now and then one that does not.
int chanceFor(DecisionMode mode, std::mt19937& rng) {
    // Some bounds reach past the useful keys on purpose: level ranges 0 and 7, specific 2 and
    // armor 4 match nothing. The default case mostly stays within 0 to 3, where the random
    // characters' races, classes and feats lie, so that matches are common.
    switch (mode) {
    case DecisionMode::PickOneOf: return pick(rng, 0, 6);
    case DecisionMode::PickMultipleFrom: return pick(rng, 0, 3) == 0 ? 100 : pick(rng, 0, 99);
    case DecisionMode::PickByLevelRange: return pick(rng, 0, 7);
    case DecisionMode::PickBySpecific: return pick(rng, 0, 2);
    case DecisionMode::PickByArmorProficiency: return pick(rng, 0, 4);
    default: return pick(rng, 0, 3) == 0 ? pick(rng, 0, 40) : pick(rng, 0, 3);
    }
}

void buildRandomDocument(test::DocumentBuilder& b, std::mt19937& rng) {
    const int tables = 4;
    for (int t = 0; t < tables; ++t) {
        Table& table = b.table("t" + std::to_string(t), TableType::Treasure, t == 0);
        table.Command = kModes[pick(rng, 0, 8)];
        const int entries = pick(rng, 1, 5);
        for (int i = 0; i < entries; ++i) {
            const int chance = chanceFor(table.Command, rng);
            // Kinds 0 and 1 are items, 2 gold, 3 nothing, and 4 and 5 references. In the last
            // table a reference has no target further down and is left out, so that table may end
            // up empty.
            const int kind = pick(rng, 0, 5);
            if (kind <= 1) {
                // Just four names, so the same item often turns up in several entries and tables
                // and its odds have to be combined.
                auto& item = b.add<ItemEntry>(table, "item" + std::to_string(pick(rng, 0, 3)), chance);
                item.Count = pick(rng, 1, 3);
                item.Range = pick(rng, 0, 3);
            } else if (kind == 2) {
                auto& g = b.add<GoldEntry>(table, "Gold", chance);
                g.Count = pick(rng, 1, 3);
                g.Die = pick(rng, 2, 7);
                g.Multiplier = pick(rng, 0, 1) ? 1.0f : 0.75f;
            } else if (kind == 3) {
                b.add<NoneEntry>(table, "", chance);
            } else if (t + 1 < tables) {
                // Only tables further down: no circles.
                auto& ref = b.ref(table, "t" + std::to_string(pick(rng, t + 1, tables - 1)), chance);
                ref.Count = pick(rng, 0, 2);
                ref.Range = pick(rng, 0, 3);
                ref.Modifier = pick(rng, -1, 6);
                ref.Specific = pick(rng, -1, 1);
            }
        }
    }
}

Character randomCharacter(std::mt19937& rng) {
    Character ch;
    // The race, classes and feats are filled in even without a creature, so the odds must ignore
    // them then.
    ch.creature = pick(rng, 0, 5) != 0;
    ch.race = pick(rng, 0, 3);
    const int classCount = pick(rng, 0, 3);
    for (int i = 0; i < classCount; ++i) ch.classes.push_back({pick(rng, 1, 3), pick(rng, 1, 6)});
    ch.hitDice = 0;
    for (const auto& c : ch.classes) ch.hitDice += c.level;
    // Sometimes there are more hit dice than class levels, which reaches the fallback in
    // randomClass.
    if (pick(rng, 0, 3) == 0) ch.hitDice += pick(rng, 0, 4);
    if (pick(rng, 0, 1)) ch.weaponFocus.push_back(pick(rng, 1, 3));
    if (pick(rng, 0, 1)) ch.armorProficiency.push_back(pick(rng, 1, 3));
    ch.specific = pick(rng, 0, 1);
    ch.modifier = pick(rng, 0, 5);
    return ch;
}

// Within six standard errors of the simulated estimate (plus a little for
// values the simulation never varies).
void expectAgrees(double exact, double sum, double sumSquares, int runs, const std::string& what) {
    const double n = runs;
    const double mean = sum / n;
    // Rounding can make the difference slightly negative when all runs agree, and its square root
    // would then be NaN.
    const double variance = std::max(0.0, sumSquares / n - mean * mean);
    // For a chance of 0.5 over 6000 runs the standard error is about 0.0065, so the tolerance is
    // about 0.041.
    const double tolerance = 6.0 * std::sqrt(variance / n) + 2e-3;
    EXPECT_NEAR(exact, mean, tolerance) << what;
}

// One seeded generator feeds the documents, the characters and the runs in turn, so an added draw
// anywhere changes everything after it.
TEST(OddsSimulationTest, ExactOddsAgreeWithSimulatedRuns) {
    std::mt19937 rng(20261215);
    const int documents = 25;
    const int runs = 6000;
    for (int d = 0; d < documents; ++d) {
        test::DocumentBuilder b;
        buildRandomDocument(b, rng);
        const Character ch = randomCharacter(rng);
        const Table& top = *b.doc.findTable("t0", TableType::Treasure);
        const DropOdds odds = computeDropOdds(b.doc, top, ch);
        ASSERT_TRUE(odds.cycle.empty());

        std::map<std::string, std::array<double, 4>> itemSums;  // count, count², any, any²
        std::map<std::string, double> tableHits;
        double goldSum = 0, goldSquares = 0, goldAny = 0;
        long long goldLow = -1, goldHigh = 0;
        for (int r = 0; r < runs; ++r) {
            // A new simulator for each run, since its totals start at zero and describe that run
            // alone.
            Simulator sim(b.doc, ch, rng);
            sim.run(top, ch.modifier, ch.specific);
            for (const auto& [name, count] : sim.items) {
                auto& s = itemSums[name];
                s[0] += count;
                s[1] += static_cast<double>(count) * count;
                s[2] += 1;
            }
            for (const auto& name : sim.reached) tableHits[name] += 1;
            goldSum += sim.gold;
            goldSquares += static_cast<double>(sim.gold) * sim.gold;
            goldAny += sim.gold > 0;
            // -1 marks that no run has been recorded yet; a run's gold is never negative.
            goldLow = goldLow < 0 ? sim.gold : std::min(goldLow, sim.gold);
            goldHigh = std::max(goldHigh, sim.gold);
        }
        const std::string where = "document " + std::to_string(d);
        for (const auto& o : odds.items) {
            // An item the runs never produced gets zero sums here, so its computed odds are
            // compared with zero.
            const auto& s = itemSums[o.blueprint];
            expectAgrees(o.mean, s[0], s[1], runs, where + " mean of " + o.blueprint);
            // The indicator is 0 or 1 in each run and equals its own square, so one sum serves as
            // both arguments.
            expectAgrees(o.pAny, s[2], s[2], runs, where + " p_any of " + o.blueprint);
        }
        // The other direction: an item that dropped in a run must be listed in the computed odds.
        for (const auto& [name, s] : itemSums) {
            bool listed = false;
            for (const auto& o : odds.items) listed = listed || o.blueprint == name;
            EXPECT_TRUE(listed) << where << ": simulated " << name << " has no odds";
        }
        expectAgrees(odds.gold.mean, goldSum, goldSquares, runs, where + " gold mean");
        expectAgrees(odds.gold.pAny, goldAny, goldAny, runs, where + " gold p_any");
        // The simulated extremes lie within the computed ones.
        EXPECT_LE(odds.gold.min, goldLow) << where;
        // Just bounds, not equality, because 6000 runs may miss the rarest totals.
        EXPECT_GE(odds.gold.max, goldHigh) << where;
        for (const auto& t : odds.tables)
            expectAgrees(t.pReached, tableHits[t.name], tableHits[t.name], runs, where + " reach of " + t.name);
    }
}

}  // namespace
}  // namespace lootforge
