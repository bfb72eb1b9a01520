/*
 * Builds loot documents of a chosen size by plain arithmetic on table and entry positions, with no
 * randomness. generateDocument empties the document, adds tables in blocks of ten that fillTable
 * fills, adds one profile table and only then finishes the load; generateDocumentXml serializes
 * the result. appendBlueprintEntries extends an existing document in place.
 */
#include "DocumentGenerator.h"

#include <algorithm>
#include <string>

#include "model/TableDocument.h"

namespace lootforge::bench {

namespace {

constexpr int kEntriesPerTable = 10;

// Every tenth table is global and numbered; each of them references the nine
// tables after it, some of which reference one more table further on, so
// the references nest a few levels deep, as in real documents.
void fillTable(Table& t, int index, int tableCount) {
    const bool global = index % 10 == 0;
    for (int i = 0; i < kEntriesPerTable; ++i) {
        std::unique_ptr<TableEntry> e;
        const int next = index + 1 + i;
        // A global table refers at i = 0 to 8; of the others, only positions 1 to 4 of a block
        // refer, once, to the table five further on. In a document of 100 tables tab10 refers to
        // tab11, tab11 to tab16, and tab16 to none: references run forward, so they cannot form a
        // cycle.
        const bool canRefer = next < tableCount && (global ? i < 9 : (i == 0 && index % 10 < 5));
        if (canRefer) {
            auto r = std::make_unique<TableRefEntry>(&t);
            r->Name = "tab" + std::to_string(global ? next : index + 5);
            r->Count = 1 + i % 3;
            r->Range = i % 2 ? 3 : 0;
            r->Modifier = i % 4 == 0 ? 2 : -1;
            e = std::move(r);
        } else if (t.Type == TableType::Encounter) {
            auto c = std::make_unique<EncounterEntry>(&t);
            c->Name = "nw_orc" + std::to_string(100 + (index + i) % 900);
            e = std::move(c);
        } else if (t.Type == TableType::Placeable) {
            auto p = std::make_unique<PlaceableEntry>(&t);
            p->Name = "plc_chest" + std::to_string(i);
            e = std::move(p);
        } else if (i % 5 == 0) {
            // Gold is tested before the next case and takes 0 (where that is no reference) and 5,
            // so a NoneEntry comes only at 7.
            auto g = std::make_unique<GoldEntry>(&t);
            g->Count = 1 + i % 4;
            g->Die = 6;
            g->Multiplier = 1.5f;
            e = std::move(g);
        } else if (i % 7 == 0) {
            e = std::make_unique<NoneEntry>(&t);
        } else {
            auto item = std::make_unique<ItemEntry>(&t);
            item->Name = "nw_it_mpotion" + std::to_string(1000 + (index * 7 + i) % 9000);
            item->Count = 1 + i % 3;
            item->Range = i % 3;
            e = std::move(item);
        }
        // Level-range keys stay within 1 to 6; the others spread over 0 to 24, such as 28 % 25 = 3
        // for i = 4.
        e->DecisionKey = t.Command == DecisionMode::PickByLevelRange ? 1 + i % 6 : (i * 7) % 25;
        t.entries.push_back(std::move(e));
    }
}

}  // namespace

void generateDocument(TableDocument& doc, int entryCount) {
    doc.newDocument(false);
    // The division drops the remainder, and the minimum of one ensures the tab0 that the profiles
    // name: 1,005 entries give 100 tables, 5 give one table of ten.
    const int tableCount = std::max(1, entryCount / kEntriesPerTable);
    // Blocks of 10 tables share one type, so references stay within a type.
    for (int index = 0; index < tableCount; ++index) {
        int block = index / 10;
        TableType type = block % 5 == 3 ? TableType::Encounter
                         : block % 5 == 4 ? TableType::Placeable
                                          : TableType::Treasure;
        auto t = std::make_unique<Table>(type, "tab" + std::to_string(index));
        t->Global = index % 10 == 0;
        if (t->Global) t->Number = 100 + block % 9900;
        // The cast checks nothing, so the ranges 1 to 9 and 1 to 2 must fit the values of
        // DecisionMode. Block 13 is an encounter block and gets 1 + 13 % 2 = 2.
        if (type == TableType::Treasure)
            t->Command = static_cast<DecisionMode>(1 + block % 9);
        else
            t->Command = static_cast<DecisionMode>(1 + block % 2);
        // The entries are built with the table's address, which moving the unique_ptr afterwards
        // leaves unchanged.
        fillTable(*t, index, tableCount);
        doc.addTable(std::move(t));
    }
    auto profiles = std::make_unique<Table>(TableType::Profile, "Profiles");
    profiles->Global = true;
    for (int i = 0; i < 20; ++i) {
        auto p = std::make_unique<ProfileEntry>(profiles.get());
        p->Name = "chest" + std::to_string(i) + (i % 2 ? "*" : "");
        p->RespawnType = 1;
        p->TreasureTable = "tab0";
        profiles->entries.push_back(std::move(p));
    }
    doc.addTable(std::move(profiles));
    doc.finishLoad();
}

void appendBlueprintEntries(TableDocument& doc, int count) {
    int n = 0;
    for (const auto& t : doc.tables()) {
        if (t->Type == TableType::Profile) continue;
        for (int i = 0; i < count; ++i, ++n) {
            std::unique_ptr<TableEntry> e;
            if (t->Type == TableType::Encounter)
                e = std::make_unique<EncounterEntry>(t.get());
            else if (t->Type == TableType::Placeable)
                e = std::make_unique<PlaceableEntry>(t.get());
            else
                e = std::make_unique<ItemEntry>(t.get());
            // n runs on across tables: with a count of 3 the first table gets nw_it_gem100 to
            // nw_it_gem102 and the next starts at nw_it_gem103.
            e->Name = "nw_it_gem" + std::to_string(100 + n % 9000);
            e->DecisionKey = i;
            t->entries.push_back(std::move(e));
        }
    }
}

std::string generateDocumentXml(int entryCount) {
    TableDocument doc;
    generateDocument(doc, entryCount);
    return doc.toXml();
}

}  // namespace lootforge::bench
