// Whole exported files, as the export writes them around the stored texts,
// must pass the lint in both export styles and all three debug styles; so
// must scripts of the game's kind that include the replacement-style file.
// The generated middle part here is a small hand-written sample in the
// export's formats: treasure tables using every decision mode, a table
// called from two places and one written in place, spawn tables, and a
// profile function with an exact and a wildcard profile.

#include "script/StoredTexts.h"

#include "resources/StringTable.h"

#include "NssLint.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>

namespace {

using lootforge::storedText;

// Puts a CR before each LF. The input must hold bare LF only: "a\r\n" would become "a\r\r\n".
std::string crlf(std::string_view lf) {
    std::string out;
    for (char c : lf) {
        if (c == '\n')
            out += '\r';
        out += c;
    }
    return out;
}

// "@DEBUG(name)" stands for the debug line of a table body.
std::string withDebug(std::string text, bool debug) {
    // The search restarts from the beginning after each replacement, and it ends because the
    // inserted text never holds the marker itself.
    std::size_t at;
    while ((at = text.find("@DEBUG(")) != std::string::npos) {
        std::size_t close = text.find(')', at);
        // The marker's opening part is 7 characters long. For "@DEBUG(gems)" the closing bracket
        // is 11 after the start, so the name is 11 - 7 = 4 characters.
        std::string name = text.substr(at + 7, close - at - 7);
        // The length also covers the bracket and the newline behind it: 11 + 2 = 13 characters for
        // "@DEBUG(gems)\n". With debug off the whole line goes and leaves no empty one. This
        // counts on a single LF after the bracket, so it has to run before crlf().
        text.replace(at, close - at + 2, debug ? "  dbSpeak (\"" + name + "\");\n" : "");
    }
    return text;
}

// Defines dbSpeak with the same signature for every style, because the support text only declares
// its prototype. Styles 1 and 2 differ in the engine call they make; any other value gives an
// empty body.
std::string debugFunction(int debugStyle) {
    if (debugStyle == 1)
        return "void dbSpeak (string s)\n{\n    PrintString (s);\n}\n";
    if (debugStyle == 2)
        return "void dbSpeak (string s)\n{\n    SpeakString (s);\n}\n";
    return "void dbSpeak (string s)\n{\n}\n";
}

// The pooled strings that the sample bodies pass by name, as in MyCreateItemOnObjectA0_P3
// (g_sS1,7), so this must come before the treasure section.
const char* const kPool = R"(string g_sS0 = "nw_it_gold";
string g_sS1 = "nw_it_mpotion";
)";

// Each CT_ function resets g_nM and g_nS, stops if InitializeGenerateTreasure refuses, and then
// runs the CI_ body that makes the choices. CI_gems has no CT_ function and no prototype, so it
// stands ahead of the two bodies that call it. A body that changes g_nM or g_nS for a nested table
// saves the old value and puts it back, as case 2 of CI_Chest does with nMS.
const char* const kTreasureSection = R"(void CT_nw_low (object oA, object oT);
void CT_Chest (object oA, object oT);


void CI_gems ()
{
@DEBUG(gems)
  switch (Random (3))
  {
  case 0: case 1:  MyCreateItemOnObjectA0_P3 (g_sS1,7); break;
  case 2:  MyCreateGold (2,7,0.10); break;
  }
}

void CI_nw_low ()
{
@DEBUG(nw_low)
  g_n = -1;
  if (GetObjectType (g_oA) == OBJECT_TYPE_CREATURE)
      g_n = GetRacialType (g_oA);
  if (g_n == RACIAL_TYPE_DWARF ||
      g_n == RACIAL_TYPE_HUMANOID_GOBLINOID)
  {
 CI_gems();  }
  else
  if (TRUE)
  {
 MyCreateItemOnObjectA2_P3 (g_sS0,1,5,6);  }
}

