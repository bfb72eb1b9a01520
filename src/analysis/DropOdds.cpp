#include "analysis/DropOdds.h"

#include <algorithm>
#include <cstdint>
#include <unordered_map>

#include "analysis/GoldRoll.h"
#include "analysis/OddsOutcome.h"
#include "analysis/OddsSnapshot.h"
#include "model/Entries.h"
#include "model/Table.h"
#include "model/TableDocument.h"

namespace lootforge {

namespace {

// GetLevelRange of the support code.
int levelRange(long long hitDice) {
    if (hitDice <= 5) return 1;
    if (hitDice <= 8) return 2;
    if (hitDice <= 10) return 3;
    if (hitDice <= 13) return 4;
    if (hitDice <= 16) return 5;
    return 6;
}

// Which run of a table's body: the table, g_nS, and g_nM as far as it
// matters (see Evaluator::keyFor).
struct RunKey {
    std::uint32_t table = 0;
    int specific = 0;
    long long modifier = 0;
    bool operator==(const RunKey&) const = default;
};

struct RunKeyHash {
    std::size_t operator()(const RunKey& k) const {
        const auto mixed = (static_cast<std::uint64_t>(k.table) << 1 | static_cast<std::uint64_t>(k.specific)) ^
                           (static_cast<std::uint64_t>(k.modifier) * 0x9e3779b97f4a7c15ull);
        return std::hash<std::uint64_t>{}(mixed);
    }
};

// Runs every table body the call reaches once per distinct key, children
// before parents, in two passes over an explicit stack: the first finds the
// runs and who needs whom, the second computes them in that order and lets
// go of a run's outcome as soon as the last run that needs it is done.
class Evaluator {
public:
    Evaluator(const OddsSnapshot& snap, const Character& ch, const std::atomic<bool>* cancel)
        : snap_(snap), ch_(ch), cancel_(cancel), hitDice_(ch.creature ? ch.hitDice : 0) {}

    // False when cancelled.
    bool run(std::uint32_t table, long long modifier, int specific) {
        const std::uint32_t root = nodeFor(keyFor(table, modifier, specific));
        std::vector<std::uint32_t> order;
        if (!discover(root, order)) return false;
        for (std::uint32_t n : order) {
            if (cancelled()) return false;
            Node& node = nodes_[n];
            node.out = body(node.key);
            node.out.markReached(node.key.table);
            for (std::uint32_t c : node.children)
                if (--nodes_[c].consumers == 0 && c != root) nodes_[c].out = OddsOutcome{};
        }
        result = std::move(nodes_[root].out);
        return true;
    }

    OddsOutcome result;
    bool goldExact = true;

private:
    using Entries = std::vector<OddsEntry>;

    struct Node {
        RunKey key;
        std::vector<std::uint32_t> children;
        std::uint32_t consumers = 0;
        int state = 0;  // 0 not seen, 1 children being found, 2 ordered
        OddsOutcome out;
    };

    bool cancelled() const { return cancel_ != nullptr && cancel_->load(std::memory_order_relaxed); }

    // g_nM only ever grows on the way down (a reference adds its Modifier
    // or passes g_nM on) and only selects a level range by hit dice plus
    // g_nM, which is the highest range from 17 on: every g_nM from
    // 17 - hit dice on gives the same run.
    RunKey keyFor(std::uint32_t table, long long modifier, int specific) const {
        return {table, specific != 0 ? 1 : 0, std::min<long long>(modifier, 17 - hitDice_)};
    }

    std::uint32_t nodeFor(const RunKey& key) {
        auto [at, added] = index_.emplace(key, static_cast<std::uint32_t>(nodes_.size()));
        if (added) nodes_.push_back({key, {}, 0, 0, {}});
        return at->second;
    }

