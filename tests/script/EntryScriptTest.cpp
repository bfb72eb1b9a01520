// The action code of each entry kind, the item name pool and the profile blocks.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ScriptFixture.h"
#include "script/ItemStringPool.h"

namespace lootforge::test {
namespace {

// Compares the script text written for loot table entries, byte for byte and with its CR LF line
// ends, with the expected NWScript. Tests build tables and entries through the fixture, then ask
// code() for one entry's text or body() for a whole table's. Two pieces of shared state steer the
// result. Item names must be registered in the pool before their code is written, or the whole
// name is used, and a table's reference count decides whether a reference calls a function or
// writes the body in place.
class EntryScriptTest : public ::testing::Test, public ScriptFixture {
protected:
    // The fixture is a base class, so it is fully constructed before this initializer calls
    // table().
    Table& chest = table("chest", TableType::Treasure, true, 100);
};

TEST_F(EntryScriptTest, GoldWritesDiceAndMultiplierWithTwoDecimals) {
    struct Case {
        int count, die;
        float multiplier;
        const char* expected;
    };
    // 2.345f is stored slightly above 2.345 and therefore rounds to 2.35, while 0.004f drops to
    // 0.00. Zero counts and negative dice are written as they are, without clamping.
    for (const Case& c : std::vector<Case>{
             {1, 6, 1.0f, " MyCreateGold (1,6,1.00);"},
             {2, 7, 0.5f, " MyCreateGold (2,7,0.50);"},
             {12, 100, 2.345f, " MyCreateGold (12,100,2.35);"},
             {0, -3, 0.004f, " MyCreateGold (0,-3,0.00);"},
         }) {
        GoldEntry& g = gold(chest);
        g.Count = c.count;
        g.Die = c.die;
        g.Multiplier = c.multiplier;
        EXPECT_EQ(code(g), c.expected);
    }
}

TEST_F(EntryScriptTest, ItemNamesArePooledByTheirPrefixBeforeTheTrailingDigits) {
    struct Case {
        const char* name;
        int digits, number;
        const char* prefix;  // null: not pooled
    };
    // At most five trailing digits are split off, so "abc123456" leaves the prefix "abc1" and the
    // number 23456. "x0" shows that the digit count, not the number, tells whether a name is
    // pooled. "123" has an empty prefix and is still pooled, which is why null rather than ""
    // marks the names that are not.
    for (const Case& c : std::vector<Case>{
             {"nw_it_gold001", 3, 1, "nw_it_gold"},
             {"abc123456", 5, 23456, "abc1"},  // at most five digits
             {"123", 3, 123, ""},
             {"x0", 1, 0, "x"},
             {"nw_it_torch", 0, 0, nullptr},
             {"", 0, 0, nullptr},
         }) {
        SCOPED_TRACE(c.name);
        // Empties the pool so that the prefix of this case gets index 0.
        pool.clear();
        const auto& item = add<ItemEntry>(chest, c.name);
        item.registerStrings(pool);
        const ItemNameParts parts = splitItemName(item.Name);
        EXPECT_EQ(parts.digits, c.digits);
        EXPECT_EQ(parts.number, c.number);
        if (c.prefix) {
            EXPECT_EQ(parts.prefix, c.prefix);
            ASSERT_EQ(pool.size(), 1u);
            EXPECT_EQ(pool.text(0), c.prefix);
        } else {
            EXPECT_EQ(pool.size(), 0u);
        }
    }
}

TEST_F(EntryScriptTest, EqualPrefixesShareOnePoolTextAndCaseMatters) {
    std::vector<ItemEntry*> items;
    for (const char* name : {"nw_it_gold001", "nw_it_gold002", "nw_it_mpotion003", "NW_IT_GOLD004", "nw_it_gold9"})
        items.push_back(&add<ItemEntry>(chest, name));
    // Registers the entries in table order. A prefix gets its index when it is first met, so g_sS0
    // is "nw_it_gold", and the second and the last item reuse it.
    chest.registerStrings(pool);

    EXPECT_EQ(std::vector<std::string>(pool.texts().begin(), pool.texts().end()),
              (std::vector<std::string>{"nw_it_gold", "nw_it_mpotion", "NW_IT_GOLD"}));
    // The number after P is the count of digits split off. The call passes 2 for "002", so P3 is
    // what still tells it from "2" or "02".
    EXPECT_EQ(code(*items[1]), " MyCreateItemOnObjectA0_P3 (g_sS0,2);");
    EXPECT_EQ(code(*items[2]), " MyCreateItemOnObjectA0_P3 (g_sS1,3);");
    EXPECT_EQ(code(*items[3]), " MyCreateItemOnObjectA0_P3 (g_sS2,4);");
    // Shares the prefix of "nw_it_gold001" but has a single digit, hence P1 with the same pool
    // text.
    EXPECT_EQ(code(*items[4]), " MyCreateItemOnObjectA0_P1 (g_sS0,9);");
    EXPECT_EQ(pool.find("nw_it_mpotion"), 1);
    // The start of a pooled text is no match; find() compares whole texts and gives -1 when there
    // is none.
    EXPECT_EQ(pool.find("nw_it_"), -1);
}

TEST_F(EntryScriptTest, ItemCallDependsOnPoolingAndStackSize) {
    struct Case {
        const char* name;
        int count, range;
        const char* expected;
    };
    // The number after A counts the stack arguments. A range above 1 passes count and range (A2).
    // Otherwise a count above 1 is passed alone (A1), and a count of 0 or 1 passes neither (A0).
    // So 3 with range 0 gives A1, and 1 with range 2 gives A2. An item without a name writes
    // nothing, whatever its count.
    for (const Case& c : std::vector<Case>{
             {"nw_it_gold001", 5, 6, " MyCreateItemOnObjectA2_P3 (g_sS0,1,5,6);"},
             {"nw_it_gold001", 1, 1, " MyCreateItemOnObjectA0_P3 (g_sS0,1);"},
             {"nw_it_gold001", 3, 0, " MyCreateItemOnObjectA1_P3 (g_sS0,1,3);"},
             {"abc07", 1, 2, " MyCreateItemOnObjectA2_P2 (g_sS0,7,1,2);"},
             {"nw_it_torch", 1, 1, " MyCreateItemOnObjectA0_P0 (\"nw_it_torch\");"},
             {"nw_it_torch", 3, 1, " MyCreateItemOnObjectA1_P0 (\"nw_it_torch\",3);"},
             {"nw_it_torch", 0, 1, " MyCreateItemOnObjectA0_P0 (\"nw_it_torch\");"},
             {"nw_it_torch", 2, 9, " MyCreateItemOnObjectA2_P0 (\"nw_it_torch\",2,9);"},
             {"", 5, 6, ""},
         }) {
        SCOPED_TRACE(c.name);
        pool.clear();
        auto& item = add<ItemEntry>(chest, c.name);
        item.Count = c.count;
        item.Range = c.range;
        item.registerStrings(pool);
        EXPECT_EQ(code(item), c.expected);
    }
    // An item whose prefix the export did not pool is written by its whole name.
    pool.clear();
    EXPECT_EQ(code(add<ItemEntry>(chest, "nw_it_gold001")), " MyCreateItemOnObjectA0_P0 (\"nw_it_gold001\");");
}

// Unlike the gold and item calls, these lines bring their own indentation and CR LF. The two kinds
// differ in the object type constant, and an entry without a name writes nothing.
TEST_F(EntryScriptTest, SpawnEntriesWriteALineOfTheirOwn) {
    Table& goblins = table("goblins", TableType::Encounter, true, 200);
    Table& crates = table("crates", TableType::Placeable, true, 300);
    EXPECT_EQ(code(add<EncounterEntry>(goblins, "nw_goblina")),
              "  CreateDelayProfileSpawn (g_fDelay, \"nw_goblina\", OBJECT_TYPE_CREATURE, g_loc, g_nSingleShot, "
              "g_sProfile);\r\n");
    EXPECT_EQ(code(add<PlaceableEntry>(crates, "plc_crate")),
              "  CreateDelayProfileSpawn (g_fDelay, \"plc_crate\", OBJECT_TYPE_PLACEABLE, g_loc, g_nSingleShot, "
              "g_sProfile);\r\n");
    EXPECT_EQ(code(add<EncounterEntry>(goblins)), "");
    EXPECT_EQ(code(add<PlaceableEntry>(crates)), "");
}

TEST_F(EntryScriptTest, ReferenceToATableWithItsOwnFunctionCallsIt) {
    Table& gems = table("gems");
    ref(chest, "gems");
    ref(chest, "gems");  // referenced twice: gems has a function
    struct Case {
        int count, range, modifier, specific;
        const char* expected;
    };
    // A range of 0 or 1 means a fixed count; 2 with range 3 becomes 2 + Random (3), which is 2 to
    // 4 rounds. For Modifier and Specific, -1 means unset, whereas 0 is a real value and is
    // written. The old g_nM or g_nS is saved before the call and put back after it, inside the
    // loop, so that changes do not add up over the rounds.
    for (const Case& c : std::vector<Case>{
             {1, 1, -1, -1, " CI_gems();"},
             {1, 0, -1, -1, " CI_gems();"},
             {2, 3, 2, -1,
              " { int n = 2 + Random (3); int i; for (i = 0; i < n; i++) { int nMS = g_nM; g_nM += 2; CI_gems(); "
              "g_nM = nMS; } }"},
             {3, 1, -1, -1, " { int i; for (i = 0; i < 3; i++) CI_gems(); }"},
             {1, 1, 0, -1, " { int nMS = g_nM; g_nM += 0; CI_gems(); g_nM = nMS; }"},
             {1, 1, -1, 1, " { int nSS = g_nS; g_nS = 1; CI_gems(); g_nS = nSS; }"},
             {1, 1, 5, 0, " { int nMS = g_nM; g_nM += 5; int nSS = g_nS; g_nS = 0; CI_gems(); g_nM = nMS; g_nS = nSS; }"},
         }) {
        TableRefEntry& r = add<TableRefEntry>(chest, "gems");
        r.Count = c.count;
        r.Range = c.range;
        r.Modifier = c.modifier;
        r.Specific = c.specific;
        EXPECT_EQ(code(r), c.expected);
    }
    // Entries made with add() do not raise the count, so the seven cases above leave it at the two
    // from ref().
    EXPECT_EQ(gems.referenceCount, 2);
}

// With a single reference the body stands between braces at the place of the call, and no CI_
// function is called.
TEST_F(EntryScriptTest, ReferenceToATableReferencedOnceWritesItsBodyInPlace) {
    Table& gems = table("gems");
    gold(gems, 1);
    TableRefEntry& r = ref(chest, "gems");
    EXPECT_EQ(code(r), " {\r\n MyCreateGold (1,6,1.00);\r\n\r\n }");
    // The body's debug line comes along, every time it is written.
    EXPECT_EQ(code(r, true), " {\r\n  dbSpeak (\"gems\");\r\n MyCreateGold (1,6,1.00);\r\n\r\n }");

    r.Count = 2;
    r.Modifier = 3;
    // The loop's own braces enclose the body here, so no second pair is written. g_nM is restored
    // after the body but still inside the loop.
    EXPECT_EQ(code(r),
              " { int i; for (i = 0; i < 2; i++) { int nMS = g_nM; g_nM += 3;\r\n MyCreateGold (1,6,1.00);\r\n\r\n"
              " g_nM = nMS; } }");
}

// A reference is resolved by type as well as name. Without a target even the loop for the count of
// 3 is left out, so no empty block remains.
TEST_F(EntryScriptTest, DanglingReferenceWritesNothing) {
    table("gems", TableType::Encounter);  // same name, other type
    TableRefEntry& r = ref(chest, "gems");
    r.Count = 3;
    EXPECT_EQ(code(r), "");
}

TEST_F(EntryScriptTest, NestedInPlaceBodiesAreWrittenInsideEachOther) {
    Table& a = table("a");
    Table& b = table("b");
    Table& c = table("c");
    ref(chest, "a");
    gold(a, 1);
    ref(a, "b", 1);
    ref(b, "c", 1);
    a.Command = DecisionMode::PickMultipleFrom;  // both entries of a act
    a.entries[0]->DecisionKey = 100;
    a.entries[1]->DecisionKey = 100;
    add<ItemEntry>(c, "nw_it_torch", 1);
    // Each level opens its brace before the inner body and closes it after that body's line end,
    // so the closings follow in reverse order: c's body ends first, then b's.
    EXPECT_EQ(body(a),
              " MyCreateGold (1,6,1.00);\r\n"
              " {\r\n"
              " {\r\n"
              " MyCreateItemOnObjectA0_P0 (\"nw_it_torch\");\r\n"
              "\r\n }\r\n"
              "\r\n }\r\n");
    // Confirms that b was written in place because it has one reference.
    EXPECT_EQ(b.referenceCount, 1);
}

TEST_F(EntryScriptTest, ACircleOfInPlaceBodiesEndsAtTheReferenceThatClosesIt) {
    // a -> b -> a, each referenced once: a hand-edited file. The reference
    // back into a body being written writes nothing.
    Table& a = table("a", TableType::Treasure, true);
    Table& b = table("b");
    ref(a, "b", 1);
    ref(b, "a", 1);
    gold(b, 0);
    // The opening brace belongs to the reference to b. Inside, the reference back to a writes
    // nothing but still gets its line end, then come the closing brace and the line end of a's own
    // entry.
    EXPECT_EQ(body(a), " {\r\n\r\n\r\n }\r\n");
    EXPECT_EQ(body(b), " {\r\n\r\n\r\n }\r\n");
    // A table referencing itself once.
    Table& self = table("self", TableType::Treasure, true);
    ref(self, "self", 1);
    // The closing reference is the table's own entry here, so no braces appear and just the line
    // end is left.
    EXPECT_EQ(body(self), "\r\n");
}

TEST_F(EntryScriptTest, ALongChainOfInPlaceBodiesNeedsNoDeepCallStack) {
    // Each table referenced once by the one before: the bodies nest 100,000 deep.
    const int depth = 100000;
    // Walks down the chain by pointer, so a Table must stay at its address while further tables
    // are added. The fixture member chest needs the same.
    Table* previous = &chest;
    for (int i = 0; i < depth; ++i) {
        Table& t = table("t" + std::to_string(i));
        ref(*previous, t.Name, 1);
        previous = &t;
    }
    gold(*previous, 1);
    std::string text = body(chest);
    const std::string opening = " {\r\n";
    EXPECT_EQ(text.substr(0, opening.size() * 2), opening + opening);
    EXPECT_NE(text.find(" {\r\n MyCreateGold (1,6,1.00);\r\n\r\n }"), std::string::npos);
    // Each level adds 4 characters before and 6 after the inner body, and the gold line has 27,
    // which makes 100,000 * 10 + 27 = 1,000,027. The total shows a lost or doubled level without
    // building a second text of that size.
    EXPECT_EQ(text.size(), depth * (opening.size() + std::string("\r\n }\r\n").size()) +
                               std::string(" MyCreateGold (1,6,1.00);\r\n").size());
}

// The cases below fill this by position, so the order of the fields must match their initializers.
struct ProfileCase {
    const char* label;
    const char* name;
    int respawnType, respawnTime;
    const char* respawnName;
    const char* spawn;
    const char* sound;
    int damage;
    const char* treasure;
    // Decides whether an "else" line comes before the condition, which chains the blocks of one
    // table.
    bool first;
    const char* expected;
};

TEST_F(EntryScriptTest, ProfileBlocks) {
    Table& profiles = table("Profiles", TableType::Profile, true);
    // The name is lowered before it is written. An asterisk splits it into the parts before and
    // after, so "*_Boss" becomes "" and "_boss", and "*" gives two empty parts. nRespawnStyle is
    // written even when it is 0, but the other lines appear when there is something to set: empty
    // texts and a damage of 0 are left out, a negative damage is kept. Respawn set and time also
    // need a respawn type other than 0.
    for (const ProfileCase& c : std::vector<ProfileCase>{
             {"only a name, first; the name is compared in lower case", "Mimic", 0, 300, "", "", "", 0, "", true,
              "  if (sTreasureSet == \"mimic\")\r\n  {\r\n    nRespawnStyle = 0;\r\n  }\r\n"},
             {"not first", "mimic", 0, 300, "", "", "", 0, "", false,
              "  else\r\n  if (sTreasureSet == \"mimic\")\r\n  {\r\n    nRespawnStyle = 0;\r\n  }\r\n"},
             {"every field", "Chest", 1, 45, "crates", "nw_mimic", "as_cv_chestopen1", 12, "nw_high", true,
              "  if (sTreasureSet == \"chest\")\r\n  {\r\n"
              "    nRespawnStyle = 1;\r\n"
              "    sRespawnSetAlias = \"crates\";\r\n"
              "    nRespawnTime = 45;\r\n"
              "    sDeathOpenSpawn = \"nw_mimic\";\r\n"
              "    sDeathOpenSound = \"as_cv_chestopen1\";\r\n"
              "    nDeathOpenDamage = 12;\r\n"
              "    sTreasureSetAlias = \"nw_high\";\r\n"
              "  }\r\n"},
             {"respawn with time 0 and default set", "chest", 1, 0, "", "", "", 0, "", true,
              "  if (sTreasureSet == \"chest\")\r\n  {\r\n    nRespawnStyle = 1;\r\n  }\r\n"},
             {"no respawn writes no respawn set or time", "chest", 0, 45, "crates", "", "", 0, "", true,
              "  if (sTreasureSet == \"chest\")\r\n  {\r\n    nRespawnStyle = 0;\r\n  }\r\n"},
             {"asterisk at the end", "Chest*", 0, 300, "", "", "", 0, "", true,
              "  if (MatchPartialProfileName (sTreasureSet, \"chest\", \"\"))\r\n  {\r\n    nRespawnStyle = 0;\r\n  }\r\n"},
             {"asterisk at the start", "*_Boss", 0, 300, "", "", "", 0, "", true,
              "  if (MatchPartialProfileName (sTreasureSet, \"\", \"_boss\"))\r\n  {\r\n    nRespawnStyle = 0;\r\n  }\r\n"},
             {"asterisk alone, negative damage", "*", 0, 300, "", "", "", -4, "", true,
              "  if (MatchPartialProfileName (sTreasureSet, \"\", \"\"))\r\n  {\r\n    nRespawnStyle = 0;\r\n"
              "    nDeathOpenDamage = -4;\r\n  }\r\n"},
         }) {
        SCOPED_TRACE(c.label);
        auto& p = add<ProfileEntry>(profiles, c.name);
        p.RespawnType = c.respawnType;
        p.RespawnTime = c.respawnTime;
        p.RespawnName = c.respawnName;
        p.DeathOpenSpawn = c.spawn;
        p.DeathOpenSound = c.sound;
        p.DeathOpenDamage = c.damage;
        p.TreasureTable = c.treasure;
        // A new context for each case, as the comparison below takes its whole text.
        ScriptContext ctx;
        EXPECT_TRUE(p.writeProfileBlock(ctx, c.first));
        EXPECT_EQ(ctx.text(), c.expected);
        // A profile has no action of its own in a table body.
        EXPECT_EQ(code(p), "");
    }
}

// The result must be fully empty, without a line end or an empty block.
TEST_F(EntryScriptTest, NoneWritesNothing) { EXPECT_EQ(code(none(chest, 4)), ""); }

}  // namespace
}  // namespace lootforge::test
