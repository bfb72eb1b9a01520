#pragma once
// Generates large documents for the benchmarks: tables of every type and
// decision mode, items, gold, spawns, profiles and references among tables.

#include <string>

namespace lootforge {
class TableDocument;
}

namespace lootforge::bench {

// Fills `doc` (emptied first) with about `entryCount` entries.
void generateDocument(TableDocument& doc, int entryCount);

// Appends `count` entries to every table but the profile table: items to
// treasure tables, creatures to encounter tables, placeables to placeable
// tables, each with a blueprint of its own.
void appendBlueprintEntries(TableDocument& doc, int count);

// The same document as the bytes of its file.
std::string generateDocumentXml(int entryCount);

}  // namespace lootforge::bench