    // Depth first from `root`: every run's children, and an order with
    // each run after all it needs.
    bool discover(std::uint32_t root, std::vector<std::uint32_t>& order) {
        std::vector<std::uint32_t> stack{root};
        while (!stack.empty()) {
            if (cancelled()) return false;
            const std::uint32_t n = stack.back();
            if (nodes_[n].state == 2) {
                stack.pop_back();
                continue;
            }
            if (nodes_[n].state == 1) {
                nodes_[n].state = 2;
                order.push_back(n);
                stack.pop_back();
                continue;
            }
            nodes_[n].state = 1;
            collecting_ = true;
            collected_.clear();
            body(nodes_[n].key);
            collecting_ = false;
            std::vector<std::uint32_t> children;
            for (const RunKey& k : collected_) children.push_back(nodeFor(k));
            std::sort(children.begin(), children.end());
            children.erase(std::unique(children.begin(), children.end()), children.end());
            for (std::uint32_t c : children) {
                ++nodes_[c].consumers;
                // A run that needs itself is a circle, which the caller rules out first.
                if (nodes_[c].state == 1) return false;
                if (nodes_[c].state == 0) stack.push_back(c);
            }
            nodes_[n].children = std::move(children);
        }
        return true;
    }

    // The outcome of a run this one calls: while collecting, its key is
    // noted and nothing is answered.
    const OddsOutcome& child(std::uint32_t table, long long modifier, int specific) {
        const RunKey key = keyFor(table, modifier, specific);
        if (collecting_) {
            collected_.push_back(key);
            return empty_;
        }
        return nodes_[index_.at(key)].out;
    }

    OddsOutcome body(const RunKey& key) {
        const OddsTable& t = snap_.tables()[key.table];
        const Entries& entries = t.entries;
        const long long m = key.modifier;
        const int s = key.specific;
        switch (t.mode) {
        case DecisionMode::PickOneOf: return pickOneOf(entries, m, s);
        case DecisionMode::PickMultipleFrom: {
            OddsOutcome out;
            for (const auto& e : entries) {
                if (e.key >= 100) {
                    out.append(entry(e, m, s));
                } else if (e.key > 0) {
                    const OddsOutcome acted = entry(e, m, s);
                    out.append(mixOutcomes({{e.key / 100.0, &acted}}));
                }
            }
            return out;
        }
        case DecisionMode::PickByRacialType: {
            // g_n is -1 for an object that is not a creature: only "Any" matches.
            const int race = ch_.creature ? ch_.race : -1;
            return grouped(t, [&](int v) { return v == race; }, m, s);
        }
        case DecisionMode::PickByLevelRange: {
            const int range = levelRange(hitDice_ + m);
            for (const auto& e : entries)
                if (e.key == range) return entry(e, m, s);
            return {};
        }
        case DecisionMode::PickByRandomClass: return randomClass(t, m, s);
        case DecisionMode::PickBySpecific: {
            const int wanted = s == 0 ? 0 : 1;
            for (const auto& e : entries)
                if (e.key == wanted) return entry(e, m, s);
            return {};
        }
        case DecisionMode::PickByWeaponFocus:
            return grouped(t, [&](int v) { return hasFeat(ch_.weaponFocus, v); }, m, s);
        case DecisionMode::PickByArmorProficiency:
            return grouped(t, [&](int v) { return hasFeat(ch_.armorProficiency, v); }, m, s);
        case DecisionMode::PickByClass: return grouped(t, [&](int v) { return levelInClass(v) > 0; }, m, s);
        default: return {};
        }
    }

    bool hasFeat(const std::vector<int>& feats, int v) const {
        return ch_.creature && std::find(feats.begin(), feats.end(), v) != feats.end();
    }

    long long levelInClass(int v) const {
        if (!ch_.creature) return 0;
        long long level = 0;
        for (const ClassLevel& c : ch_.classes)
            if (c.classIndex == v) level += c.level;
        return level;
    }

    // Random (sum) against running totals of the positive weights; the case
    // list and the if-chain pick alike.
    OddsOutcome pickOneOf(const Entries& entries, long long m, int s) {
        if (entries.empty()) return {};
        long long sum = 0;
        for (const auto& e : entries) sum += e.key;
        if (sum == 1) {
            for (const auto& e : entries)
                if (e.key > 0) return entry(e, m, s);
            return {};
        }
        if (sum <= 0) return {};
        std::vector<OddsOutcome> parts;
        std::vector<double> chances;
        parts.reserve(entries.size());
        long long total = 0;
        for (const auto& e : entries) {
            if (e.key <= 0) continue;
            const long long from = std::min(total, sum);
            total += e.key;
            const long long to = std::min(total, sum);
            if (to <= from) continue;  // past the end of the draw
            chances.push_back(static_cast<double>(to - from) / static_cast<double>(sum));
            parts.push_back(entry(e, m, s));
        }
        std::vector<std::pair<double, const OddsOutcome*>> branches;
        for (std::size_t i = 0; i < parts.size(); ++i) branches.emplace_back(chances[i], &parts[i]);
        return mixOutcomes(branches);
    }

