/*
 * Builds a tree of tables linked by references as input for drop-odds timings, and measures how
 * long its serialized form takes to load. buildOddsDocument first adds all tables, then fills them
 * by position and reports each reference to the document; measureOddsFile turns the result into
 * bytes and times loading them into fresh documents.
 */
#include "OddsDocument.h"

#include <cstdio>

#include <memory>
#include <string>

#include "model/Entries.h"
#include "model/Table.h"
#include "model/TableDocument.h"
#include "BenchSupport.h"

namespace lootforge::bench {
namespace {

const DecisionMode kModes[] = {DecisionMode::PickOneOf, DecisionMode::PickMultipleFrom,
                               DecisionMode::PickByLevelRange, DecisionMode::PickByRandomClass,
                               DecisionMode::PickByRacialType, DecisionMode::PickBySpecific};

}  // namespace

// Table i refers to tables 4i + 1 .. 4i + 4 (a tree over all of them) with
// chances of 5 to 17 percent, repeats of up to 9,999 runs and level
// modifiers; the other entries are items, gold and nothing.
void buildOddsDocument(TableDocument& doc, int tables) {
    for (int i = 0; i < tables; ++i) {
        auto t = std::make_unique<Table>(TableType::Treasure, "tab" + std::to_string(i));
        t->Global = i == 0;
        t->Number = i == 0 ? 100 : -1;
        // Tables that refer on pick several, so every table is reached.
        t->Command = 4 * i + 1 < tables ? DecisionMode::PickMultipleFrom : kModes[i % 6];
        doc.addTable(std::move(t));
    }
    // This second pass starts once all tables exist, so each reference counted below already has
    // its target in the document. Position i is table i only because the document was empty at the
    // start.
    for (int i = 0; i < tables; ++i) {
        Table& t = *doc.tables()[static_cast<std::size_t>(i)];
        if (t.Type != TableType::Treasure) continue;
        for (int k = 0; k < kOddsEntries; ++k) {
            const int target = 4 * i + 1 + k;
            std::unique_ptr<TableEntry> e;
            // With 1,000 tables, table 249 refers to 997, 998 and 999; its fourth target, 1000, is
            // out of range, so k = 3 becomes an item. Tables from 250 on hold no references.
            if (k < 4 && target < tables) {
                auto r = std::make_unique<TableRefEntry>(&t);
                r->Name = "tab" + std::to_string(target);
                // Each reference varies one thing: the first a fixed 9,999 runs, the second a
                // random number of runs, the third the modifier; the fourth is plain.
                r->Count = k == 0 ? 9999 : 1;
                r->Range = k == 1 ? 9999 : 0;
                r->Modifier = k == 2 ? 3 : -1;
                e = std::move(r);
            } else if (k % 5 == 0) {
                auto g = std::make_unique<GoldEntry>(&t);
                g->Count = 2 + k % 3;
                g->Die = 6;
                g->Multiplier = 1.5f;
                e = std::move(g);
            } else if (k % 7 == 0) {
                e = std::make_unique<NoneEntry>(&t);
            } else {
                auto item = std::make_unique<ItemEntry>(&t);
                item->Name = "nw_it_mpotion" + std::to_string(100 + (i * 7 + k) % 900);
                item->Count = 1 + k % 3;
                item->Range = k % 3;
                e = std::move(item);
            }
            // Under PickMultipleFrom the key is a chance, 5 + 4k, so the references get 5, 9, 13
            // and 17; level-range keys stay within 1 to 6.
            e->DecisionKey = t.Command == DecisionMode::PickByLevelRange ? 1 + k % 6
                        : t.Command == DecisionMode::PickBySpecific ? k % 2
                        : t.Command == DecisionMode::PickMultipleFrom ? 5 + k * 4
                        : k % 4;
            // Taken before the move, which leaves e null; the entry itself stays at its address.
            TableEntry& added = *e;
            t.entries.push_back(std::move(e));
            if (added.getKind() == NodeKind::TableRef) doc.countReference(static_cast<TableRefEntry&>(added));
        }
    }
}

OddsFile measureOddsFile() {
    OddsFile file;
    {
        // The inner scope destroys the built document before any load is timed.
        TableDocument built;
        buildOddsDocument(built);
        file.bytes = built.toXml();
    }
    file.loadSeconds = bestOnFreshDocuments(5, [&](TableDocument& doc) {
        if (!doc.loadDocumentFrom(file.bytes, "odds.xml")) std::fprintf(stderr, "load failed\n");
    });
    return file;
}

}  // namespace lootforge::bench
