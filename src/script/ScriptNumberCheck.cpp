#include "script/ScriptNumberCheck.h"

#include <climits>
#include <cmath>

#include "model/Entries.h"
#include "model/Table.h"
#include "script/ScriptNameCheck.h"
#include "script/ScriptSections.h"

namespace lootforge {

std::vector<std::string> checkScriptNumbers(const std::vector<const Table*>& exportList, ExportStyle style) {
    std::vector<std::string> lines;
    for (const Table* t : exportList) {
        if (sectionFor(t->Type, style) == nullptr) continue;
        // A gold multiplier is written as a number with two decimals.
        for (const auto& e : t->entries)
            if (e->getKind() == NodeKind::Gold && !std::isfinite(static_cast<const GoldEntry&>(*e).Multiplier))
                lines.push_back("gold in table " + shownName(t->Name) + ": the multiplier is not a finite number");
        if (t->Command != DecisionMode::PickOneOf) continue;
        // The body draws Random (sum of all chances) when that sum is above 1,
        // and compares the draw with running totals of the positive chances.
        long long sum = 0;
        for (const auto& e : t->entries) sum += e->DecisionKey;
        if (sum <= 1) continue;
        long long total = 0;
        std::size_t position = 0;
        for (const auto& e : t->entries) {
            ++position;
            if (e->DecisionKey <= 0) continue;
            total += e->DecisionKey;
            if (total <= INT_MAX) continue;
            lines.push_back("table " + shownName(t->Name) + ", entry " + std::to_string(position) +
                            ": the chances up to this entry add up to " + std::to_string(total) +
                            ", more than a script number holds (" + std::to_string(INT_MAX) + ")");
            break;
        }
    }
    return lines;
}

}  // namespace lootforge