    // MyRandomClassToUse: a class in proportion to its levels among the hit
    // dice; position 3 (or no class) takes what positions 1 and 2 leave.
    OddsOutcome randomClass(const OddsTable& t, long long m, int s) {
        const long long hd = hitDice_;
        auto match = [&](int classIndex) { return grouped(t, [&](int v) { return v == classIndex; }, m, s); };
        if (hd < 1) return match(-1);
        auto levelAt = [&](std::size_t i) -> long long { return i < ch_.classes.size() ? ch_.classes[i].level : 0; };
        auto classAt = [&](std::size_t i) { return i < ch_.classes.size() ? ch_.classes[i].classIndex : -1; };
        const long long l1 = std::clamp<long long>(levelAt(0), 0, hd);
        const long long l2 = std::clamp<long long>(levelAt(0) + levelAt(1), l1, hd);
        const double share[3] = {static_cast<double>(l1) / static_cast<double>(hd),
                                 static_cast<double>(l2 - l1) / static_cast<double>(hd),
                                 static_cast<double>(hd - l2) / static_cast<double>(hd)};
        std::vector<OddsOutcome> parts;
        parts.reserve(3);
        std::vector<std::pair<double, const OddsOutcome*>> branches;
        for (std::size_t i = 0; i < 3; ++i) {
            if (share[i] <= 0.0) continue;
            parts.push_back(match(classAt(i)));
        }
        std::size_t k = 0;
        for (std::size_t i = 0; i < 3; ++i)
            if (share[i] > 0.0) branches.emplace_back(share[i], &parts[k++]);
        return mixOutcomes(branches);
    }

    // The grouped modes: the first group with a condition that holds runs
    // its first entry; index 0 ("Any") always holds.
    template <class Test>
    OddsOutcome grouped(const OddsTable& t, Test holds, long long m, int s) {
        for (const OddsGroup& g : t.groups)
            for (int key : g.keys)
                if (key == 0 || holds(key)) return entry(t.entries[g.head], m, s);
        return {};
    }

    OddsOutcome entry(const OddsEntry& e, long long m, int s) {
        OddsOutcome out;
        switch (e.kind) {
        case NodeKind::Gold: {
            if (collecting_) break;
            const GoldRoll roll = rollGold(e.count, e.die, e.multiplier);
            out.gold = {roll.mean, 1.0};
            out.goldMin = roll.min;
            out.goldMax = roll.max;
            if (!roll.exact) goldExact = false;
            break;
        }
        case NodeKind::Item: {
            if (e.name == OddsEntry::kNone || collecting_) break;
            // The stack: Count + Random (Range), Count, or 1 (Count 1 or less
            // passes no size).
            double mean;
            if (e.range >= 2)
                mean = static_cast<double>(e.count) + static_cast<double>(e.range - 1) / 2.0;
            else if (e.count > 1)
                mean = e.count;
            else
                mean = 1.0;
            out.items.push_back({e.name, CountStat{mean, 1.0}});
            break;
        }
        case NodeKind::Encounter:
        case NodeKind::Placeable:
            if (e.name != OddsEntry::kNone && !collecting_) out.spawns.push_back({e.name, CountStat{1.0, 1.0}});
            break;
        case NodeKind::TableRef: {
            if (e.target < 0) break;
            const long long m2 = e.modifier >= 0 ? m + e.modifier : m;
            const int s2 = e.specific >= 0 ? e.specific : s;
            const OddsOutcome& once = child(static_cast<std::uint32_t>(e.target), m2, s2);
            if (collecting_) break;
            if (e.range >= 2) return repeatUniform(once, e.count, e.range);
            if (e.count > 1) return repeatOutcome(once, e.count);
            return once;
        }
        default: break;
        }
        return out;
    }

