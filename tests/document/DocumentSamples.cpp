/*
 * Builds one sample document in memory and holds, separately, the exact XML expected for it, so
 * that writer and loader tests can compare against a fixed text. Two local helpers create a table
 * or an entry, hand ownership to the document or table, and return a reference through which the
 * builder sets the remaining fields. The expected text is a literal and not the output of the
 * writer, so a change to the sample values or to the format must be made in both places.
 */
#include "DocumentSamples.h"

#include <memory>

namespace lootforge::test {
namespace {

// The returned reference stays valid while more entries are added: the vector may move its
// pointers, but the entry itself stays where it is on the heap.
template <class Entry>
Entry& append(Table& table, int chance, const std::string& name = {}) {
    auto entry = std::make_unique<Entry>(&table);
    entry->DecisionKey = chance;
    // Without a name, the entry keeps the one its constructor gave it.
    if (!name.empty()) entry->Name = name;
    // The reference must be taken before the move, which leaves the local pointer null.
    Entry& added = *entry;
    table.entries.push_back(std::move(entry));
    return added;
}

// The table is filled in before the document takes it over. The result refers to the table inside
// the document, so callers can append entries to it.
Table& addTable(TableDocument& doc, TableType type, const std::string& name, DecisionMode mode, bool global,
                int number) {
    auto table = std::make_unique<Table>(type, name);
    table->Command = mode;
    table->Global = global;
    table->Number = number;
    return doc.addTable(std::move(table));
}

}  // namespace

void buildSampleDocument(TableDocument& doc) {
    // This call leaves the document without tables, so the four below are the whole content and
    // the profile table has to be added explicitly.
    doc.newDocument(false);

    Table& loot = addTable(doc, TableType::Treasure, "loot", DecisionMode::PickOneOf, true, 100);
    append<NoneEntry>(loot, 5);
    auto& gold = append<GoldEntry>(loot, 10);
    gold.Count = 2;
    gold.Die = 4;
    gold.Multiplier = 1.5f;
    auto& item = append<ItemEntry>(loot, 20, "nw_it_gem001");
    item.Range = 3;
    // The table gems does not exist yet; a reference is just a name at this point. Its other
    // fields stay at their defaults and appear in the XML as Count 1, Range 0, Modifier -1 and
    // Specific -1.
    append<TableRefEntry>(loot, 30, "gems");

    // PickMultipleFrom is written as Command 2, and the number -1 leaves the Number line out.
    Table& gems = addTable(doc, TableType::Treasure, "gems", DecisionMode::PickMultipleFrom, false, -1);
    // loot and gems name each other, so after a load each has a reference count of one. Here the
    // four optional fields differ from their defaults and from one another, so swapped fields
    // would show.
    auto& ref = append<TableRefEntry>(gems, 40, "loot");
    ref.Count = 2;
    ref.Range = 4;
    ref.Modifier = 5;
    ref.Specific = 1;

    // The number 0 is left out of the XML just like -1.
    Table& spawns = addTable(doc, TableType::Encounter, "spawns", DecisionMode::PickOneOf, true, 0);
    auto& goblin = append<EncounterEntry>(spawns, 1, "nw_goblina");
    goblin.Count = 2;
    goblin.Range = 2;
    append<PlaceableEntry>(spawns, 7, "plc_chest1");

    Table& profiles = addTable(doc, TableType::Profile, "Profiles", DecisionMode::PickOneOf, true, -1);
    // The 99 has no counterpart in the expected XML, which lets a test prove that a profile's key
    // is not saved.
    auto& profile = append<ProfileEntry>(profiles, 99, "chest*");
    profile.RespawnType = 1;
    profile.RespawnTime = 600;
    profile.RespawnName = "plc_chest1";
    profile.DeathOpenSpawn = "nw_rat";
    profile.DeathOpenSound = "as_sw_chestop1";
    profile.DeathOpenDamage = 5;
    profile.TreasureTable = "loot";
}

std::string sampleDocumentXml() {
    // Of the four tables only loot has a Number line, since its 100 is the only positive number.
    // The float 1.5 appears with six decimals.
    return crlfLines({
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>",
        "<lootforge-data>",
        " <Table>",
        "  <Name>loot</Name>",
        "  <Command>1</Command>",
        "  <Global>1</Global>",
        "  <TableType>0</TableType>",
        "  <Number>100</Number>",
        "  <None>",
        "   <Chance>5</Chance>",
        "  </None>",
        "  <Gold>",
        "   <Chance>10</Chance>",
        "   <Count>2</Count>",
        "   <Die>4</Die>",
        "   <Multiplier>1.500000</Multiplier>",
        "  </Gold>",
        "  <Item>",
        "   <Chance>20</Chance>",
        "   <Name>nw_it_gem001</Name>",
        "   <Count>1</Count>",
        "   <Range>3</Range>",
        "  </Item>",
        "  <TableRef>",
        "   <Chance>30</Chance>",
        "   <Name>gems</Name>",
        "   <Count>1</Count>",
        "   <Range>0</Range>",
        "   <Modifier>-1</Modifier>",
        "   <Specific>-1</Specific>",
        "  </TableRef>",
        " </Table>",
        " <Table>",
        "  <Name>gems</Name>",
        "  <Command>2</Command>",
        "  <Global>0</Global>",
        "  <TableType>0</TableType>",
        "  <TableRef>",
        "   <Chance>40</Chance>",
        "   <Name>loot</Name>",
        "   <Count>2</Count>",
        "   <Range>4</Range>",
        "   <Modifier>5</Modifier>",
        "   <Specific>1</Specific>",
        "  </TableRef>",
        " </Table>",
        " <Table>",
        "  <Name>spawns</Name>",
        "  <Command>1</Command>",
        "  <Global>1</Global>",
        "  <TableType>1</TableType>",
        "  <Encounter>",
        "   <Chance>1</Chance>",
        "   <Name>nw_goblina</Name>",
        "   <Count>2</Count>",
        "   <Range>2</Range>",
        "  </Encounter>",
        "  <Placeable>",
        "   <Chance>7</Chance>",
        "   <Name>plc_chest1</Name>",
        "  </Placeable>",
        " </Table>",
        " <Table>",
        "  <Name>Profiles</Name>",
        "  <Command>1</Command>",
        "  <Global>1</Global>",
        "  <TableType>3</TableType>",
        "  <Profile>",
        "   <Name>chest*</Name>",
        "   <RespawnType>1</RespawnType>",
        "   <RespawnTime>600</RespawnTime>",
        "   <RespawnName>plc_chest1</RespawnName>",
        "   <DeathOpenSpawn>nw_rat</DeathOpenSpawn>",
        "   <DeathOpenSound>as_sw_chestop1</DeathOpenSound>",
        "   <DeathOpenDamage>5</DeathOpenDamage>",
        "   <TreasureTable>loot</TreasureTable>",
        "  </Profile>",
        " </Table>",
        "</lootforge-data>",
    });
}

}  // namespace lootforge::test
