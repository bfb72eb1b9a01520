// odds FILE TABLE [options]: the exact odds of one call of a table's
// generated code for a described character.

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

#include "analysis/DropOdds.h"
#include "analysis/IndexNames.h"
#include "analysis/OddsCsv.h"
#include "cli/Commands.h"
#include "cli/StderrPrompter.h"
#include "cli/TerminalText.h"
#include "model/Table.h"
#include "model/TableDocument.h"

namespace lootforge::cli {

namespace {

// Printed to stdout as part of the help and, alone, to stderr when the count of positional
// arguments is wrong.
const char kOddsUsage[] =
    "Usage: lootforge-cli odds FILE TABLE [--race NAME] [--hd N] [--class NAME:LEVEL]...\n"
    "                          [--feat NAME]... [--not-creature] [--specific 0|1] [--modifier N]\n"
    "                          [--format text|json|csv]\n";

// The help, as CLI11 lays out the other commands' help: what the command
// does, its usage, then its arguments.
const char kOddsSummary[] = "What one call of TABLE gives a character, with its odds (exit 2: a reference cycle).\n";
// Written by hand, as runOdds reads its arguments itself instead of through CommandLine. A new
// option has to be entered here, in kOddsUsage and in the loop of runOdds; nothing ties the three
// together.
const char kOddsHelp[] =
    "\n"
    "Positionals:\n"
    "  FILE                  the document\n"
    "  TABLE                 a treasure, encounter or placeable table of it\n"
    "\n"
    "Options:\n"
    "  -h,--help             print this help and exit\n"
    "  --race NAME           the character's race\n"
    "  --hd N                hit dice, 0 to 1000 (default: the sum of the class levels)\n"
    "  --class NAME:LEVEL    a class and its level, up to three times\n"
    "  --feat NAME           a weapon focus or armour proficiency feat, any number of times\n"
    "  --not-creature        the treasure is not for a creature\n"
    "  --specific 0|1        the specific flag (default 0)\n"
    "  --modifier N          the level modifier, -1000 to 1000 (default 0)\n"
    "  --format text|json|csv\n"
    "                        how the odds are printed (default text)\n";

enum class Format { Text, Json, Csv };

// Reads the whole of `text` as a decimal number from lowest to highest, both included. from_chars
// skips no blanks and takes no plus sign, so " 5" and "+5" fail, and "12x" fails because ptr stops
// before the end. On failure `out` keeps its value. The cast to int loses nothing as long as the
// bounds fit an int, as those of the callers do.
bool parseInt(std::string_view text, long long lowest, long long highest, int& out) {
    long long value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (text.empty() || ec != std::errc() || ptr != end || value < lowest || value > highest) return false;
    out = static_cast<int>(value);
    return true;
}

// Returns the exit code for bad arguments, so that a caller can write `return fail(...)`. The
// messages quote arguments as typed, hence the escaping of control characters here.
int fail(const std::string& message) {
    std::fprintf(stderr, "lootforge-cli odds: %s\n", terminalText(message).c_str());
    return 1;
}

std::string number(double value) { return oddsNumber(value); }

std::string jsonString(std::string_view text) {
    std::string out = "\"";
    for (char c : text) {
        // Where char is signed, a byte from 0x80 up is negative and would pass for a control
        // character in the test against 0x20.
        const auto u = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (u < 0x20) {
            // Six characters and the closing NUL need seven bytes.
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", u);
            out += escaped;
        } else {
            out += c;
        }
    }
    return out + "\"";
}

// The items and the spawns share this form, an array with one object per blueprint in the order of
// the list; an empty list gives [].
std::string jsonBlueprints(const std::vector<BlueprintOdds>& list) {
    std::string out = "[";
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (i) out += ", ";
        out += "{\"blueprint\": " + jsonString(list[i].blueprint) + ", \"p_any\": " + number(list[i].pAny) +
               ", \"mean\": " + number(list[i].mean) + "}";
    }
    return out + "]";
}

void printJson(const DropOdds& odds) {
    std::string out = "{\"table\": " + jsonString(odds.table) + ", \"items\": " + jsonBlueprints(odds.items);
    // JSON has no infinity: a figure beyond every number is null, and a note says why.
    const bool finite = std::isfinite(odds.gold.mean) && std::isfinite(odds.gold.max);
    // The value decides and the text is what gets printed, because the mean and the two bounds are
    // formatted by different functions.
    auto figure = [](double value, const std::string& text) { return std::isfinite(value) ? text : std::string("null"); };
    out += ", \"gold\": {\"p_any\": " + number(odds.gold.pAny) + ", \"mean\": " +
           figure(odds.gold.mean, number(odds.gold.mean)) + ", \"min\": " + figure(odds.gold.min, goldPieces(odds.gold.min)) +
           ", \"max\": " + figure(odds.gold.max, goldPieces(odds.gold.max));
    if (!finite) out += ", \"note\": \"the gold is larger than any number: null stands for infinity\"";
    out += "}";
    out += ", \"spawns\": " + jsonBlueprints(odds.spawns) + ", \"tables\": [";
    for (std::size_t i = 0; i < odds.tables.size(); ++i) {
        if (i) out += ", ";
        out += "{\"name\": " + jsonString(odds.tables[i].name) + ", \"p_reached\": " + number(odds.tables[i].pReached) + "}";
    }
    out += "]}\n";
    std::fputs(out.c_str(), stdout);
}

// The listing for people: unlike in the JSON, names are escaped for the terminal and probabilities
// have six fixed decimals.
void printText(const DropOdds& odds) {
    std::printf("table: %s\n", terminalText(odds.table).c_str());
    auto list = [](const char* title, const std::vector<BlueprintOdds>& entries) {
        std::printf("%s: %zu\n", title, entries.size());
        // The name column is padded to 24 bytes; a longer name isn't cut but pushes its figures to
        // the right.
        for (const auto& o : entries)
            std::printf("  %-24s p_any %.6f  mean %.6f\n", terminalText(o.blueprint).c_str(), o.pAny, o.mean);
    };
    list("items", odds.items);
    std::printf("gold: p_any %.6f  mean %.6f%s  min %s  max %s\n", odds.gold.pAny, odds.gold.mean,
                odds.gold.exact ? "" : " (approximate)", goldPieces(odds.gold.min).c_str(),
                goldPieces(odds.gold.max).c_str());
    list("spawns", odds.spawns);
    std::printf("tables reached: %zu\n", odds.tables.size());
    for (const auto& t : odds.tables) std::printf("  %-24s p_reached %.6f\n", terminalText(t.name).c_str(), t.pReached);
}

bool sameIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        // Folds A to Z only, whatever the locale; other bytes, such as those of accented letters,
        // must be equal.
        auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

// The table of that exact name, else the first whose name differs only in case.
const Table* findCallableTable(const TableDocument& doc, std::string_view name) {
    // Only remembered, as an exact match may still follow. With tables "loot" and "LOOT" in that
    // order, "LOOT" finds the second and "Loot" the first.
    const Table* caseless = nullptr;
    for (const auto& t : doc.tables()) {
        // Profiles are passed over even when the name fits exactly, so a profile can't hide a
        // table of another type with the same name.
        if (t->Type == TableType::Profile) continue;
        if (t->Name == name) return t.get();
        if (caseless == nullptr && sameIgnoringCase(t->Name, name)) caseless = t.get();
    }
    return caseless;
}

}  // namespace