void CI_Chest ()
{
@DEBUG(Chest)
  switch (GetLevelRange (GetHitDice (g_oA) + g_nM))
  {
  case 1:  MyCreateGold (1,6,1.00); break;
  case 2:  { int n = 2 + Random (3); int i; for (i = 0; i < n; i++) { int nMS = g_nM; g_nM += 2; CI_gems(); g_nM = nMS; } } break;
  case 5:  { int i; for (i = 0; i < 3; i++) CI_gems(); } break;
  case 6:  { int nSS = g_nS; g_nS = 1;
@DEBUG(weapons)
  if (g_nS == 0)
  {
 MyCreateItemOnObjectA0_P0 ("nw_it_torch");  }
  else
  {
 MyCreateItemOnObjectA1_P2 (g_sS0,12,3);  }

 g_nS = nSS; } break;
  }
  if (Random (100) < 50)
  { {
@DEBUG(classes)
  int g_n = MyRandomClassToUse (g_oA);
  if (g_n == CLASS_TYPE_WIZARD ||
      g_n == CLASS_TYPE_SORCERER)
  {
 MyCreateItemOnObjectA0_P1 (g_sS1,3);  }

 }  }
  if (GetHasFeat (FEAT_WEAPON_FOCUS_LONG_SWORD, g_oA))
  {
 MyCreateItemOnObjectA0_P4 (g_sS0,1234);  }
  else
  if (GetHasFeat (FEAT_ARMOR_PROFICIENCY_HEAVY, g_oA) ||
      GetLevelByClass (CLASS_TYPE_MONK, g_oA) > 0)
  {
 MyCreateItemOnObjectA1_P5 (g_sS0,12345,2);  }
 MyCreateItemOnObjectA2_P0 ("nw_it_torch",1,3);
  g_n = Random (40);
  if (g_n < 10)
  { MyCreateGold (1,6,1.00); }
  else
  if (g_n < 40)
  { }
}

void CT_nw_low (object oA, object oT)
{
  g_nM = 0; g_nS = 0;
  if (!InitializeGenerateTreasure (oA, oT))
    return;
  CI_nw_low ();
}

void CT_Chest (object oA, object oT)
{
  g_nM = 0; g_nS = 0;
  if (!InitializeGenerateTreasure (oA, oT))
    return;
  CI_Chest ();
}



int TREASURE_LOW = 1;
int TREASURE_MEDIUM = 2;
int TREASURE_HIGH = 3;
int TREASURE_BOSS = 4;
int TREASURE_BOOK = 5;
int TREASURE_FEAT = 11;
int TREASURE_NPC_LOW = 12;
int TREASURE_NPC_MEDIUM = 13;
int TREASURE_NPC_HIGH = 14;
int TREASURE_NPC_BOSS = 15;
int TREASURE_NONE = 16;
int TREASURE_U_CHEST = 100;


void GenerateTreasure (int nType, object oA, object oT)
{
  switch (nType)
  {
    case 1: CT_nw_low (oA, oT); break;
    case 100: CT_Chest (oA, oT); break;
  }
}

int TreasureTableNameToNumber (string sName)
{
  string s = GetStringLowerCase (sName);
  if (s == "nw_low") return 1;
  if (s == "chest") return 100;
  return -1;
}

)";

