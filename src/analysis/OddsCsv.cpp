#include "analysis/OddsCsv.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "analysis/DropOdds.h"

namespace lootforge {

std::string oddsNumber(double value) {
    char buffer[64];
    // Fifteen significant digits, as many as a double holds exactly in
    // decimal: sums of products leave noise in the last bits (3d6 gold
    // would read 10.499999999999998), which this drops. to_chars ignores
    // the locale, so the decimal point is a point everywhere.
    auto [ptr, ec] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 15);
    return ec == std::errc() ? std::string(buffer, ptr) : std::string("0");
}

std::string goldPieces(double value) {
    if (!std::isfinite(value)) return value > 0 ? "inf" : "nan";
    char buffer[400];
    std::snprintf(buffer, sizeof buffer, "%.0f", value);
    return buffer;
}

std::string csvField(std::string_view text) {
    if (text.find_first_of(",\"\r\n") == std::string_view::npos) return std::string(text);
    std::string out = "\"";
    for (char c : text) {
        if (c == '"') out += '"';
        out += c;
    }
    return out + "\"";
}

std::string formatOddsCsv(const DropOdds& odds) {
    std::string out = "kind,name,p_any,mean,min,max\n";
    auto blueprints = [&](const char* kind, const std::vector<BlueprintOdds>& list) {
        for (const BlueprintOdds& o : list)
            out += std::string(kind) + ',' + csvField(o.blueprint) + ',' + oddsNumber(o.pAny) + ',' +
                   oddsNumber(o.mean) + ",,\n";
    };
    blueprints("item", odds.items);
    out += "gold,," + oddsNumber(odds.gold.pAny) + ',' + oddsNumber(odds.gold.mean) + ',' +
           goldPieces(odds.gold.min) + ',' + goldPieces(odds.gold.max) + '\n';
    blueprints("spawn", odds.spawns);
    for (const TableReach& t : odds.tables) out += "table," + csvField(t.name) + ',' + oddsNumber(t.pReached) + ",,,\n";
    return out;
}

}  // namespace lootforge
