/*
 * Checks the names that would go into a script before it is written, and returns one line for each
 * table or entry that has something against it. One Finding gathers the reasons against the
 * current subject, and flushing it makes the line and empties it for the next. Maps filled along
 * the list remember who first took a function name, constant or case number, so the later of two
 * clashing tables is the one reported. The conditions mirror those under which the exporter writes
 * a name, and the two must change together.
 */
#include "script/ScriptNameCheck.h"

#include <string_view>
#include <unordered_map>

#include "model/Entries.h"
#include "model/NameRules.h"
#include "model/StandardCategory.h"
#include "model/Table.h"
#include "script/ItemStringPool.h"
#include "script/ScriptExporter.h"
#include "script/ScriptSections.h"

namespace lootforge {

namespace {

constexpr std::size_t kShownLength = 60;

bool hasUnsafeLiteralCharacter(std::string_view text) {
    for (char c : text) {
        // Where char is signed, bytes from 0x80 up are negative and would pass for control
        // characters; the cast keeps them acceptable.
        const auto byte = static_cast<unsigned char>(c);
        // In the script a quote would end the string literal and a backslash would start an
        // escape.
        if (c == '"' || c == '\\' || byte < 0x20 || byte == 0x7F) return true;
    }
    return false;
}

// Collects the reasons against one table or entry; a line when there are any.
class Finding {
public:
    void add(const std::string& reason) {
        if (!reasons_.empty()) reasons_ += "; ";
        reasons_ += reason;
    }
    // A text written inside a string literal; `what` names the field.
    void checkLiteral(std::string_view text, const char* what) {
        // The two tests are independent, so one text can collect both reasons, joined by "; ".
        if (hasUnsafeLiteralCharacter(text))
            add(std::string("the ") + what + " holds a double quote, backslash or control character");
        if (text.size() > kMaxScriptNameLength)
            add(std::string("the ") + what + " is longer than " + std::to_string(kMaxScriptNameLength) +
                " characters");
    }
    // Ends the reasons against one subject; `subject` names it and is only
    // called when there is something to say.
    template <typename Subject>
    void flush(std::vector<std::string>& lines, Subject subject) {
        if (reasons_.empty()) return;
        std::string line = subject();
        line.append(": ");
        line.append(reasons_);
        lines.push_back(std::move(line));
        reasons_.clear();
    }

private:
    std::string reasons_;
};

std::string tableSubject(const Table& t) {
    std::string subject = "table ";
    subject.append(shownName(t.Name));
    return subject;
}

// Gives, for example, item "sword01" in table "Loot". The entry's table pointer is followed, so it
// must be set.
std::string entrySubject(const TableEntry& e, const char* kind) {
    std::string subject = kind;
    if (e.getKind() != NodeKind::Gold) {
        subject.push_back(' ');
        subject.append(shownName(e.Name));
    }
    subject.append(" in table ");
    subject.append(shownName(e.table->Name));
    return subject;
}

// Must agree with writeSection, which writes no CI_ function for a table that is not global and is
// referenced at most once.
bool hasOwnFunction(const Table& t) { return t.Global || t.referenceCount > 1; }

}  // namespace

// Makes a name fit for a one-line message: control characters become question marks, and a name of
// 70 bytes shows its first 60 followed by dots.
std::string shownName(std::string_view name) {
    std::string out(1, '"');
    for (char c : name.substr(0, kShownLength)) {
        const auto byte = static_cast<unsigned char>(c);
        out.push_back((byte < 0x20 || byte == 0x7F) ? '?' : c);
    }
    if (name.size() > kShownLength) out.append("...");
    out.push_back('"');
    return out;
}

std::vector<std::string> checkScriptNames(const std::vector<const Table*>& exportList, ExportStyle style,
                                          bool debug) {
    const bool respawn = style == ExportStyle::Respawn;
    auto written = [&](const Table& t) { return sectionFor(t.Type, style) != nullptr; };

    std::vector<std::string> lines;
    Finding finding;

    // Who defines what so far: function names, number constants, case numbers.
    std::unordered_map<std::string, const Table*> functions;
    std::unordered_map<std::string, const Table*> constants;
    // One map per Generate function, so a treasure and an encounter table may both have number 5,
    // while two treasure tables may not.
    std::unordered_map<int, std::string> treasureCases, encounterCases, placeableCases;
    auto casesOf = [&](TableType type) -> std::unordered_map<int, std::string>& {
        if (type == TableType::Encounter) return encounterCases;
        if (type == TableType::Placeable) return placeableCases;
        return treasureCases;
    };
    // The standard categories come first in GenerateTreasure.
    for (const auto& row : kStandardCategories) {
        // A category takes its number only when a global treasure table has exactly its name, the
        // same condition under which writeSection writes its case.
        for (const Table* t : exportList) {
            if (t->Global && t->Type == TableType::Treasure && t->Name == row.tableName) {
                treasureCases.emplace(row.number, std::string("the standard category ") + row.tableName);
                break;
            }
        }
    }

    // The first profile table in the list, the one writeProfileExecute uses. It stays null in the
    // replacement style, so profile entries are then not checked.
    const Table* profileTable = nullptr;
    if (respawn) {
        for (const Table* t : exportList) {
            if (t->Type == TableType::Profile) {
                profileTable = t;
                break;
            }
        }
    }

    for (const Table* t : exportList) {
        const bool isWritten = written(*t);
        // A table written in place has no function name to break, so its own name is checked only
        // when debug lines are on.
        if (isWritten && (hasOwnFunction(*t) || debug)) {
            const bool validName = isValidName(t->Name);
            if (t->Name.empty())
                finding.add("a table name must not be empty");
            else if (!validName)
                finding.add("a table name may hold only letters, digits and underscores");
            if (t->Name.size() > kMaxScriptNameLength)
                finding.add("the name is longer than " + std::to_string(kMaxScriptNameLength) + " characters");
            // An invalid name is refused already, so it is not registered and causes no further
            // clashes.
            if (validName && hasOwnFunction(*t)) {
                // CI_ says nothing of the table's type, so an encounter and a treasure table of
                // the same name clash here.
                if (!functions.emplace(t->Name, t).second)
                    finding.add("another table also has the function CI_" + t->Name);
                if (t->Global && t->Number > 0) {
                    // The section is not null because isWritten holds. Loot and LOOT are different
                    // functions but share TREASURE_U_LOOT, so only this check catches them.
                    const std::string constant = numberConstant(*sectionFor(t->Type, style), t->Name);
                    auto [owner, fresh] = constants.emplace(constant, t);
                    if (!fresh)
                        finding.add("the constant " + constant + " is also the constant of table " +
                                    shownName(owner->second->Name));
                    auto& cases = casesOf(t->Type);
                    auto [user, freshNumber] = cases.emplace(t->Number, "table " + shownName(t->Name));
                    if (!freshNumber)
                        finding.add("number " + std::to_string(t->Number) + " is also the number of " +
                                    user->second);
                }
            }
        }
        // Flushed before the entries, so that the table's reasons do not run into the first
        // entry's line.
        finding.flush(lines, [&] { return tableSubject(*t); });

        for (const auto& entry : t->entries) {
            const TableEntry& e = *entry;
            switch (e.getKind()) {
            case NodeKind::Item: {
                const auto& item = static_cast<const ItemEntry&>(e);
                // Pooled prefixes are written whatever the table.
                if ((isWritten || splitItemName(item.Name).digits != 0) && !item.Name.empty()) {
                    finding.checkLiteral(item.Name, "name");
                    finding.flush(lines, [&] { return entrySubject(e, "item"); });
                }
                break;
            }
            case NodeKind::Encounter:
            case NodeKind::Placeable: {
                // An entry without a name is passed over, even where the style has no spawn
                // functions.
                if (!isWritten || e.Name.empty()) break;
                finding.checkLiteral(e.Name, "name");
                // The spawn functions come with the respawn style only.
                if (!respawn) finding.add("spawn entries need the respawn style");
                finding.flush(lines, [&] {
                    return entrySubject(e, e.getKind() == NodeKind::Encounter ? "creature" : "placeable");
                });
                break;
            }
            case NodeKind::Profile: {
                // Entries of a later profile table never reach the script, so they cannot cause a
                // refusal.
                if (t != profileTable) break;
                const auto& profile = static_cast<const ProfileEntry&>(e);
                finding.checkLiteral(profile.Name, "name");
                if (profile.RespawnType != 0) finding.checkLiteral(profile.RespawnName, "respawn set");
                finding.checkLiteral(profile.DeathOpenSpawn, "death/open spawn");
                finding.checkLiteral(profile.DeathOpenSound, "death/open sound");
                finding.checkLiteral(profile.TreasureTable, "treasure table");
                finding.flush(lines, [&] { return entrySubject(e, "profile"); });
                break;
            }
            default:
                // Table references write their target's name, checked with the target.
                break;
            }
        }
    }
    return lines;
}

}  // namespace lootforge