// The generated section of one spawn table type ("Placeable" or "Encounter")
// with one Global table.
std::string spawnSection(const std::string& type, const std::string& prefix, const std::string& table,
                         const std::string& number, const std::string& objectType, const std::string& blueprint) {
    // One parameter list serves the prototype, the definition and the Generate function, so their
    // types and defaults cannot drift apart.
    std::string params = "location loc, float fDelay = 0.0f, int nSingleShot = 0, string sProfile = \"\"";
    // Only the constant's name is in upper case: "crates" gives PLACEABLE_U_CRATES. The functions
    // use the table name as passed.
    std::string upper = table;
    // toupper needs a value in the range of unsigned char, hence the inner cast.
    for (char& c : upper)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    // For "Placeable", "CP_", "crates" and "200" this yields the prototype of CP_crates, the body
    // CI_crates, CP_crates itself, the constant with value 200, GeneratePlaceable and
    // PlaceableTableNameToNumber. CP_crates copies its arguments into the globals before it calls
    // CI_crates, which reads them from there. CI_crates spawns when Random (2) gives 0 and does
    // nothing on 1. The name lookup compares with a lower-cased string, so the table name must be
    // passed in lower case to be found.
    return "void " + prefix + table + " (" + params + ");\n\n\n" +
           "void CI_" + table + " ()\n{\n@DEBUG(" + table + ")\n  switch (Random (2))\n  {\n  case 0: " +
           "  CreateDelayProfileSpawn (g_fDelay, \"" + blueprint + "\", " + objectType +
           ", g_loc, g_nSingleShot, g_sProfile);\n break;\n  case 1:  break;\n  }\n}\n\n" +
           "void " + prefix + table + " (" + params + ")\n{\n  g_loc = loc;\n  g_sProfile = sProfile;\n" +
           "  g_nSingleShot = nSingleShot;\n  g_fDelay = fDelay;\n  g_nSomethingSpawned = FALSE;\n  CI_" + table +
           " ();\n}\n\n\n\nint " + type.substr(0, 0) + (type == "Placeable" ? "PLACEABLE_U_" : "ENCOUNTER_U_") +
           upper + " = " + number + ";\n\n\n" +
           "void Generate" + type + " (int nType, " + params + ")\n{\n  switch (nType)\n  {\n    case " + number +
           ": " + prefix + table + " (loc, fDelay, nSingleShot, sProfile); break;\n  }\n}\n\n" +
           "int " + type + "TableNameToNumber (string sName)\n{\n  string s = GetStringLowerCase (sName);\n" +
           "  if (s == \"" + table + "\") return " + number + ";\n  return -1;\n}\n\n";
}

// Maps types 1 to 4 to the TREASURE_NPC_ constants, so it has to follow the treasure section that
// declares them. It takes oT before oA, while GenerateTreasure takes oA first; the calls swap
// them.
const char* const kNpcTreasure = R"(void GenerateNPCTreasure (int nType = 1, object oT = OBJECT_SELF, object oA = OBJECT_SELF)
{
  switch (nType)
  {
    case 1: GenerateTreasure (TREASURE_NPC_LOW, oA, oT); break;
    case 2: GenerateTreasure (TREASURE_NPC_MEDIUM, oA, oT); break;
    case 3: GenerateTreasure (TREASURE_NPC_HIGH, oA, oT); break;
    case 4: GenerateTreasure (TREASURE_NPC_BOSS, oA, oT); break;
  }
}

)";

// The exact name "mimic" is tested before the wildcard built on "chest", and the first match wins.
// The wildcard's empty block keeps the defaults set at the top. A name that matches neither must
// be a treasure table, or the function returns FALSE before it generates anything. An empty
// sRespawnSet is then filled from the profile's alias, next from sRespawnSetAlt, and last from the
// object's tag.
const char* const kProfileExecute = R"(int ProfileExecute (object oA, object oT, string sTreasureSet, 
    string sRespawnSet, string sRespawnSetAlt, int nGenTreasure, 
    int nGenDeathOpen, int nGenRespawn)
{
  int nRespawnStyle = RESPAWN_STYLE_RESPAWN;
  int nRespawnTime = 0;
  string sRespawnSetAlias = "";
  string sTreasureSetAlias = "";
  string sDeathOpenSpawn = "";
  string sDeathOpenSound = "";
  int nDeathOpenDamage = 0;

  if (sTreasureSet == "mimic")
  {
    nRespawnStyle = 1;
    sRespawnSetAlias = "crates";
    nRespawnTime = 600;
    sDeathOpenSpawn = "goblins";
    sDeathOpenSound = "as_an_cat1";
    nDeathOpenDamage = 5;
    sTreasureSetAlias = "chest";
  }
  else
  if (MatchPartialProfileName (sTreasureSet, "chest", ""))
  {
  }
  else
  {
    int nT = TreasureTableNameToNumber (sTreasureSet);
    if (nT < 0)
      return FALSE;
  }
  
  if (sRespawnSet == "")
    sRespawnSet = sRespawnSetAlias;
  if (sRespawnSet == "")
    sRespawnSet = sRespawnSetAlt;
  if (sRespawnSet == "")
    sRespawnSet = GetTag (OBJECT_SELF);
  
  if (nGenTreasure)
    GenerateProfileTreasure (sTreasureSet, sTreasureSetAlias, oA, oT);
  if (nGenRespawn)
    GenerateProfileRespawn (nRespawnStyle, nRespawnTime, sRespawnSet, sTreasureSet);
  if (nGenDeathOpen)
    GenerateProfileDeathOpen (oA, nDeathOpenDamage, sDeathOpenSpawn, sDeathOpenSound);
  return TRUE;}

)";

