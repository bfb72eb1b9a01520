/*
 * Checks table entries against a blueprint index and puts the failures into words. The entry's
 * kind decides which kind of blueprint is looked up, and a failed lookup becomes a problem record,
 * which the document-wide scan stores with its table and position. Those results point into the
 * document instead of copying from it, so describing one needs the same document with that table
 * and its entries still in place.
 */
#include "analysis/MissingBlueprints.h"

#include <map>
#include <utility>

#include "model/Entries.h"
#include "model/Table.h"
#include "model/TableDocument.h"
#include "resources/AsciiText.h"

namespace lootforge {
namespace {

const char* tableTypeName(TableType type) {
    switch (type) {
        case TableType::Treasure: return "Treasure";
        case TableType::Encounter: return "Encounter";
        case TableType::Placeable: return "Placeable";
        case TableType::Profile: return "Profile";
    }
    return "unknown type";
}

std::string aKind(BlueprintKind kind) {
    std::string name(blueprintKindName(kind));
    // Only the item kind takes "an"; a further kind whose name starts with a vowel needs adding to
    // this test.
    return (kind == BlueprintKind::Item ? "an " : "a ") + name;
}

}  // namespace

std::optional<BlueprintKind> blueprintKindOf(const TableEntry& entry) {
    switch (entry.getKind()) {
        case NodeKind::Item: return BlueprintKind::Item;
        case NodeKind::Encounter: return BlueprintKind::Creature;
        case NodeKind::Placeable: return BlueprintKind::Placeable;
        default: return std::nullopt;
    }
}

std::optional<BlueprintProblem> checkBlueprint(const BlueprintIndex& index, const std::string& name,
                                               BlueprintKind kind, bool withSuggestions) {
    if (index.contains(name, kind)) return std::nullopt;
    BlueprintProblem problem;
    problem.kind = kind;
    problem.name = name;
    problem.existsAs = index.otherKinds(name, kind);
    if (withSuggestions) problem.suggestions = index.suggestions(name, kind);
    return problem;
}

std::optional<BlueprintProblem> checkBlueprint(const BlueprintIndex& index, const TableEntry& entry,
                                               bool withSuggestions) {
    const std::optional<BlueprintKind> kind = blueprintKindOf(entry);
    // An entry that creates no blueprint gives the same empty answer as one whose blueprint is
    // found.
    if (!kind) return std::nullopt;
    return checkBlueprint(index, entry.Name, *kind, withSuggestions);
}

std::string describeBlueprintProblem(const BlueprintProblem& problem) {
    std::string text = std::string(blueprintKindName(problem.kind)) + " blueprint " + problem.name + " (." +
                       std::string(blueprintExtension(problem.kind)) + ") not found";
    if (!problem.existsAs.empty()) {
        text += "; it is ";
        for (std::size_t i = 0; i < problem.existsAs.size(); ++i) {
            if (i > 0) text += " and ";
            text += aKind(problem.existsAs[i]) + " blueprint (." +
                    std::string(blueprintExtension(problem.existsAs[i])) + ")";
        }
    }
    if (!problem.suggestions.empty()) {
        text += "; did you mean ";
        for (std::size_t i = 0; i < problem.suggestions.size(); ++i) {
            // The last name is joined with "or" and the earlier ones with commas: three names read
            // "a, b or c", two read "a or b".
            if (i > 0) text += i + 1 == problem.suggestions.size() ? " or " : ", ";
            text += problem.suggestions[i];
        }
        text += "?";
    }
    return text;
}

std::vector<MissingBlueprint> findMissingBlueprints(const TableDocument& doc, const BlueprintIndex& index) {
    std::vector<MissingBlueprint> out;
    // Suggestions cost a scan of the index; documents repeat names.
    std::map<std::pair<BlueprintKind, std::string>, std::vector<std::string>> suggested;
    for (const auto& table : doc.tables()) {
        for (std::size_t i = 0; i < table->entries.size(); ++i) {
            const TableEntry& entry = *table->entries[i];
            // Asks for no suggestions, since they come from the map below and would otherwise cost
            // a scan for each entry.
            std::optional<BlueprintProblem> problem = checkBlueprint(index, entry, false);
            if (!problem) continue;
            // The key folds case and includes the kind: an item spelt "Foo" and another spelt
            // "foo" share one scan, while a creature of that name gets its own.
            auto key = std::make_pair(problem->kind, lowerAscii(problem->name));
            auto it = suggested.find(key);
            if (it == suggested.end())
                it = suggested.emplace(std::move(key), index.suggestions(problem->name, problem->kind)).first;
            // Copied and not moved, because later entries with the same key read the stored list
            // again.
            problem->suggestions = it->second;
            out.push_back(MissingBlueprint{table.get(), i, std::move(*problem)});
        }
    }
    return out;
}

std::string describeMissingBlueprint(const TableDocument& doc, const MissingBlueprint& missing) {
    const Table& table = *missing.table;
    // Positions are stored from 0 and shown from 1, so index 2 reads as entry 3. The index is used
    // unchecked and must still lie within the table.
    return "table " + table.Name + " (" + tableTypeName(table.Type) + "), entry " +
           std::to_string(missing.entryIndex + 1) + " (" + table.entries[missing.entryIndex]->getLabel(doc) +
           "): " + describeBlueprintProblem(missing.problem);
}

}  // namespace lootforge