    const OddsSnapshot& snap_;
    const Character& ch_;
    const std::atomic<bool>* cancel_;
    const long long hitDice_;
    std::vector<Node> nodes_;
    std::unordered_map<RunKey, std::uint32_t, RunKeyHash> index_;
    bool collecting_ = false;
    std::vector<RunKey> collected_;
    const OddsOutcome empty_;
};

std::vector<BlueprintOdds> listOf(const IdList<CountStat>& stats, const OddsSnapshot& snap) {
    std::vector<BlueprintOdds> out;
    out.reserve(stats.size());
    for (const auto& [name, s] : stats) out.push_back({snap.spelling(name), s.pAny, s.mean});
    return out;
}

}  // namespace

// Depth first over the references that the written code makes, on an
// explicit stack: each frame is a table and the next entry to follow.
std::vector<std::string> findReferenceCycle(const OddsSnapshot& snap, std::size_t table) {
    const auto& tables = snap.tables();
    std::vector<char> state(tables.size(), 0);  // 0 not seen, 1 on the path, 2 done
    std::vector<std::pair<std::size_t, std::size_t>> path{{table, 0}};
    state[table] = 1;
    while (!path.empty()) {
        auto& [t, next] = path.back();
        const auto& entries = tables[t].entries;
        if (next == entries.size()) {
            state[t] = 2;
            path.pop_back();
            continue;
        }
        const OddsEntry& e = entries[next++];
        if (!e.live || e.kind != NodeKind::TableRef || e.target < 0) continue;
        const auto target = static_cast<std::size_t>(e.target);
        if (state[target] == 2) continue;
        if (state[target] == 1) {
            std::vector<std::string> cycle;
            auto on = std::find_if(path.begin(), path.end(), [&](const auto& f) { return f.first == target; });
            for (; on != path.end(); ++on) cycle.push_back(tables[on->first].name);
            cycle.push_back(tables[target].name);
            return cycle;
        }
        state[target] = 1;
        path.emplace_back(target, 0);
    }
    return {};
}

std::vector<std::string> findReferenceCycle(const TableDocument& doc, const Table& table) {
    return findReferenceCycle(OddsSnapshot(doc), static_cast<std::size_t>(doc.indexOf(table)));
}

DropOdds computeDropOdds(const OddsSnapshot& snap, std::size_t table, const Character& character,
                         const std::atomic<bool>* cancel) {
    DropOdds out;
    out.table = snap.tables()[table].name;
    out.cycle = findReferenceCycle(snap, table);
    if (!out.cycle.empty()) return out;

    Evaluator evaluator(snap, character, cancel);
    if (!evaluator.run(static_cast<std::uint32_t>(table), character.modifier, character.specific)) return out;
    const OddsOutcome& result = evaluator.result;
    out.items = listOf(result.items, snap);
    out.spawns = listOf(result.spawns, snap);
    out.gold = {result.gold.pAny, result.gold.mean, result.goldMin, result.goldMax, evaluator.goldExact};
    out.tables.push_back({out.table, 1.0});
    std::vector<TableReach> others;
    for (const auto& [t, p] : result.reached)
        if (t != table) others.push_back({snap.tables()[t].name, p});
    std::stable_sort(others.begin(), others.end(),
                     [](const TableReach& a, const TableReach& b) { return a.name < b.name; });
    out.tables.insert(out.tables.end(), others.begin(), others.end());
    return out;
}

DropOdds computeDropOdds(const TableDocument& doc, const Table& table, const Character& character) {
    return computeDropOdds(OddsSnapshot(doc), static_cast<std::size_t>(doc.indexOf(table)), character);
}

void sortByProbability(DropOdds& odds) {
    // The lists arrive sorted by blueprint and by name; a stable sort keeps
    // that order among equal figures.
    auto likeliest = [](const BlueprintOdds& a, const BlueprintOdds& b) {
        return a.pAny != b.pAny ? a.pAny > b.pAny : a.mean > b.mean;
    };
    std::stable_sort(odds.items.begin(), odds.items.end(), likeliest);
    std::stable_sort(odds.spawns.begin(), odds.spawns.end(), likeliest);
    if (odds.tables.size() > 1)
        std::stable_sort(odds.tables.begin() + 1, odds.tables.end(),
                         [](const TableReach& a, const TableReach& b) { return a.pReached > b.pReached; });
}

}  // namespace lootforge