// The file the export writes for the given styles (0 replacement, 1 respawn).
std::string exported(int exportStyle, int debugStyle) {
    // Style 0 drops the dbSpeak calls from the table bodies, though debugFunction() still defines
    // the empty function.
    bool debug = debugStyle == 1 || debugStyle == 2;
    std::string text(storedText(lootforge::kStoredTextSupport));
    // The respawn support goes ahead of the generated part, which uses its names, such as
    // RESPAWN_STYLE_RESPAWN and CreateDelayProfileSpawn.
    if (exportStyle == 1)
        text += storedText(lootforge::kStoredTextRespawnSupport);
    // The pieces are joined with bare LF and converted together further down. Their order matters,
    // since later pieces use names that earlier ones declare.
    std::string middle = debugFunction(debugStyle) + kPool + kTreasureSection;
    if (exportStyle == 1) {
        middle += spawnSection("Placeable", "CP_", "crates", "200", "OBJECT_TYPE_PLACEABLE", "plc_crate");
        middle += spawnSection("Encounter", "CE_", "goblins", "300", "OBJECT_TYPE_CREATURE", "nw_goblina");
    }
    middle += kNpcTreasure;
    if (exportStyle == 1)
        middle += kProfileExecute;
    // Only the generated part is converted, because the stored texts already have CR LF line ends.
    text += crlf(withDebug(middle, debug));
    text += storedText(lootforge::kStoredTextContainers);
    // This text defines main, so it goes last and only into the respawn style.
    if (exportStyle == 1)
        text += storedText(lootforge::kStoredTextRespawnMain);
    return text;
}

// Counts definitions only; a prototype or a global called main adds nothing.
int countMain(std::string_view text) {
    int n = 0;
    for (const auto& d : nsslint::declarations(text))
        n += d.name == "main" && d.kind == nsslint::Declaration::Kind::Function;
    return n;
}

// Runs all 2 x 3 = 6 combinations. The checks are EXPECT, so a failing combination does not hide
// the ones after it, and the trace tells which one failed.
TEST(ExportLint, EveryStyleAndDebugStylePassesTheLint) {
    for (int exportStyle : {0, 1}) {
        for (int debugStyle : {0, 1, 2}) {
            SCOPED_TRACE("export style " + std::to_string(exportStyle) + ", debug style " + std::to_string(debugStyle));
            std::string text = exported(exportStyle, debugStyle);
            auto findings = nsslint::lint(text);
            EXPECT_TRUE(findings.empty()) << nsslint::format(findings);
            EXPECT_TRUE(nsslint::checkLineEnds(text).empty());
            // The replacement is an include; the respawn script runs on its own.
            EXPECT_EQ(countMain(text), exportStyle == 1 ? 1 : 0);
        }
    }
}

