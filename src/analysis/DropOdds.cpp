#include "analysis/DropOdds.h"

#include <algorithm>
#include <map>
#include <tuple>

#include "analysis/DeadEntries.h"
#include "analysis/GoldRoll.h"
#include "analysis/OddsOutcome.h"
#include "model/Entries.h"
#include "model/Table.h"
#include "model/TableDocument.h"
#include "resources/AsciiText.h"
#include "resources/StringTable.h"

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

class Evaluator {
public:
    Evaluator(const TableDocument& doc, const Character& ch) : doc_(doc), ch_(ch) {}

    // One run of `table`'s body with g_nM = modifier and g_nS = specific.
    const OddsOutcome& table(const Table& t, long long modifier, int specific) {
        const auto key = std::make_tuple(&t, modifier, specific != 0 ? 1 : 0);
        if (auto found = memo_.find(key); found != memo_.end()) return found->second;
        OddsOutcome out = body(t, modifier, specific);
        out.reached[&t] = 1.0;
        return memo_.emplace(key, std::move(out)).first->second;
    }

private:
    using Entries = std::vector<std::unique_ptr<TableEntry>>;

    OddsOutcome body(const Table& t, long long m, int s) {
        const Entries& entries = t.entries;
        switch (t.Command) {
        case DecisionMode::PickOneOf: return pickOneOf(entries, m, s);
        case DecisionMode::PickMultipleFrom: {
            OddsOutcome out;
            for (const auto& e : entries) {
                if (e->DecisionKey >= 100) {
                    out.append(entry(*e, m, s));
                } else if (e->DecisionKey > 0) {
                    const OddsOutcome acted = entry(*e, m, s);
                    out.append(mixOutcomes({{e->DecisionKey / 100.0, &acted}}));
                }
            }
            return out;
        }
        case DecisionMode::PickByRacialType: {
            // g_n is -1 for an object that is not a creature: only "Any" matches.
            const int race = ch_.creature ? ch_.race : -1;
            return grouped(entries, kRaceList, [&](int v) { return v == race; }, m, s);
        }
        case DecisionMode::PickByLevelRange: {
            const long long hd = ch_.creature ? ch_.hitDice : 0;
            const int range = levelRange(hd + m);
            for (const auto& e : entries)
                if (e->DecisionKey == range) return entry(*e, m, s);
            return {};
        }
        case DecisionMode::PickByRandomClass: return randomClass(entries, m, s);
        case DecisionMode::PickBySpecific: {
            const int wanted = s == 0 ? 0 : 1;
            for (const auto& e : entries)
                if (e->DecisionKey == wanted) return entry(*e, m, s);
            return {};
        }
        case DecisionMode::PickByWeaponFocus:
            return grouped(entries, kWeaponFocusList, [&](int v) { return hasFeat(ch_.weaponFocus, v); }, m, s);
        case DecisionMode::PickByArmorProficiency:
            return grouped(entries, kArmorProficiencyList,
                           [&](int v) { return hasFeat(ch_.armorProficiency, v); }, m, s);
        case DecisionMode::PickByClass:
            return grouped(entries, kClassList, [&](int v) { return levelInClass(v) > 0; }, m, s);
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
        for (const auto& e : entries) sum += e->DecisionKey;
        if (sum == 1) {
            for (const auto& e : entries)
                if (e->DecisionKey > 0) return entry(*e, m, s);
            return {};
        }
        if (sum <= 0) return {};
        std::vector<OddsOutcome> parts;
        std::vector<double> chances;
        parts.reserve(entries.size());
        long long total = 0;
        for (const auto& e : entries) {
            if (e->DecisionKey <= 0) continue;
            const long long from = std::min(total, sum);
            total += e->DecisionKey;
            const long long to = std::min(total, sum);
            if (to <= from) continue;  // past the end of the draw
            chances.push_back(static_cast<double>(to - from) / static_cast<double>(sum));
            parts.push_back(entry(*e, m, s));
        }
        std::vector<std::pair<double, const OddsOutcome*>> branches;
        for (std::size_t i = 0; i < parts.size(); ++i) branches.emplace_back(chances[i], &parts[i]);
        return mixOutcomes(branches);
    }

    // MyRandomClassToUse: a class in proportion to its levels among the hit
    // dice; position 3 (or no class) takes what positions 1 and 2 leave.
    OddsOutcome randomClass(const Entries& entries, long long m, int s) {
        const long long hd = ch_.creature ? ch_.hitDice : 0;
        auto match = [&](int classIndex) {
            return grouped(entries, kClassList, [&](int v) { return v == classIndex; }, m, s);
        };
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
    // its first entry; index 0 ("Any") always holds; values outside the
    // list are passed over.
    template <class Test>
    OddsOutcome grouped(const Entries& entries, IndexList list, Test holds, long long m, int s) {
        auto valid = [&](const TableEntry& e) { return e.DecisionKey >= 0 && e.DecisionKey <= list.highest; };
        const std::size_t n = entries.size();
        std::size_t i = 0;
        while (true) {
            while (i < n && !valid(*entries[i])) ++i;
            if (i == n) return {};
            const TableEntry& head = *entries[i];
            bool taken = false;
            std::size_t next = i;
            for (; next < n; ++next) {
                const TableEntry& e = *entries[next];
                if (!valid(e)) continue;
                if (next != i && !head.isSameAction(e)) break;
                if (e.DecisionKey == 0 || holds(e.DecisionKey)) taken = true;
            }
            if (taken) return entry(head, m, s);
            i = next;
        }
    }

    OddsOutcome entry(const TableEntry& e, long long m, int s) {
        OddsOutcome out;
        switch (e.getKind()) {
        case NodeKind::Gold: {
            const auto& g = static_cast<const GoldEntry&>(e);
            const GoldRoll roll = rollGold(g.Count, g.Die, g.Multiplier);
            out.gold = {roll.mean, 1.0};
            out.goldMin = roll.min;
            out.goldMax = roll.max;
            if (!roll.exact) goldExact = false;
            break;
        }
        case NodeKind::Item: {
            const auto& item = static_cast<const ItemEntry&>(e);
            if (item.Name.empty()) break;
            // The stack: Count + Random (Range), Count, or 1 (Count 1 or less
            // passes no size).
            double mean;
            if (item.Range >= 2)
                mean = static_cast<double>(item.Count) + static_cast<double>(item.Range - 1) / 2.0;
            else if (item.Count > 1)
                mean = item.Count;
            else
                mean = 1.0;
            out.items[lowerAscii(item.Name)] = {mean, 1.0};
            break;
        }
        case NodeKind::Encounter:
        case NodeKind::Placeable:
            if (!e.Name.empty()) out.spawns[lowerAscii(e.Name)] = {1.0, 1.0};
            break;
        case NodeKind::TableRef: {
            const auto& ref = static_cast<const TableRefEntry&>(e);
            const Table* target = ref.resolveTarget(doc_);
            if (target == nullptr) break;
            const long long m2 = ref.Modifier >= 0 ? m + ref.Modifier : m;
            const int s2 = ref.Specific >= 0 ? ref.Specific : s;
            const OddsOutcome& once = table(*target, m2, s2);
            if (ref.Range >= 2) return repeatUniform(once, ref.Count, ref.Range);
            if (ref.Count > 1) return repeatOutcome(once, ref.Count);
            return once;
        }
        default: break;
        }
        return out;
    }

    const TableDocument& doc_;
    const Character& ch_;
    std::map<std::tuple<const Table*, long long, int>, OddsOutcome> memo_;

public:
    bool goldExact = true;
};

// Blueprint names are resource names, which the game looks up without
// regard to case: the odds are counted per lower-case name and shown with
// the first spelling the document uses.
std::map<std::string, std::string> documentSpellings(const TableDocument& doc) {
    std::map<std::string, std::string> spelling;
    for (const auto& t : doc.tables())
        for (const auto& e : t->entries) spelling.emplace(lowerAscii(e->Name), e->Name);
    return spelling;
}

std::vector<BlueprintOdds> listOf(const std::map<std::string, CountStat>& stats,
                                  const std::map<std::string, std::string>& spelling) {
    std::vector<BlueprintOdds> out;
    for (const auto& [name, s] : stats) {
        const auto found = spelling.find(name);
        out.push_back({found != spelling.end() ? found->second : name, s.pAny, s.mean});
    }
    return out;
}

// Depth-first search over the references that the written code makes.
bool findCycleFrom(const TableDocument& doc, const Table& t, std::vector<const Table*>& path,
                   std::map<const Table*, bool>& done, std::vector<std::string>& cycle) {
    if (auto f = done.find(&t); f != done.end()) return false;
    if (auto on = std::find(path.begin(), path.end(), &t); on != path.end()) {
        for (auto p = on; p != path.end(); ++p) cycle.push_back((*p)->Name);
        cycle.push_back(t.Name);
        return true;
    }
    path.push_back(&t);
    const std::vector<std::string> reasons = deadEntryReasons(t);
    for (std::size_t i = 0; i < t.entries.size(); ++i) {
        if (!reasons[i].empty() || t.entries[i]->getKind() != NodeKind::TableRef) continue;
        const Table* target = static_cast<const TableRefEntry&>(*t.entries[i]).resolveTarget(doc);
        if (target != nullptr && findCycleFrom(doc, *target, path, done, cycle)) return true;
    }
    path.pop_back();
    done[&t] = true;
    return false;
}

}  // namespace

std::vector<std::string> findReferenceCycle(const TableDocument& doc, const Table& table) {
    std::vector<const Table*> path;
    std::map<const Table*, bool> done;
    std::vector<std::string> cycle;
    findCycleFrom(doc, table, path, done, cycle);
    return cycle;
}

DropOdds computeDropOdds(const TableDocument& doc, const Table& table, const Character& character) {
    DropOdds out;
    out.table = table.Name;
    out.cycle = findReferenceCycle(doc, table);
    if (!out.cycle.empty()) return out;

    Evaluator evaluator(doc, character);
    const OddsOutcome& result = evaluator.table(table, character.modifier, character.specific);
    const auto spelling = documentSpellings(doc);
    out.items = listOf(result.items, spelling);
    out.spawns = listOf(result.spawns, spelling);
    out.gold = {result.gold.pAny, result.gold.mean, result.goldMin, result.goldMax, evaluator.goldExact};
    out.tables.push_back({table.Name, 1.0});
    std::vector<TableReach> others;
    for (const auto& [t, p] : result.reached)
        if (t != &table) others.push_back({t->Name, p});
    std::sort(others.begin(), others.end(), [](const TableReach& a, const TableReach& b) { return a.name < b.name; });
    out.tables.insert(out.tables.end(), others.begin(), others.end());
    return out;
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
