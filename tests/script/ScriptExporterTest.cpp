// Whole exported files, the file's sections, the export list, and what the
// export refuses, warns about and writes.

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "ScriptFixture.h"
#include "ScriptedPrompter.h"
#include "TempDir.h"
#include "resources/StringTable.h"
#include "script/ScriptExporter.h"
#include "script/StoredTexts.h"

namespace lootforge::test {
namespace {

// Checks the exported script text, the refusals and warnings, and the writing of the file.
// Constants and small helpers hold the fixed parts of a script, and tests join them with the
// generated parts they expect, so whole files are compared exactly, including \r\n line ends.
// ScriptExporter::generate is tested first, on documents built in memory, and gives the text
// together with its refusals and unordered tables. The ExportRunTest cases then go through
// ScriptExporter::run, which also asks a prompter and writes to disk. A change to the generated
// layout has to be made in the matching constant as well.
const std::string kSilent = "void dbSpeak (string s)\r\n{\r\n}\r\n";
const std::string kLog = "void dbSpeak (string s)\r\n{\r\n    PrintString (s);\r\n}\r\n";
const std::string kSpeak = "void dbSpeak (string s)\r\n{\r\n    SpeakString (s);\r\n}\r\n";

// These constants are expected in each script, even one without treasure tables. The TREASURE_U_
// constants of the document's own numbered tables follow them directly.
const std::string kStandardConstants =
    "int TREASURE_LOW = 1;\r\n"
    "int TREASURE_MEDIUM = 2;\r\n"
    "int TREASURE_HIGH = 3;\r\n"
    "int TREASURE_BOSS = 4;\r\n"
    "int TREASURE_BOOK = 5;\r\n"
    "int TREASURE_FEAT = 11;\r\n"
    "int TREASURE_NPC_LOW = 12;\r\n"
    "int TREASURE_NPC_MEDIUM = 13;\r\n"
    "int TREASURE_NPC_HIGH = 14;\r\n"
    "int TREASURE_NPC_BOSS = 15;\r\n"
    "int TREASURE_NONE = 16;\r\n";

// The function takes the object parameters as oT, oA but hands them on as oA, oT, the order that
// GenerateTreasure declares. Types 1 to 4 map to the constants with the values 12 to 15.
const std::string kNpcTreasure =
    "void GenerateNPCTreasure (int nType = 1, object oT = OBJECT_SELF, object oA = OBJECT_SELF)\r\n"
    "{\r\n"
    "  switch (nType)\r\n"
    "  {\r\n"
    "    case 1: GenerateTreasure (TREASURE_NPC_LOW, oA, oT); break;\r\n"
    "    case 2: GenerateTreasure (TREASURE_NPC_MEDIUM, oA, oT); break;\r\n"
    "    case 3: GenerateTreasure (TREASURE_NPC_HIGH, oA, oT); break;\r\n"
    "    case 4: GenerateTreasure (TREASURE_NPC_BOSS, oA, oT); break;\r\n"
    "  }\r\n"
    "}\r\n\r\n";

// The text stops after the local variables because the profile blocks, if there are some, are
// written between this part and kProfileExecuteEnd. The blocks assign these variables.
const std::string kProfileExecuteStart =
    "int ProfileExecute (object oA, object oT, string sTreasureSet, \r\n"
    "    string sRespawnSet, string sRespawnSetAlt, int nGenTreasure, \r\n"
    "    int nGenDeathOpen, int nGenRespawn)\r\n"
    "{\r\n"
    "  int nRespawnStyle = RESPAWN_STYLE_RESPAWN;\r\n"
    "  int nRespawnTime = 0;\r\n"
    "  string sRespawnSetAlias = \"\";\r\n"
    "  string sTreasureSetAlias = \"\";\r\n"
    "  string sDeathOpenSpawn = \"\";\r\n"
    "  string sDeathOpenSound = \"\";\r\n"
    "  int nDeathOpenDamage = 0;\r\n\r\n";

// The opening block has no condition of its own. After profile blocks it is the body of the last
// else, so the lookup that may return FALSE runs only when no profile matched; without profiles it
// runs each time. The respawn set is then chosen in order: the given name, the profile's alias,
// the alternative, and last the tag of OBJECT_SELF.
const std::string kProfileExecuteEnd =
    "  {\r\n"
    "    int nT = TreasureTableNameToNumber (sTreasureSet);\r\n"
    "    if (nT < 0)\r\n"
    "      return FALSE;\r\n"
    "  }\r\n"
    "  \r\n"
    "  if (sRespawnSet == \"\")\r\n"
    "    sRespawnSet = sRespawnSetAlias;\r\n"
    "  if (sRespawnSet == \"\")\r\n"
    "    sRespawnSet = sRespawnSetAlt;\r\n"
    "  if (sRespawnSet == \"\")\r\n"
    "    sRespawnSet = GetTag (OBJECT_SELF);\r\n"
    "  \r\n"
    "  if (nGenTreasure)\r\n"
    "    GenerateProfileTreasure (sTreasureSet, sTreasureSetAlias, oA, oT);\r\n"
    "  if (nGenRespawn)\r\n"
    "    GenerateProfileRespawn (nRespawnStyle, nRespawnTime, sRespawnSet, sTreasureSet);\r\n"
    "  if (nGenDeathOpen)\r\n"
    "    GenerateProfileDeathOpen (oA, nDeathOpenDamage, sDeathOpenSpawn, sDeathOpenSound);\r\n"
    "  return TRUE;}\r\n\r\n";

// Prototypes, definitions and the Generate functions of both spawn types share this parameter
// list, default values included.
const std::string kSpawnParameters =
    "location loc, float fDelay = 0.0f, int nSingleShot = 0, string sProfile = \"\"";

// The file around the generated code, in the given style.
std::string replacementFile(const std::string& generated) {
    // Stored text 201 opens a script and 202 closes the replacement style.
    return std::string(storedText(201)) + generated + std::string(storedText(202));
}
// The respawn style adds text 204 before the generated code and 203 after 202, so the two styles
// differ on both sides of it.
std::string respawnFile(const std::string& generated) {
    return std::string(storedText(201)) + std::string(storedText(204)) + generated +
           std::string(storedText(202)) + std::string(storedText(203));
}

// A section without tables of its type.
std::string emptySpawnSection(const std::string& word) {
    // The six line ends are three gaps of two, left where prototypes, functions and constants
    // would stand. The word goes into both names: "Placeable" gives GeneratePlaceable and
    // PlaceableTableNameToNumber.
    return "\r\n\r\n\r\n\r\n\r\n\r\nvoid Generate" + word + " (int nType, " + kSpawnParameters +
           ")\r\n{\r\n  switch (nType)\r\n  {\r\n  }\r\n}\r\n\r\n"
           "int " + word + "TableNameToNumber (string sName)\r\n{\r\n  string s = GetStringLowerCase (sName);\r\n"
           "  return -1;\r\n}\r\n\r\n";
}

// Same layout as an empty spawn section, but the standard constants stand between the second and
// the third gap.
const std::string kEmptyTreasureSection =
    "\r\n\r\n" "\r\n\r\n" + kStandardConstants + "\r\n\r\n"
    "void GenerateTreasure (int nType, object oA, object oT)\r\n{\r\n  switch (nType)\r\n  {\r\n  }\r\n}\r\n\r\n"
    "int TreasureTableNameToNumber (string sName)\r\n{\r\n  string s = GetStringLowerCase (sName);\r\n"
    "  return -1;\r\n}\r\n\r\n";

// The text from the first `from` up to (not including) the next `to`.
std::string between(const std::string& text, const std::string& from, const std::string& to) {
    // The result includes `from` itself. The search for `to` begins behind it, so an end mark that
    // also occurs inside `from` does not cut the result short. For example, "abcabc" from "a" to
    // "c" gives "ab".
    auto start = text.find(from);
    // A missing start gives a text that says so, and the failed comparison then prints it. A
    // missing end gives the rest of the text.
    if (start == std::string::npos) return "<" + from + " not found>";
    auto end = text.find(to, start + from.size());
    return text.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

std::size_t occurrences(const std::string& text, const std::string& what) {
    std::size_t n = 0;
    // The search moves on by one character and not by the length of `what`, so overlapping matches
    // count: "aa" occurs twice in "aaa".
    for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

class ScriptExporterTest : public ::testing::Test, public ScriptFixture {
protected:
    // Gives the whole result without judging it, for tests that expect a refusal or a circle.
    GeneratedScript generate(ExportStyle style = ExportStyle::Replacement, DebugStyle debug = DebugStyle::Silent) {
        return ScriptExporter::generate(doc, style, debug);
    }
    // For documents that must export without trouble: it also checks that nothing was refused, no
    // stored text was missing and all tables could be put in order. A test that expects one of
    // these has to call generate instead.
    std::string text(ExportStyle style = ExportStyle::Replacement, DebugStyle debug = DebugStyle::Silent) {
        GeneratedScript script = generate(style, debug);
        EXPECT_FALSE(script.refused()) << script.refusals.front();
        EXPECT_FALSE(script.storedTextMissing);
        EXPECT_TRUE(script.unordered.empty());
        return script.text;
    }
};

TEST_F(ScriptExporterTest, DocumentWithoutGlobalTablesGivesACompleteFile) {
    gold(table("loose"), 1);  // neither global nor referenced: not exported
    doc.ensureProfilesTable();

    EXPECT_EQ(text(ExportStyle::Replacement), replacementFile(kSilent + kEmptyTreasureSection + kNpcTreasure));
    // The respawn style writes its sections in the order treasure, placeables, encounters, NPC
    // treasure and profiles. The replacement style has only the two treasure parts.
    EXPECT_EQ(text(ExportStyle::Respawn),
              respawnFile(kSilent + kEmptyTreasureSection + emptySpawnSection("Placeable") +
                          emptySpawnSection("Encounter") + kNpcTreasure + kProfileExecuteStart +
                          kProfileExecuteEnd));
}

// A treasure document: a global numbered table, a standard one, a table
// referenced once (written in place) and one referenced twice (own function).
class TreasureDocumentTest : public ScriptExporterTest, public ::testing::WithParamInterface<DebugStyle> {
protected:
    void SetUp() override {
        // With Pick Multiple From each entry has its own chance out of 100. An entry at 100 is
        // written without a roll, while gems at 50 gets "if (Random (100) < 50)".
        Table& chest = table("Chest", TableType::Treasure, true, 100);
        Table& gems = table("gems");
        Table& shared = table("shared");
        // The table is given no number. Its exact name makes it standard category 1, so it shows
        // up as case 1 and needs no TREASURE_U_ constant.
        Table& low = table("nw_low", TableType::Treasure, true);
        chest.Command = DecisionMode::PickMultipleFrom;
        gold(chest, 100);
        ref(chest, "gems", 50);
        ref(chest, "shared", 100);
        add<ItemEntry>(gems, "nw_it_gem001", 1);
        add<ItemEntry>(shared, "nw_it_torch", 1);
        low.Command = DecisionMode::PickMultipleFrom;
        // This second reference to shared is what turns it into a function, CI_shared, called from
        // both tables.
        ref(low, "shared", 100);
        add<ItemEntry>(low, "nw_it_gem002", 100);
        doc.ensureProfilesTable();
    }
};

TEST_P(TreasureDocumentTest, WholeFile) {
    const DebugStyle style = GetParam();
    const bool debug = style != DebugStyle::Silent;
    // Gives the line with which a table reports its name, or nothing in silent mode. gems has no
    // function but still reports itself from inside CI_Chest.
    auto dbg = [&](const std::string& table) { return debug ? "  dbSpeak (\"" + table + "\");\r\n" : ""; };
    const std::string& dbSpeak = style == DebugStyle::Log ? kLog : style == DebugStyle::Speak ? kSpeak : kSilent;

    // The CT_ prototypes come first, then the CI_ bodies with shared ahead of the two tables that
    // call it, then the CT_ functions, which leave early if InitializeGenerateTreasure fails. One
    // name takes three forms: CT_Chest keeps its case, TREASURE_U_CHEST is upper case, and the
    // lookup compares with "chest" because the script puts its argument in lower case first.
    const std::string treasure =
        "void CT_nw_low (object oA, object oT);\r\n"
        "void CT_Chest (object oA, object oT);\r\n"
        "\r\n\r\n"
        "void CI_shared ()\r\n{\r\n" + dbg("shared") +
        " MyCreateItemOnObjectA0_P0 (\"nw_it_torch\");\r\n"
        "}\r\n\r\n"
        "void CI_nw_low ()\r\n{\r\n" + dbg("nw_low") +
        " CI_shared();\r\n"
        " MyCreateItemOnObjectA0_P3 (g_sS0,2);\r\n"
        "}\r\n\r\n"
        "void CI_Chest ()\r\n{\r\n" + dbg("Chest") +
        " MyCreateGold (1,6,1.00);\r\n"
        "  if (Random (100) < 50)\r\n"
        "  { {\r\n" + dbg("gems") +
        " MyCreateItemOnObjectA0_P3 (g_sS0,1);\r\n"
        "\r\n }  }\r\n"
        " CI_shared();\r\n"
        "}\r\n\r\n"
        "void CT_nw_low (object oA, object oT)\r\n{\r\n"
        "  g_nM = 0; g_nS = 0;\r\n  if (!InitializeGenerateTreasure (oA, oT))\r\n    return;\r\n"
        "  CI_nw_low ();\r\n}\r\n\r\n"
        "void CT_Chest (object oA, object oT)\r\n{\r\n"
        "  g_nM = 0; g_nS = 0;\r\n  if (!InitializeGenerateTreasure (oA, oT))\r\n    return;\r\n"
        "  CI_Chest ();\r\n}\r\n\r\n"
        "\r\n\r\n" + kStandardConstants +
        "int TREASURE_U_CHEST = 100;\r\n"
        "\r\n\r\n"
        "void GenerateTreasure (int nType, object oA, object oT)\r\n{\r\n  switch (nType)\r\n  {\r\n"
        "    case 1: CT_nw_low (oA, oT); break;\r\n"
        "    case 100: CT_Chest (oA, oT); break;\r\n"
        "  }\r\n}\r\n\r\n"
        "int TreasureTableNameToNumber (string sName)\r\n{\r\n  string s = GetStringLowerCase (sName);\r\n"
        "  if (s == \"nw_low\") return 1;\r\n"
        "  if (s == \"chest\") return 100;\r\n"
        "  return -1;\r\n}\r\n\r\n";
    // Item names ending in digits share a pooled prefix: nw_it_gem001 and nw_it_gem002 become
    // g_sS0 with the numbers 1 and 2, passed to the P3 function. nw_it_torch has no digits and is
    // written whole.
    const std::string pool = "string g_sS0 = \"nw_it_gem\";\r\n";

    EXPECT_EQ(text(ExportStyle::Replacement, style), replacementFile(dbSpeak + pool + treasure + kNpcTreasure));
    // The treasure text is the same in both styles; only what stands around it changes.
    EXPECT_EQ(text(ExportStyle::Respawn, style),
              respawnFile(dbSpeak + pool + treasure + emptySpawnSection("Placeable") +
                          emptySpawnSection("Encounter") + kNpcTreasure + kProfileExecuteStart +
                          kProfileExecuteEnd));
}

INSTANTIATE_TEST_SUITE_P(DebugStyles, TreasureDocumentTest,
                         ::testing::Values(DebugStyle::Silent, DebugStyle::Log, DebugStyle::Speak));

TEST_F(ScriptExporterTest, RespawnDocumentWholeFile) {
    // The three tables cover the three sections. The placeable table is added after the encounter
    // table, yet its section is expected first, so the section order does not come from the
    // document.
    gold(table("nw_low", TableType::Treasure, true), 1);
    Table& goblins = table("goblins", TableType::Encounter, true, 200);
    add<EncounterEntry>(goblins, "nw_goblina", 1);
    Table& crates = table("Crates", TableType::Placeable, true, 300);
    crates.Command = DecisionMode::PickMultipleFrom;
    add<PlaceableEntry>(crates, "plc_crate", 100);
    Table& profiles = table("Profiles", TableType::Profile, true);
    auto& chest = add<ProfileEntry>(profiles, "chest*");
    chest.RespawnType = 1;
    chest.RespawnName = "Crates";
    chest.RespawnTime = 60;
    gold(profiles, 1);  // not a profile: passed over
    auto& mimic = add<ProfileEntry>(profiles, "Mimic");
    mimic.DeathOpenSpawn = "goblins";
    mimic.DeathOpenDamage = 5;
    add<ProfileEntry>(table("More", TableType::Profile, true), "never");  // only the first profile table counts

    // No table holds an item, so no pooled strings stand before this part.
    const std::string treasure =
        "void CT_nw_low (object oA, object oT);\r\n"
        "\r\n\r\n"
        "void CI_nw_low ()\r\n{\r\n MyCreateGold (1,6,1.00);\r\n}\r\n\r\n"
        "void CT_nw_low (object oA, object oT)\r\n{\r\n"
        "  g_nM = 0; g_nS = 0;\r\n  if (!InitializeGenerateTreasure (oA, oT))\r\n    return;\r\n"
        "  CI_nw_low ();\r\n}\r\n\r\n"
        "\r\n\r\n" + kStandardConstants +
        "\r\n\r\n"
        "void GenerateTreasure (int nType, object oA, object oT)\r\n{\r\n  switch (nType)\r\n  {\r\n"
        "    case 1: CT_nw_low (oA, oT); break;\r\n"
        "  }\r\n}\r\n\r\n"
        "int TreasureTableNameToNumber (string sName)\r\n{\r\n  string s = GetStringLowerCase (sName);\r\n"
        "  if (s == \"nw_low\") return 1;\r\n"
        "  return -1;\r\n}\r\n\r\n";
    // The CI_ functions take no parameters, so the CP_ and CE_ functions copy theirs into globals
    // before the call. g_nSomethingSpawned is cleared for each run.
    const std::string spawnSetup =
        "  g_loc = loc;\r\n  g_sProfile = sProfile;\r\n  g_nSingleShot = nSingleShot;\r\n  g_fDelay = fDelay;\r\n"
        "  g_nSomethingSpawned = FALSE;\r\n";
    // The chance of 100 again leaves the spawn call without a roll. The name keeps its capital in
    // CP_Crates, turns to upper case in the constant and to lower case in the lookup.
    const std::string placeable =
        "void CP_Crates (" + kSpawnParameters + ");\r\n"
        "\r\n\r\n"
        "void CI_Crates ()\r\n{\r\n"
        "  CreateDelayProfileSpawn (g_fDelay, \"plc_crate\", OBJECT_TYPE_PLACEABLE, g_loc, g_nSingleShot, "
        "g_sProfile);\r\n\r\n"
        "}\r\n\r\n"
        "void CP_Crates (" + kSpawnParameters + ")\r\n{\r\n" + spawnSetup + "  CI_Crates ();\r\n}\r\n\r\n"
        "\r\n\r\n"
        "int PLACEABLE_U_CRATES = 300;\r\n"
        "\r\n\r\n"
        "void GeneratePlaceable (int nType, " + kSpawnParameters + ")\r\n{\r\n  switch (nType)\r\n  {\r\n"
        "    case 300: CP_Crates (loc, fDelay, nSingleShot, sProfile); break;\r\n"
        "  }\r\n}\r\n\r\n"
        "int PlaceableTableNameToNumber (string sName)\r\n{\r\n  string s = GetStringLowerCase (sName);\r\n"
        "  if (s == \"crates\") return 300;\r\n"
        "  return -1;\r\n}\r\n\r\n";
    // The encounter section has the same shape, with CE_ names and OBJECT_TYPE_CREATURE in the
    // spawn call.
    const std::string encounter =
        "void CE_goblins (" + kSpawnParameters + ");\r\n"
        "\r\n\r\n"
        "void CI_goblins ()\r\n{\r\n"
        "  CreateDelayProfileSpawn (g_fDelay, \"nw_goblina\", OBJECT_TYPE_CREATURE, g_loc, g_nSingleShot, "
        "g_sProfile);\r\n\r\n"
        "}\r\n\r\n"
        "void CE_goblins (" + kSpawnParameters + ")\r\n{\r\n" + spawnSetup + "  CI_goblins ();\r\n}\r\n\r\n"
        "\r\n\r\n"
        "int ENCOUNTER_U_GOBLINS = 200;\r\n"
        "\r\n\r\n"
        "void GenerateEncounter (int nType, " + kSpawnParameters + ")\r\n{\r\n  switch (nType)\r\n  {\r\n"
        "    case 200: CE_goblins (loc, fDelay, nSingleShot, sProfile); break;\r\n"
        "  }\r\n}\r\n\r\n"
        "int EncounterTableNameToNumber (string sName)\r\n{\r\n  string s = GetStringLowerCase (sName);\r\n"
        "  if (s == \"goblins\") return 200;\r\n"
        "  return -1;\r\n}\r\n\r\n";
    // "chest*" loses its star and becomes a partial match, while "Mimic" is put in lower case and
    // compared as a whole. Fields that were not set leave no assignment, but nRespawnStyle is
    // written even when it is 0. Each block ends in else, and the last else takes the opening
    // block of kProfileExecuteEnd as its body.
    const std::string profileBlocks =
        "  if (MatchPartialProfileName (sTreasureSet, \"chest\", \"\"))\r\n"
        "  {\r\n"
        "    nRespawnStyle = 1;\r\n"
        "    sRespawnSetAlias = \"Crates\";\r\n"
        "    nRespawnTime = 60;\r\n"
        "  }\r\n"
        "  else\r\n"
        "  if (sTreasureSet == \"mimic\")\r\n"
        "  {\r\n"
        "    nRespawnStyle = 0;\r\n"
        "    sDeathOpenSpawn = \"goblins\";\r\n"
        "    nDeathOpenDamage = 5;\r\n"
        "  }\r\n"
        "  else\r\n";

    EXPECT_EQ(text(ExportStyle::Respawn),
              respawnFile(kSilent + treasure + placeable + encounter + kNpcTreasure + kProfileExecuteStart +
                          profileBlocks + kProfileExecuteEnd));
    // The replacement style leaves out everything but treasure.
    EXPECT_EQ(text(ExportStyle::Replacement), replacementFile(kSilent + treasure + kNpcTreasure));
}

TEST_F(ScriptExporterTest, ReplacementStyleStillPoolsItemsOfEveryCollectedTable) {
    // The encounter table is not written in this style, but its item still takes the first pool
    // entry. The gold prefix therefore has index 1, and the call in chest must use g_sS1.
    Table& goblins = table("goblins", TableType::Encounter, true, 200);
    add<ItemEntry>(goblins, "nw_it_spawned001", 1);
    add<ItemEntry>(table("chest", TableType::Treasure, true, 100), "nw_it_gold001", 1);
    const std::string file = text(ExportStyle::Replacement);
    EXPECT_NE(file.find(kSilent + "string g_sS0 = \"nw_it_spawned\";\r\nstring g_sS1 = \"nw_it_gold\";\r\n"),
              std::string::npos);
    EXPECT_NE(file.find(" MyCreateItemOnObjectA0_P3 (g_sS1,1);"), std::string::npos);
    EXPECT_EQ(file.find("goblins"), std::string::npos);
    EXPECT_EQ(file.find("GenerateEncounter"), std::string::npos);
}

TEST_F(ScriptExporterTest, IndependentGlobalTablesKeepDocumentOrder) {
    // The names would sort the other way round, so the check fails if the export orders
    // independent tables by name.
    gold(table("zeta", TableType::Treasure, true, 101), 1);
    gold(table("alpha", TableType::Treasure, true, 102), 1);
    const std::string file = text();
    EXPECT_LT(file.find("void CI_zeta ()"), file.find("void CI_alpha ()"));
    // The excerpt stops at the first closing brace, that of the switch, so the expected text ends
    // with the two spaces that indent it.
    EXPECT_EQ(between(file, "void GenerateTreasure (int nType", "}"),
              "void GenerateTreasure (int nType, object oA, object oT)\r\n{\r\n  switch (nType)\r\n  {\r\n"
              "    case 101: CT_zeta (oA, oT); break;\r\n"
              "    case 102: CT_alpha (oA, oT); break;\r\n  ");
}

TEST_F(ScriptExporterTest, CalledTablesAreWrittenBeforeTheirCallers) {
    // a -> b -> c, every table global: c, b, a.
    Table& a = table("a", TableType::Treasure, true, 101);
    Table& b = table("b", TableType::Treasure, true, 102);
    gold(table("c", TableType::Treasure, true, 103), 1);
    // a refers to b once and b refers to c twice. c is therefore called as a function, while b's
    // switch is repeated inside a. The two chances of 1 add up to Random (2).
    ref(a, "b", 1);
    ref(b, "c", 1);
    ref(b, "c", 1);
    const std::string file = text();
    EXPECT_LT(file.find("void CI_c ()"), file.find("void CI_b ()"));
    EXPECT_LT(file.find("void CI_b ()"), file.find("void CI_a ()"));
    // b is referenced once, so a writes its body in place (besides b's own function).
    EXPECT_EQ(between(file, "void CI_a ()", "\r\n}\r\n\r\n"),
              "void CI_a ()\r\n{\r\n {\r\n  switch (Random (2))\r\n  {\r\n"
              "  case 0:  CI_c(); break;\r\n  case 1:  CI_c(); break;\r\n  }\r\n\r\n }");
}

TEST_F(ScriptExporterTest, StandardNamesMatchExactly) {
    // The capital letters keep this table from being standard category 1, so it is reachable only
    // under its own number, 150.
    gold(table("NW_LOW", TableType::Treasure, true, 150), 1);
    gold(table("nw_med", TableType::Treasure, true, 151), 1);  // a number besides the standard one
    gold(table("nw_high", TableType::Encounter, true, 152), 1);  // not a treasure table
    const std::string file = text(ExportStyle::Respawn);
    EXPECT_EQ(between(file, "void GenerateTreasure (int nType", "}"),
              "void GenerateTreasure (int nType, object oA, object oT)\r\n{\r\n  switch (nType)\r\n  {\r\n"
              "    case 2: CT_nw_med (oA, oT); break;\r\n"
              "    case 150: CT_NW_LOW (oA, oT); break;\r\n"
              "    case 151: CT_nw_med (oA, oT); break;\r\n  ");
    // The script compares in lower case, so NW_LOW answers to "nw_low" with 150. The first
    // matching line returns, which gives nw_med its standard number 2.
    EXPECT_EQ(between(file, "int TreasureTableNameToNumber (string sName)\r\n", "}"),
              "int TreasureTableNameToNumber (string sName)\r\n{\r\n  string s = GetStringLowerCase (sName);\r\n"
              "  if (s == \"nw_med\") return 2;\r\n"
              "  if (s == \"nw_low\") return 150;\r\n"
              "  if (s == \"nw_med\") return 151;\r\n"
              "  return -1;\r\n");
    // The blank lines at the end of the search text show that no further constant follows, such as
    // one for the encounter table nw_high.
    EXPECT_NE(file.find("int TREASURE_U_NW_LOW = 150;\r\nint TREASURE_U_NW_MED = 151;\r\n\r\n\r\n"),
              std::string::npos);
}

TEST_F(ScriptExporterTest, RespawnStyleWithoutProfileTableHasNoElseBeforeTheLastBlock) {
    gold(table("chest", TableType::Treasure, true, 100), 1);
    // Start and end must meet directly. An else with no if before it would not compile.
    EXPECT_NE(text(ExportStyle::Respawn).find(kProfileExecuteStart + kProfileExecuteEnd), std::string::npos);
}

TEST_F(ScriptExporterTest, TablesInACircleAreReportedAndTheFileIsStillWritten) {
    // self references itself; user depends on it; fine is independent.
    Table& user = table("user", TableType::Treasure, true, 101);
    Table& self = table("self", TableType::Treasure, true, 102);
    gold(table("fine", TableType::Treasure, true, 103), 1);
    ref(user, "self", 1);
    ref(self, "self", 1);
    ref(self, "fine", 1);
    GeneratedScript script = generate();
    // user is not part of the circle, but it cannot be placed before self is, so it is listed too.
    // fine depends on nothing and is left out.
    ASSERT_EQ(script.unordered.size(), 2u);
    EXPECT_EQ(ScriptExporter::recursionWarning(script.unordered),
              "Table recusion found with the following tables.  The resulting script may not compile.\r\n\r\n"
              "user\r\nself\r\n");
    EXPECT_FALSE(script.refused());
    EXPECT_FALSE(script.storedTextMissing);
    EXPECT_NE(script.text.find("void CI_self ()"), std::string::npos);
    // The closing stored text shows that the file was finished and did not stop at the circle.
    EXPECT_EQ(script.text.substr(script.text.size() - storedText(202).size()), storedText(202));
}

TEST_F(ScriptExporterTest, ACircleOfTablesReferencedOnceEnds) {
    // a (global) -> b -> a: each referenced once, so each would be written
    // inside the other without end. The reference back into a writes nothing.
    Table& a = table("a", TableType::Treasure, true, 101);
    Table& b = table("b");
    ref(a, "b", 1);
    ref(b, "a", 1);
    gold(b, 0);
    GeneratedScript script = generate(ExportStyle::Replacement, DebugStyle::Log);
    EXPECT_EQ(script.unordered.size(), 2u);
    // b's body stands inside a with its own debug line. Neither the reference back to a nor the
    // gold with chance 0 leaves a statement.
    EXPECT_EQ(between(script.text, "void CI_a ()", "}\r\n\r\n"),
              "void CI_a ()\r\n{\r\n  dbSpeak (\"a\");\r\n {\r\n  dbSpeak (\"b\");\r\n\r\n\r\n }\r\n");
    // b is not global and is written in place, so CI_a is the only function body.
    EXPECT_EQ(occurrences(script.text, "void CI_"), 1u);
}

// What the export refuses: each case adds to a clean document and expects
// one line of the refusal.
struct RefusalCase {
    // This becomes part of the test's name, for which GoogleTest accepts only letters, digits and
    // underscores and requires it to be unique in the suite.
    const char* label;
    ExportStyle style;
    // True selects the log debug style, in which tables written in place have their names put into
    // the script.
    bool debug;
    // A plain function pointer, so the lambdas in the list cannot capture anything and reach the
    // document only through the fixture they are given.
    void (*build)(ScriptFixture&);
    const char* line;  // null: nothing is refused
};

class RefusalTest : public ::testing::TestWithParam<RefusalCase>, public ScriptFixture {};

TEST_P(RefusalTest, Check) {
    const RefusalCase& c = GetParam();
    // This table comes first for a reason: several cases look it up by name, and the collision
    // cases clash with its name or its number 100. Because it is the earlier table, the messages
    // blame the one that the case adds.
    gold(table("clean", TableType::Treasure, true, 100), 1);
    c.build(*this);
    GeneratedScript script =
        ScriptExporter::generate(doc, c.style, c.debug ? DebugStyle::Log : DebugStyle::Silent);
    if (c.line == nullptr) {
        EXPECT_FALSE(script.refused()) << script.refusals.front();
        EXPECT_FALSE(script.text.empty());
        return;
    }
    // The whole list is compared, so a second refusal fails the case as much as a missing one.
    EXPECT_EQ(script.refusals, std::vector<std::string>{c.line});
    EXPECT_EQ(script.text, "");
}

// The cases come in groups: table names, names that are not written under the chosen options,
// entry names, profile fields, and collisions. Many refusals have a partner that must pass, such
// as 481 against 480 characters, so a check that becomes too strict is noticed as well. Function
// names collide across table types because CI_ is common to all of them, while numbers collide
// only within one type.
INSTANTIATE_TEST_SUITE_P(
    Names, RefusalTest,
    ::testing::Values(
        RefusalCase{"TableNameWithAHyphen", ExportStyle::Replacement, false,
                    [](ScriptFixture& f) { f.table("my-loot", TableType::Treasure, true, 101); },
                    "table \"my-loot\": a table name may hold only letters, digits and underscores"},
        RefusalCase{"TableNameThatWouldEndTheLiteral", ExportStyle::Replacement, false,
                    [](ScriptFixture& f) { f.table("x\"); DestroyObject (oA); //", TableType::Treasure, true); },
                    "table \"x\"); DestroyObject (oA); //\": a table name may hold only letters, digits and "
                    "underscores"},
        RefusalCase{"EmptyTableName", ExportStyle::Replacement, false,
                    [](ScriptFixture& f) { f.table("", TableType::Treasure, true, 101); },
                    "table \"\": a table name must not be empty"},
        RefusalCase{"LongTableName", ExportStyle::Replacement, false,
                    [](ScriptFixture& f) { f.table(std::string(481, 'a'), TableType::Treasure, true); },
                    "table \"aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa...\": the name is longer "
                    "than 480 characters"},
        RefusalCase{"LongestTableNameIsFine", ExportStyle::Replacement, false,
                    [](ScriptFixture& f) { f.table(std::string(480, 'a'), TableType::Treasure, true, 101); },
                    nullptr},
        RefusalCase{"InPlaceTableNameIsNotWrittenWithoutDebug", ExportStyle::Replacement, false,
                    [](ScriptFixture& f) {
                        // The name holds a space, but the table is referenced once and has no
                        // function, so in silent mode its name appears nowhere in the script.
                        f.table("in place");
                        f.ref(*f.doc.findTable("clean", TableType::Treasure), "in place", 1);
                    },
                    nullptr},
        RefusalCase{"InPlaceTableNameIsWrittenWithDebug", ExportStyle::Replacement, true,
                    [](ScriptFixture& f) {
                        // The same document with debug on: the name now goes into a dbSpeak call
                        // and has to follow the rule for table names.
                        f.table("in place");
                        f.ref(*f.doc.findTable("clean", TableType::Treasure), "in place", 1);
                    },
                    "table \"in place\": a table name may hold only letters, digits and underscores"},
        RefusalCase{"SpawnTableIsNotWrittenInTheReplacementStyle", ExportStyle::Replacement, false,
                    [](ScriptFixture& f) { f.table("bad name", TableType::Encounter, true, 101); }, nullptr},
        RefusalCase{"SpawnTableIsWrittenInTheRespawnStyle", ExportStyle::Respawn, false,
                    [](ScriptFixture& f) { f.table("bad name", TableType::Encounter, true, 101); },
                    "table \"bad name\": a table name may hold only letters, digits and underscores"},
        RefusalCase{"ItemNameWithAQuote", ExportStyle::Replacement, false,
                    [](ScriptFixture& f) {
                        // A quote in the name would end the string literal in the script early.
                        f.add<ItemEntry>(*f.doc.findTable("clean", TableType::Treasure), "nw_\"it", 1);
                    },
                    "item \"nw_\"it\" in table \"clean\": the name holds a double quote, backslash or control "
                    "character"},
        RefusalCase{"PooledItemOfATableNotWritten", ExportStyle::Replacement, false,
                    [](ScriptFixture& f) {
                        // The name ends in digits, so its prefix goes into the string pool
                        // although the encounter table itself is left out of this style. It has to
                        // be checked for that reason.
                        f.add<ItemEntry>(f.table("spawns", TableType::Encounter, true, 101), "a\\b001", 1);
                    },
                    "item \"a\\b001\" in table \"spawns\": the name holds a double quote, backslash or control "
                    "character"},
        RefusalCase{"UnpooledItemOfATableNotWrittenIsFine", ExportStyle::Replacement, false,
                    [](ScriptFixture& f) {
                        // Without digits at the end the item is not pooled, so nothing of its name
                        // gets into the script.
                        f.add<ItemEntry>(f.table("spawns", TableType::Encounter, true, 101), "a\\b", 1);
                    },
                    nullptr},
        RefusalCase{"CreatureNameWithALineEnd", ExportStyle::Respawn, false,
                    [](ScriptFixture& f) {
                        f.add<EncounterEntry>(f.table("spawns", TableType::Encounter, true, 101), "nw\r\ngob", 1);
                    },
                    "creature \"nw??gob\" in table \"spawns\": the name holds a double quote, backslash or "
                    "control character"},
        RefusalCase{"SpawnEntryInATreasureTableWithoutTheRespawnStyle", ExportStyle::Replacement, false,
                    [](ScriptFixture& f) {
                        // The table type alone does not decide: a placeable entry inside a
                        // treasure table would be written in the replacement style too, so the
                        // entry itself is refused.
                        f.add<PlaceableEntry>(*f.doc.findTable("clean", TableType::Treasure), "plc_crate", 1);
                    },
                    "placeable \"plc_crate\" in table \"clean\": spawn entries need the respawn style"},
        RefusalCase{"ProfileFields", ExportStyle::Respawn, false,
                    [](ScriptFixture& f) {
                        auto& p = f.add<ProfileEntry>(f.table("Profiles", TableType::Profile, true), "chest\\");
                        // One character over the limit of 480. Both faults belong to the same
                        // profile and are joined by a semicolon in one line.
                        p.DeathOpenSound = std::string(481, 's');
                    },
                    "profile \"chest\\\" in table \"Profiles\": the name holds a double quote, backslash or "
                    "control character; the death/open sound is longer than 480 characters"},
        RefusalCase{"ProfileRespawnSetIsNotWrittenWithoutRespawn", ExportStyle::Respawn, false,
                    [](ScriptFixture& f) {
                        auto& p = f.add<ProfileEntry>(f.table("Profiles", TableType::Profile, true), "chest");
                        // RespawnType is not set here, so the respawn set does not get into the
                        // script and its quote does not matter.
                        p.RespawnName = "\"";
                    },
                    nullptr},
        RefusalCase{"ProfilesAreNotWrittenInTheReplacementStyle", ExportStyle::Replacement, false,
                    [](ScriptFixture& f) {
                        // Profiles belong to the respawn style alone, so this name is not checked
                        // in the replacement style.
                        f.add<ProfileEntry>(f.table("Profiles", TableType::Profile, true), "\"");
                    },
                    nullptr},
        RefusalCase{"LongProfileNameIsWrittenWhole", ExportStyle::Respawn, false,
                    [](ScriptFixture& f) {
                        // 300 characters are within the limit of 480 that holds for profile names
                        // as well.
                        f.add<ProfileEntry>(f.table("Profiles", TableType::Profile, true), std::string(300, 'p'));
                    },
                    nullptr},
        RefusalCase{"TwoTablesWithOneFunctionName", ExportStyle::Respawn, false,
                    [](ScriptFixture& f) { f.table("clean", TableType::Encounter, true, 101); },
                    "table \"clean\": another table also has the function CI_clean"},
        RefusalCase{"NumberConstantsThatDifferInCase", ExportStyle::Replacement, false,
                    [](ScriptFixture& f) { f.table("CLEAN", TableType::Treasure, true, 101); },
                    "table \"CLEAN\": the constant TREASURE_U_CLEAN is also the constant of table \"clean\""},
        RefusalCase{"OneNumberTwice", ExportStyle::Replacement, false,
                    [](ScriptFixture& f) { f.table("other", TableType::Treasure, true, 100); },
                    "table \"other\": number 100 is also the number of table \"clean\""},
        RefusalCase{"StandardNumberTwice", ExportStyle::Replacement, false,
                    [](ScriptFixture& f) { f.table("nw_low", TableType::Treasure, true, 1); },
                    "table \"nw_low\": number 1 is also the number of the standard category nw_low"},
        RefusalCase{"OneNumberInTwoTypesIsFine", ExportStyle::Respawn, false,
                    [](ScriptFixture& f) { f.table("other", TableType::Encounter, true, 100); }, nullptr}),
    [](const ::testing::TestParamInfo<RefusalCase>& info) { return std::string(info.param.label); });

TEST_F(ScriptExporterTest, RefusalListsEveryOffenderInOneMessage) {
    Table& bad = table("bad name", TableType::Treasure, true, 101);
    // The two faulty items stand around a good one, which shows that the check goes on after a
    // fault and does not list the good one.
    add<ItemEntry>(bad, "it\"em", 1);
    add<ItemEntry>(bad, "fine", 1);
    add<ItemEntry>(bad, "\\", 1);
    GeneratedScript script = generate();
    // The table's own line comes before those of its items, and the items keep their order in the
    // table.
    EXPECT_EQ(ScriptExporter::refusalMessage(script.refusals),
              "The script was not written because these names cannot be used in a script:\r\n\r\n"
              "table \"bad name\": a table name may hold only letters, digits and underscores\r\n"
              "item \"it\"em\" in table \"bad name\": the name holds a double quote, backslash or control "
              "character\r\n"
              "item \"\\\" in table \"bad name\": the name holds a double quote, backslash or control character\r\n");
}

TEST_F(ScriptExporterTest, WeightsBeyondAScriptNumberAreRefused) {
    // Pick One Of draws Random (sum) and compares with running totals; each
    // must fit a 32-bit int. Other modes write each chance alone.
    Table& loot = table("loot", TableType::Treasure, true, 100);
    // The running total starts at 2147483637. The entry with -20 does not lower it, so adding 30
    // gives 2147483667 and entry 3 is named. A plain sum of the three would be 2147483647 and
    // would fit.
    gold(loot, INT_MAX - 10);
    none(loot, -20);
    gold(loot, 30);  // the sum fits, this running total does not
    Table& big = table("big", TableType::Treasure, true, 101);
    none(big, 5);
    // big itself adds up to only 6. The reference brings in under, which is not global, so the
    // check has to reach tables that are exported through a reference.
    ref(big, "under", 1);
    Table& under = table("under");
    gold(under, INT_MAX);
    gold(under, 4);
    Table& fits = table("fits", TableType::Treasure, true, 102);
    // The total is exactly INT_MAX, the largest value allowed, which guards the limit against
    // being off by one.
    gold(fits, INT_MAX - 1);
    gold(fits, 1);
    Table& multiple = table("multiple", TableType::Treasure, true, 103);
    multiple.Command = DecisionMode::PickMultipleFrom;
    gold(multiple, INT_MAX);
    gold(multiple, INT_MAX);
    // The total here is far too large, but the encounter table is left out of the replacement
    // style and must not be reported.
    Table& spawns = table("spawns", TableType::Encounter, true, 100);  // not written in this style
    none(spawns, INT_MAX);
    none(spawns, INT_MAX);

    GeneratedScript script = generate();
    EXPECT_TRUE(script.refused());
    EXPECT_EQ(script.text, "");
    // refused() is true although the list of names is empty, so numbers alone are enough to stop
    // the export. A caller that reads only `refusals` would miss them.
    EXPECT_TRUE(script.refusals.empty());
    // The second argument selects the heading about numbers; without it the message speaks of
    // names.
    EXPECT_EQ(ScriptExporter::refusalMessage(script.numberRefusals, strings::UnsafeScriptNumbers),
              "The script was not written because these numbers are too large for a script:\r\n\r\n"
              "table \"loot\", entry 3: the chances up to this entry add up to 2147483667, more than a script "
              "number holds (2147483647)\r\n"
              "table \"under\", entry 2: the chances up to this entry add up to 2147483651, more than a script "
              "number holds (2147483647)\r\n");
    EXPECT_FALSE(generate(ExportStyle::Replacement, DebugStyle::Silent).numberRefusals.empty());
}

TEST_F(ScriptExporterTest, AnInfiniteGoldMultiplierIsRefusedAsANumber) {
    // The division gives infinity in IEEE arithmetic. It is listed with the number refusals, so
    // that list is not limited to chance totals.
    gold(table("clean", TableType::Treasure, true, 100), 1).Multiplier = 1.0f / 0.0f;
    GeneratedScript script = generate();
    EXPECT_TRUE(script.refusals.empty());
    EXPECT_EQ(script.numberRefusals, std::vector<std::string>{"gold in table \"clean\": the multiplier is not a finite number"});
    EXPECT_EQ(script.text, "");
}

TEST_F(ScriptExporterTest, ExportLeavesTheDocumentAsItWas) {
    Table& chest = table("chest", TableType::Treasure, true, 100);
    add<ItemEntry>(chest, "nw_it_gold005", 1);
    add<TableRefEntry>(chest, "gems", 1);
    add<ItemEntry>(table("gems"), "nw_it_gem002", 1);
    doc.finishLoad();  // counts the reference
    // The flag is cleared after the tables are built, so a true value later can only come from the
    // export.
    doc.modified = false;
    const std::string before = doc.toXml();
    const std::string script = generate(ExportStyle::Respawn).text;
    // gems is written before chest, which calls it, so its prefix takes index 0 and the gold
    // prefix index 1. nw_it_gold005 is then passed as the number 5.
    EXPECT_NE(script.find("string g_sS1 = \"nw_it_gold\";"), std::string::npos);
    EXPECT_NE(script.find(" MyCreateItemOnObjectA0_P3 (g_sS1,5);"), std::string::npos);
    // The XML must be unchanged even though item names were split into prefix and number for the
    // script.
    EXPECT_EQ(doc.toXml(), before);
    EXPECT_FALSE(doc.modified);
    EXPECT_EQ(generate(ExportStyle::Respawn).text, script);  // nothing left over from the first run
}

// Tests in this class go through ScriptExporter::run with a real file and a prompter whose answers
// are set in advance. Prompts have to be announced with expect before run is called.
class ExportRunTest : public ScriptExporterTest {
protected:
    TempDir dir;
    ScriptedPrompter prompter;

    // Only path and style are set and the other options keep their defaults. Comparing with
    // generate(), which is silent by default, therefore also pins the default debug style.
    ExportResult run(const std::string& path, ExportStyle style = ExportStyle::Replacement) {
        ExportOptions options;
        options.outputPath = path;
        options.style = style;
        return ScriptExporter::run(doc, options, prompter);
    }
};

TEST_F(ExportRunTest, WritesTheGeneratedFileInPlaceOfAnExistingOne) {
    gold(table("chest", TableType::Treasure, true, 100), 1);
    // The file already holds text, so an export that appended to it or kept part of it would fail
    // the comparison.
    const std::string path = dir.write("loot.nss", "old script");
    EXPECT_EQ(run(path, ExportStyle::Respawn), ExportResult::Ok);
    EXPECT_EQ(readFile(path), generate(ExportStyle::Respawn).text);
    // A successful export asks nothing, not even before it replaces an existing file.
    EXPECT_TRUE(prompter.asked().empty());
}

TEST_F(ExportRunTest, RecursionWarningComesFirstAndTheFileIsWritten) {
    Table& self = table("self", TableType::Treasure, true, 100);
    ref(self, "self", 1);
    prompter.expect(strings::RecursionFound, Answer::Ok);
    const std::string path = dir.file("loot.nss");
    EXPECT_EQ(run(path), ExportResult::Ok);
    // The count is a fatal check because the lines below index into the list.
    ASSERT_EQ(prompter.asked().size(), 1u);
    // The prompt shows the stored warning followed by the names of the tables, one to a line.
    EXPECT_EQ(prompter.asked()[0].text, std::string(loadString(strings::RecursionFound)) + "self\r\n");
    EXPECT_EQ(prompter.asked()[0].owner, PromptOwner::MainWindow);
    EXPECT_EQ(readFile(path), generate().text);
}

TEST_F(ExportRunTest, RefusedExportLeavesTheExistingFileAlone) {
    table("bad name", TableType::Treasure, true, 100);
    // The old content makes it visible if the file is opened for writing before the names are
    // checked.
    const std::string path = dir.write("loot.nss", "old script");
    prompter.expect(strings::UnsafeScriptNames, Answer::Ok);
    EXPECT_EQ(run(path), ExportResult::Refused);
    // The expected prompt must have been used up, which shows that the user was told about the
    // refusal.
    EXPECT_TRUE(prompter.done());
    EXPECT_EQ(prompter.asked()[0].text,
              "The script was not written because these names cannot be used in a script:\r\n\r\n"
              "table \"bad name\": a table name may hold only letters, digits and underscores\r\n");
    EXPECT_EQ(readFile(path), "old script");
}

TEST_F(ExportRunTest, NumbersBeyondTheScriptAreRefusedLikeNames) {
    Table& loot = table("bad name", TableType::Treasure, true, 100);
    // Twice INT_MAX adds up to 4294967294, so the same table breaks the rule for names and the one
    // for numbers.
    gold(loot, INT_MAX);
    gold(loot, INT_MAX);
    const std::string path = dir.write("loot.nss", "old script");
    // Both messages are expected in one run, names first and numbers second. The user then learns
    // of both kinds of fault without exporting again.
    prompter.expect(strings::UnsafeScriptNames, Answer::Ok).expect(strings::UnsafeScriptNumbers, Answer::Ok);
    EXPECT_EQ(run(path), ExportResult::Refused);
    EXPECT_TRUE(prompter.done());
    EXPECT_EQ(readFile(path), "old script");
}

TEST_F(ExportRunTest, UnopenableFileIsReported) {
    gold(table("chest", TableType::Treasure, true, 100), 1);
    prompter.expect(strings::OpenScriptFailed, Answer::Ok);
    // Failed stands for trouble with the file, and Refused for content that cannot be written as a
    // script.
    EXPECT_EQ(run(dir.file("no such folder/loot.nss")), ExportResult::Failed);
    EXPECT_TRUE(prompter.done());
    EXPECT_EQ(prompter.asked()[0].text, "Unable to open the script file.");
    // The path and the system's reason come in the detail, apart from the message. The command
    // line prints the two one after the other.
    EXPECT_EQ(prompter.asked()[0].detail, dir.file("no such folder/loot.nss") + ": No such file or directory");
}

}  // namespace
}  // namespace lootforge::test