TEST(ExportLint, TheStoredTextsNeedTheGeneratedCode) {
    // Without the generated middle part the texts do not stand: the lint
    // sees what 202 takes from the generated code.
    std::string text = std::string(storedText(lootforge::kStoredTextSupport)) +
                       crlf(debugFunction(0)) + std::string(storedText(lootforge::kStoredTextContainers));
    // debugFunction(0) supplies dbSpeak, so the report is searched for two names that only the
    // treasure section provides: a constant and a function.
    std::string report = nsslint::format(nsslint::lint(text));
    EXPECT_NE(report.find("TREASURE_LOW"), std::string::npos) << report;
    EXPECT_NE(report.find("GenerateTreasure"), std::string::npos) << report;
}

// Scripts of the kind the game ships (containers, creature spawn and death,
// the expansions' treasure include) include the replacement-style file in
// place of the game's container include and call into it.
TEST(ExportLint, GameStyleScriptsCompileAgainstTheReplacement) {
    // Between them the scripts call with every argument given and with trailing ones left out, so
    // the default values in the signatures are exercised too.
    const char* const includers[] = {
        R"(void main ()
{
    if (GetLocalInt (OBJECT_SELF, "NW_DO_ONCE") != 0)
        return;
    object oLastOpener = GetLastOpener ();
    GenerateLowTreasure (oLastOpener, OBJECT_SELF);
    GenerateMediumTreasure (oLastOpener);
    GenerateHighTreasure (oLastOpener, OBJECT_SELF);
    GenerateBossTreasure (oLastOpener, OBJECT_SELF);
    GenerateBookTreasure (oLastOpener, OBJECT_SELF);
    SetLocalInt (OBJECT_SELF, "NW_DO_ONCE", 1);
    ShoutDisturbed ();
}
)",
        R"(void main ()
{
    GenerateNPCTreasure ();
    GenerateNPCTreasure (2);
    GenerateNPCTreasure (3, OBJECT_SELF, GetLastKiller ());
}
)",
        R"(void main ()
{
    object oCont = OBJECT_SELF;
    object oAdventurer = GetLastOpener ();
    CreateGold (oCont, oAdventurer, TREASURE_HIGH);
    CreateGold (oCont, oAdventurer, TREASURE_LOW, 2);
    dbCreateItemOnObject ("nw_it_gold001", oCont, 5);
    dbCreateItemOnObject ("nw_it_torch001");
    if (GetRange (3, GetHitDice (oAdventurer)))
        CreateSpecificDruidWeapon (oCont, oAdventurer);
    CreateSpecificMonkWeapon (oCont, oAdventurer, 1);
    CreateSpecificWizardWeapon (oCont, oAdventurer);
}
)",
    };
    for (const char* includer : includers) {
        // The replacement style brings no main of its own, so each script can add one. The scripts
        // are joined one at a time, since two together would define main twice.
        std::string text = exported(0, 0) + crlf(includer);
        auto findings = nsslint::lint(text);
        EXPECT_TRUE(findings.empty()) << includer << nsslint::format(findings);
    }
}

// The table bodies name the constants of the string table's index lists;
// each of them must be one that the game declares (the allow-list holds
// only names checked against the game's nwscript.nss).
TEST(ExportLint, IndexListConstantsAreEngineConstants) {
    for (const lootforge::IndexList& list :
         {lootforge::kRaceList, lootforge::kClassList, lootforge::kWeaponFocusList, lootforge::kArmorProficiencyList}) {
        // Entries are numbered from 1 and highest is itself an entry, so the bound is inclusive.
        for (int index = 1; index <= list.highest; ++index) {
            // An entry's string holds the constant after its first line, so the first line has to
            // be cut off before the lookup.
            std::string_view constant = lootforge::afterFirstLine(lootforge::loadString(list.base + index));
            EXPECT_TRUE(nsslint::isEngineConstant(constant)) << list.base + index << ": " << constant;
        }
    }
}

}  // namespace
