/*
 * Builds documents that strain a drop-odds calculation by depth, item count, path count or repeat
 * count, and reads the peak memory of the process. buildOddsShape adds tables through addTable,
 * fills them through addEntry and returns the first one as the root. It needs an empty document,
 * since it finds tables by position, and a size of at least 1, since the chains put their final
 * entry into the last table.
 */
#include "OddsShapes.h"

#include <memory>

#if defined(__unix__)
#include <sys/resource.h>
#endif

#include "model/Entries.h"
#include "model/Table.h"
#include "model/TableDocument.h"

namespace lootforge::bench {
namespace {

Table& addTable(TableDocument& doc, const std::string& name, DecisionMode mode, bool global = false) {
    auto t = std::make_unique<Table>(TableType::Treasure, name);
    t->Command = mode;
    t->Global = global;
    return doc.addTable(std::move(t));
}

// The name is set before countReference sees the reference; callers set Count, Range or Modifier
// afterwards through the returned entry. The if constexpr drops the call for the other entry
// types.
template <class Entry>
Entry& addEntry(TableDocument& doc, Table& t, const std::string& name, int key) {
    auto e = std::make_unique<Entry>(&t);
    e->Name = name;
    e->DecisionKey = key;
    Entry& added = *e;
    t.entries.push_back(std::move(e));
    if constexpr (std::is_same_v<Entry, TableRefEntry>) doc.countReference(added);
    return added;
}

std::string numbered(const char* prefix, int i) { return prefix + std::to_string(i); }

}  // namespace

const char* shapeName(OddsShape shape) {
    switch (shape) {
    case OddsShape::DeepChain: return "deep chain";
    case OddsShape::RareItems: return "rare items under a large range";
    case OddsShape::ModifierDiamond: return "modifier diamond";
    case OddsShape::GoldRepeats: return "repeated references with gold";
    }
    return "";
}

int baseSize(OddsShape shape) {
    switch (shape) {
    case OddsShape::DeepChain: return 1000;
    case OddsShape::RareItems: return 1000;
    case OddsShape::ModifierDiamond: return 20;
    case OddsShape::GoldRepeats: return 4;
    }
    return 1;
}

Table& buildOddsShape(TableDocument& doc, OddsShape shape, int size) {
    switch (shape) {
    case OddsShape::DeepChain: {
        for (int i = 0; i < size; ++i) addTable(doc, numbered("C", i), DecisionMode::PickOneOf, i == 0);
        // Stops one short of the end: with size 3, C0 refers to C1 and C1 to C2, which then gets
        // the item.
        for (int i = 0; i + 1 < size; ++i)
            addEntry<TableRefEntry>(doc, *doc.tables()[static_cast<std::size_t>(i)], numbered("C", i + 1), 1);
        addEntry<ItemEntry>(doc, *doc.tables().back(), "nw_it_gem001", 1);
        break;
    }
    case OddsShape::RareItems: {
        // top stays valid while Leaf is added, since the document holds its tables by pointer.
        Table& top = addTable(doc, "Top", DecisionMode::PickMultipleFrom, true);
        Table& leaf = addTable(doc, "Leaf", DecisionMode::PickOneOf);
        for (int i = 0; i < 20; ++i) {
            auto& r = addEntry<TableRefEntry>(doc, top, "Leaf", 100);
            r.Count = 1;
            r.Range = 9999;
        }
        for (int i = 0; i < size; ++i) addEntry<ItemEntry>(doc, leaf, numbered("gem", i), 1);
        break;
    }
    case OddsShape::ModifierDiamond: {
        // Adds one table more than size: size 20 gives 21 tables and, with two references per
        // level, 2^20 = 1,048,576 paths from L0 to L20.
        for (int i = 0; i <= size; ++i)
            addTable(doc, numbered("L", i), i < size ? DecisionMode::PickOneOf : DecisionMode::PickByLevelRange, i == 0);
        for (int i = 0; i < size; ++i) {
            Table& t = *doc.tables()[static_cast<std::size_t>(i)];
            addEntry<TableRefEntry>(doc, t, numbered("L", i + 1), 1).Modifier = 0;
            // i % 30 keeps the shift within an int: level 29 gives 536,870,912 and level 30 starts
            // again at 1.
            addEntry<TableRefEntry>(doc, t, numbered("L", i + 1), 1).Modifier = 1 << (i % 30);
        }
        for (int r = 1; r <= 6; ++r) addEntry<ItemEntry>(doc, *doc.tables().back(), numbered("range", r), r);
        break;
    }
    case OddsShape::GoldRepeats: {
        for (int i = 0; i < size; ++i) addTable(doc, numbered("G", i), DecisionMode::PickOneOf, i == 0);
        // Repeats multiply along the chain: at size 4, three references of 9,999 runs each make
        // 9,999^3, about 10^12, runs of G3.
        for (int i = 0; i + 1 < size; ++i)
            addEntry<TableRefEntry>(doc, *doc.tables()[static_cast<std::size_t>(i)], numbered("G", i + 1), 1).Count = 9999;
        auto& g = addEntry<GoldEntry>(doc, *doc.tables().back(), "Gold", 1);
        g.Count = 9999;
        g.Die = 9999;
        break;
    }
    }
    return *doc.tables().front();
}

double peakMegabytes() {
#if defined(__unix__)
    rusage usage{};
    // Linux gives ru_maxrss in kilobytes, so 51,200 becomes 50 MB. It is a high-water mark that
    // does not fall, so a later reading in the same process still includes earlier peaks.
    if (getrusage(RUSAGE_SELF, &usage) == 0) return static_cast<double>(usage.ru_maxrss) / 1024.0;
#endif
    return 0.0;
}

}  // namespace lootforge::bench