// Exit 0: printed; 1: bad arguments, a file that does not load or an
// unknown table; 2: the table's references run in a circle.
int runOdds(int argc, char** argv) {
    // Views into argv, not copies.
    std::vector<std::string_view> positional;
    Character ch;
    Format format = Format::Text;
    bool hitDiceGiven = false;
    // Starts at 0: argv must hold the arguments alone, without the names of the program and the
    // command.
    for (int i = 0; i < argc; ++i) {
        const std::string_view arg = argv[i];
        // Takes the next argument as the option's value and moves i past it. What it looks like
        // doesn't matter, so "--modifier -5" works, and "--race --hd" looks for a race called
        // "--hd".
        auto value = [&](std::string_view& out) {
            if (i + 1 >= argc) return false;
            out = argv[++i];
            return true;
        };
        std::string_view v;
        // Acts as soon as it is reached: later arguments aren't looked at, while an error in an
        // earlier one has already ended the command.
        if (arg == "--help" || arg == "-h") {
            std::fputs(kOddsSummary, stdout);
            std::fputs(kOddsUsage, stdout);
            std::fputs(kOddsHelp, stdout);
            return 0;
        }
        if (arg == "--not-creature") {
            ch.creature = false;
        } else if (arg == "--race" || arg == "--hd" || arg == "--class" || arg == "--feat" || arg == "--specific" ||
                   arg == "--modifier" || arg == "--format") {
            if (!value(v)) return fail(std::string(arg) + " needs a value");
            if (arg == "--race") {
                ch.race = findIndexRow(kRaceList, v);
                if (ch.race < 0) return fail("unknown race '" + std::string(v) + "'");
            } else if (arg == "--hd") {
                if (!parseInt(v, 0, 1000, ch.hitDice)) return fail("--hd needs a number from 0 to 1000");
                // Keeps "--hd 0" apart from no --hd at all: with "--hd 0 --class NAME:5" the hit
                // dice stay 0.
                hitDiceGiven = true;
            } else if (arg == "--class") {
                // Splits at the last colon, so the name itself may contain one.
                const std::size_t colon = v.rfind(':');
                if (colon == std::string_view::npos) return fail("--class needs NAME:LEVEL");
                ClassLevel c;
                c.classIndex = findIndexRow(kClassList, v.substr(0, colon));
                if (c.classIndex < 0) return fail("unknown class '" + std::string(v.substr(0, colon)) + "'");
                if (!parseInt(v.substr(colon + 1), 1, 1000, c.level))
                    return fail("the level of --class " + std::string(v) + " must be a number from 1 to 1000");
                // Counts entries, not different classes: the same class given twice takes two of
                // the three places.
                if (ch.classes.size() == 3) return fail("a character has at most three classes");
                ch.classes.push_back(c);
            } else if (arg == "--feat") {
                // The option doesn't say which kind of feat is meant, so both lists are searched.
                // A name found in both counts for both, and only one found in neither is refused.
                const int focus = findIndexRow(kWeaponFocusList, v);
                const int armor = findIndexRow(kArmorProficiencyList, v);
                if (focus < 0 && armor < 0) return fail("unknown feat '" + std::string(v) + "'");
                if (focus >= 0) ch.weaponFocus.push_back(focus);
                if (armor >= 0) ch.armorProficiency.push_back(armor);
            } else if (arg == "--specific") {
                if (!parseInt(v, 0, 1, ch.specific)) return fail("--specific must be 0 or 1");
            } else if (arg == "--modifier") {
                if (!parseInt(v, -1000, 1000, ch.modifier)) return fail("--modifier needs a number from -1000 to 1000");
            } else {
                // This branch means --format only because the outer condition lets no other name
                // through. An option added there needs its own branch above, or its value would be
                // read as a format.
                if (v == "text") format = Format::Text;
                else if (v == "json") format = Format::Json;
                else if (v == "csv") format = Format::Csv;
                else return fail("--format must be text, json or csv");
            }
        } else if (arg.size() > 1 && arg[0] == '-') {
            // A lone "-" doesn't come here but counts as positional, and neither does a negative
            // number that follows an option, since value() has consumed it.
            return fail("unknown option '" + std::string(arg) + "'");
        } else {
            positional.push_back(arg);
        }
    }
    if (positional.size() != 2) {
        std::fputs(kOddsUsage, stderr);
        return 1;
    }
    // Done after the loop so that the order of --hd and --class doesn't matter. Levels 5 and 3 add
    // 8.
    if (!hitDiceGiven)
        for (const ClassLevel& c : ch.classes) ch.hitDice += c.level;

    CommandDocument loaded;
    // No message here, as load has printed its own.
    if (!loaded.load(std::string(positional[0]))) return 1;
    const Table* table = findCallableTable(loaded.doc, positional[1]);
    if (table == nullptr) return fail("no treasure, encounter or placeable table '" + std::string(positional[1]) + "'");

    DropOdds odds = computeDropOdds(loaded.doc, *table, ch);
    sortByProbability(odds);
    // With a circle no odds are printed in any format; stdout stays empty and the path goes to
    // stderr. Exit code 2 lets a script tell this from bad input.
    if (!odds.cycle.empty()) {
        std::string path;
        for (const std::string& name : odds.cycle) path += (path.empty() ? "" : " -> ") + name;
        std::fprintf(stderr, "lootforge-cli odds: the references of %s run in a circle: %s\n",
                     terminalText(odds.table).c_str(), terminalText(path).c_str());
        return 2;
    }
    switch (format) {
    case Format::Json: printJson(odds); break;
    case Format::Csv: std::fputs(formatOddsCsv(odds).c_str(), stdout); break;
    case Format::Text: printText(odds); break;
    }
    return 0;
}

}  // namespace lootforge::cli
