/*
 * Holds the program's texts in one constant array and finds them by number with a binary search.
 * loadString returns a view of a string literal, so a lookup copies nothing and the view stays
 * valid for the whole run. Some entries pack several texts into one literal, separated by line
 * feeds; firstLine and afterFirstLine cut such a view into parts, again without copying. The order
 * that the search depends on is checked while compiling. formatText stands apart from the table:
 * it builds a new string from a printf-style format and its arguments.
 */
#include "resources/StringTable.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <iterator>

namespace lootforge {
namespace {

// One row of the table. Both members are constant data, so the whole array is built at compile
// time and needs no set-up before the first lookup.
struct Entry {
    // Not a position in the array: the numbers have gaps, for example between 10009 and 10011,
    // which is why rows are searched for and not indexed.
    int id;
    // A null-terminated literal. Line feeds separate the parts of a packed entry, as in 14002,
    // where "Dwarf" is followed by RACIAL_TYPE_DWARF. A null character inside the text would cut
    // it short, because loadString measures the length up to the first one.
    const char* text;
};

// Sorted by id; loadString relies on that for its binary search.
constexpr Entry kStrings[] = {
    {1, "Lootforge Editor"},

    {10001, "Unable to create the main window."},
    {10002, "Unable to open the script file."},
    {10003, "The number of dice to roll must be between 1 and 9999"},
    {10004, "The die must be between 2 and 9999"},
    {10005, "The multiplier must be greater than 0"},
    {10006, "The chance must be between 0 and 9999"},
    {10007, "The level range must be between 1 and 6"},
    {10008, "The minimum must be between 1 and 9999"},
    {10009, "The maximum must be between 1 and 9999"},
    {10011, "The table name specified doesn't exist.  Do you wish to create a new one?"},
    {10012, "The table currently assigned will no longer be referenced.  Do you wish to delete the table?"},
    {10013, "The table name specified doesn't reference a valid table."},
    {10014, "A table name with the specified name already exists."},
    {10015, "This table is referenced by other table.  Those references must be removed prior to deletion."},
    {10016, "Error opening output file"},
    {10017, "The current file has been modified, do you wish to save the changes?"},
    {10018, "Attributes not allowed on the element"},
    {10019, "Unknown or unexpected element"},
    {10020, "Unexpected error parsing the XML file"},
    {10021, "Error parsing data in \"\"%s\"\".\r\n\r\nError: %s\r\nLine: %d\r\nColumn: %d"},
    {10023, "Invalid table name.  Table names must not be blank and can only contain letters, digits, and underscores."},
    {10024, "Invalid blueprint name.  Blueprint names must not be blank and can only contain letters, digits, and underscores."},
    {10025, "The specified table would cause a recusion in the tables and thus isn't allowed."},
    {10026, "Table recusion found with the following tables.  The resulting script may not compile.\r\n\r\n"},
    {10027, "Unable to copy a required resource to the script file."},
    {10028, "Unable to locate NWN.\r\n\r\nThe registery key HKLM\\Software\\Bioware\\NWN\\Neverwinter\\Location must be set to the location of the game."},
    {10029, "Unable to load the palette file."},
    {10030, "The percent chance must be between 0 and 100"},
    {10032, "Table numbers must be between 100 and 9999."},
    {10033, "The specified table number is already in use by another global table."},
    {10034, "The table name specified doesn't match the context"},
    {10035, "Profile names can only contain letters, numbers, underscores, and up to one asterisk"},
    {10036, "Respawn times must be between 0 and 99999"},
    {10037, "Death/Open damage must be between 0 and 999"},
    {10038, "Error writing output file"},
    {10039, "The script was not written because these names cannot be used in a script:\r\n\r\n"},
    {10040, "Unable to write the script file."},
    {10041, "Unable to create the XML parser."},
    {10042, "Unable to open the specified file."},
    {10068, "Choose the Neverwinter Nights Folder"},
    {10069, "Unable to locate NWN.\r\n\r\nNo readable game (a key file and dialog.tlk) was found in:\r\n%s\r\n\r\nDo you want to choose the game folder?"},

    {11003, "Treasure Tables"},
    {11004, "Encounter Tables"},
    {11005, "Chance %d"},
    {11006, "Level Range %d"},
    {11007, "Generic"},
    {11008, "Specific"},
    {11009, "Modifier = %d"},
    {11010, "Race %s"},
    {11011, "Class %s"},
    {11012, "Count = %d"},
    {11013, "%dd%d, Multiplier = %f"},
    {11014, "Count = %d-%d"},
    {11015, "Chance"},
    {11016, "Level Range"},
    {11017, "Specific"},
    {11018, "Race"},
    {11019, "Random Class"},
    {11020, "Inherit"},
    {11021, "Weapon Focus"},
    {11022, "Weapon Focus %s"},
    {11023, "Armor Proficiency"},
    {11024, "Armor Proficiency %s"},
    {11025, "Drop Nothing"},
    {11026, "Drop Gold"},
    {11027, "Drop Item"},
    {11028, "Move to Table"},
    {11029, "Neverwinter Nights"},
    {11030, "Percent Chance %d"},
    {11031, "Replacement of nw_o2_coninclude.nss"},
    {11032, "Don't generate treasure debug statements"},
    {11033, "Send debug statements to the log file"},
    {11034, "Speak debug statements (objects only, no NPCS)"},
    {11035, "Class"},
    {11036, "Spawn Nothing"},
    {11037, "Move to Table"},
    {11038, "Spawn Creature/NPC"},
    {11039, "Placeable Tables"},
    {11040, "Spawn Placeable"},
    {11041, "Profile Tables"},
    {11042, "No Respawn"},
    {11043, "Respawn"},
    {11044, "(Default)"},
    {11045, "Browse for Items"},
    {11046, "Browse for Creatures and NPCs"},
    {11047, "Browse for Placeables"},
    {11048, "Gloamreach Style Respawn Script"},

    {12301, "Small icons"},
    {12302, "Large icons"},
    {12303, "Show text labels"},
    {12304, "No text labels"},
    {12305, "Selective text on right"},

    {13000, "Error"},
    {13001, "None"},
    {13002, "Pick One Of"},
    {13003, "Pick Multiple From"},
    {13004, "Pick By Racial Type"},
    {13005, "Pick By Level Range"},
    {13006, "Pick By Random Class"},
    {13007, "Pick By Specific"},
    {13008, "Pick By Weapon Focus"},
    {13009, "Pick By Armor Proficiency"},
    {13010, "Pick By Class"},

    {14000, "Error"},
    {14001, "Any"},
    {14002, "Dwarf\nRACIAL_TYPE_DWARF"},
    {14003, "Elf\nRACIAL_TYPE_ELF"},
    {14004, "Gnome\nRACIAL_TYPE_GNOME"},
    {14005, "Halfling\nRACIAL_TYPE_HALFLING"},
    {14006, "HalfElf\nRACIAL_TYPE_HALFELF"},
    {14007, "HalfOrc\nRACIAL_TYPE_HALFORC"},
    {14008, "Human\nRACIAL_TYPE_HUMAN"},
    {14009, "Aberration\nRACIAL_TYPE_ABERRATION"},
    {14010, "Animal\nRACIAL_TYPE_ANIMAL"},
    {14011, "Beast\nRACIAL_TYPE_BEAST"},
    {14012, "Construct\nRACIAL_TYPE_CONSTRUCT"},
    {14013, "Dragon\nRACIAL_TYPE_DRAGON"},
    {14014, "Humanoid_Goblinoid\nRACIAL_TYPE_HUMANOID_GOBLINOID"},
    {14015, "Humanoid_Monstrous\nRACIAL_TYPE_HUMANOID_MONSTROUS"},
    {14016, "Humanoid_Orc\nRACIAL_TYPE_HUMANOID_ORC"},
    {14017, "Humanoid_Reptilian\nRACIAL_TYPE_HUMANOID_REPTILIAN"},
    {14018, "Elemental\nRACIAL_TYPE_ELEMENTAL"},
    {14019, "Fey\nRACIAL_TYPE_FEY"},
    {14020, "Giant\nRACIAL_TYPE_GIANT"},
    {14021, "Magical_Beast\nRACIAL_TYPE_MAGICAL_BEAST"},
    {14022, "Outsider\nRACIAL_TYPE_OUTSIDER"},
    {14023, "Shapechanger\nRACIAL_TYPE_SHAPECHANGER"},
    {14024, "Undead\nRACIAL_TYPE_UNDEAD"},
    {14025, "Vermin\nRACIAL_TYPE_VERMIN"},

    {15000, "Error"},
    {15001, "Any"},
    {15002, "Barbarian\nCLASS_TYPE_BARBARIAN"},
    {15003, "Bard\nCLASS_TYPE_BARD"},
    {15004, "Cleric\nCLASS_TYPE_CLERIC"},
    {15005, "Druid\nCLASS_TYPE_DRUID"},
    {15006, "Fighter\nCLASS_TYPE_FIGHTER"},
    {15007, "Monk\nCLASS_TYPE_MONK"},
    {15008, "Paladin\nCLASS_TYPE_PALADIN"},
    {15009, "Ranger\nCLASS_TYPE_RANGER"},
    {15010, "Rogue\nCLASS_TYPE_ROGUE"},
    {15011, "Sorcerer\nCLASS_TYPE_SORCERER"},
    {15012, "Wizard\nCLASS_TYPE_WIZARD"},
    {15013, "Aberration\nCLASS_TYPE_ABERRATION"},
    {15014, "Animal\nCLASS_TYPE_ANIMAL"},
    {15015, "Construct\nCLASS_TYPE_CONSTRUCT"},
    {15016, "Humanoid\nCLASS_TYPE_HUMANOID"},
    {15017, "Monstrous\nCLASS_TYPE_MONSTROUS"},
    {15018, "Elemental\nCLASS_TYPE_ELEMENTAL"},
    {15019, "Fey\nCLASS_TYPE_FEY"},
    {15020, "Dragon\nCLASS_TYPE_DRAGON"},
    {15021, "Undead\nCLASS_TYPE_UNDEAD"},
    {15022, "Commoner\nCLASS_TYPE_COMMONER"},
    {15023, "Beast\nCLASS_TYPE_BEAST"},
    {15024, "Giant\nCLASS_TYPE_GIANT"},
    {15025, "Magical_Beast\nCLASS_TYPE_MAGICAL_BEAST"},
    {15026, "Outsider\nCLASS_TYPE_OUTSIDER"},
    {15027, "Shapechanger\nCLASS_TYPE_SHAPECHANGER"},
    {15028, "Vermin\nCLASS_TYPE_VERMIN"},

    {16000, "Error"},
    {16001, "Any"},
    {16002, "BASTARD_SWORD\nFEAT_WEAPON_FOCUS_BASTARD_SWORD"},
    {16003, "BATTLE_AXE\nFEAT_WEAPON_FOCUS_BATTLE_AXE"},
    {16004, "CLUB\nFEAT_WEAPON_FOCUS_CLUB"},
    {16005, "CREATURE\nFEAT_WEAPON_FOCUS_CREATURE"},
    {16006, "DAGGER\nFEAT_WEAPON_FOCUS_DAGGER"},
    {16007, "DART\nFEAT_WEAPON_FOCUS_DART"},
    {16008, "DIRE_MACE\nFEAT_WEAPON_FOCUS_DIRE_MACE"},
    {16009, "DOUBLE_AXE\nFEAT_WEAPON_FOCUS_DOUBLE_AXE"},
    {16010, "GREAT_AXE\nFEAT_WEAPON_FOCUS_GREAT_AXE"},
    {16011, "GREAT_SWORD\nFEAT_WEAPON_FOCUS_GREAT_SWORD"},
    {16012, "HALBERD\nFEAT_WEAPON_FOCUS_HALBERD"},
    {16013, "HAND_AXE\nFEAT_WEAPON_FOCUS_HAND_AXE"},
    {16014, "HEAVY_CROSSBOW\nFEAT_WEAPON_FOCUS_HEAVY_CROSSBOW"},
    {16015, "HEAVY_FLAIL\nFEAT_WEAPON_FOCUS_HEAVY_FLAIL"},
    {16016, "KAMA\nFEAT_WEAPON_FOCUS_KAMA"},
    {16017, "KATANA\nFEAT_WEAPON_FOCUS_KATANA"},
    {16018, "KUKRI\nFEAT_WEAPON_FOCUS_KUKRI"},
    {16019, "LIGHT_CROSSBOW\nFEAT_WEAPON_FOCUS_LIGHT_CROSSBOW"},
    {16020, "LIGHT_FLAIL\nFEAT_WEAPON_FOCUS_LIGHT_FLAIL"},
    {16021, "LIGHT_HAMMER\nFEAT_WEAPON_FOCUS_LIGHT_HAMMER"},
    {16022, "LIGHT_MACE\nFEAT_WEAPON_FOCUS_LIGHT_MACE"},
    {16023, "LONG_SWORD\nFEAT_WEAPON_FOCUS_LONG_SWORD"},
    {16024, "LONGBOW\nFEAT_WEAPON_FOCUS_LONGBOW"},
    {16025, "MORNING_STAR\nFEAT_WEAPON_FOCUS_MORNING_STAR"},
    {16026, "RAPIER\nFEAT_WEAPON_FOCUS_RAPIER"},
    {16027, "SCIMITAR\nFEAT_WEAPON_FOCUS_SCIMITAR"},
    {16028, "SCYTHE\nFEAT_WEAPON_FOCUS_SCYTHE"},
    {16029, "SHORT_SWORD\nFEAT_WEAPON_FOCUS_SHORT_SWORD"},
    {16030, "SHORTBOW\nFEAT_WEAPON_FOCUS_SHORTBOW"},
    {16031, "SHURIKEN\nFEAT_WEAPON_FOCUS_SHURIKEN"},
    {16032, "SICKLE\nFEAT_WEAPON_FOCUS_SICKLE"},
    {16033, "SLING\nFEAT_WEAPON_FOCUS_SLING"},
    {16034, "SPEAR\nFEAT_WEAPON_FOCUS_SPEAR"},
    {16035, "STAFF\nFEAT_WEAPON_FOCUS_STAFF"},
    {16036, "THROWING_AXE\nFEAT_WEAPON_FOCUS_THROWING_AXE"},
    {16037, "TWO_BLADED_SWORD\nFEAT_WEAPON_FOCUS_TWO_BLADED_SWORD"},
    {16038, "UNARMED_STRIKE\nFEAT_WEAPON_FOCUS_UNARMED_STRIKE"},
    {16039, "WAR_HAMMER\nFEAT_WEAPON_FOCUS_WAR_HAMMER"},

    {17000, "Error"},
    {17001, "Any"},
    {17002, "HEAVY\nFEAT_ARMOR_PROFICIENCY_HEAVY"},
    {17003, "LIGHT\nFEAT_ARMOR_PROFICIENCY_LIGHT"},
    {17004, "MEDIUM\nFEAT_ARMOR_PROFICIENCY_MEDIUM"},

    {40001, "View the selected item's properties\nProperties\nProp."},
    {40002, "Export a script file that will generate this treasure\nExport Script"},
    {40003, "View the selected item's table properties\nTable Properties\nTable Prop."},
    {40004, "Delete the selected item\nDelete\nDelete"},
    {40006, "Create new entry in the selected table.\nCreate In\nCreate In"},
    {40010, "Create new entry in a table after selected entry.\nCreate After\nAfter"},
    {40013, "Move the item up in the table\nMove Up\nUp"},
    {40014, "Move the item down in the table\nMove Down\nDown"},
    {40016, "Create a new table\nCreate Table\nTable"},

    {57345, "Ready"},
    {57600, "Create a new document\nNew\nNew"},
    {57601, "Open an existing document\nOpen\nOpen"},
    {57602, "Close the active document\nClose"},
    {57603, "Save the active document\nSave\nSave"},
    {57604, "Save the active document with a new name\nSave As"},
    {57616, "Open this document"},
    {57617, "Open this document"},
    {57618, "Open this document"},
    {57619, "Open this document"},
    {57620, "Open this document"},
    {57621, "Open this document"},
    {57622, "Open this document"},
    {57623, "Open this document"},
    {57624, "Open this document"},
    {57625, "Open this document"},
    {57626, "Open this document"},
    {57627, "Open this document"},
    {57628, "Open this document"},
    {57629, "Open this document"},
    {57630, "Open this document"},
    {57631, "Open this document"},
    {57664, "Display program information, version number and copyright\nAbout\nAbout"},
    {57665, "Quit the application; prompts to save documents\nExit"},
};

// Compares each row with the one before it, so the loop starts at 1. Equal ids fail as well as
// descending ones: with a duplicate, the search would stop at the first of the two rows and the
// second could not be reached.
constexpr bool sortedById() {
    for (std::size_t i = 1; i < std::size(kStrings); ++i)
        if (kStrings[i - 1].id >= kStrings[i].id) return false;
    return true;
}
// A row added in the wrong place stops the build instead of making some lookups fail at run time.
// A new 10031, for instance, has to go between 10030 and 10032.
static_assert(sortedById(), "string table must be sorted by id");

}  // namespace

// An unknown id is not an error here; the caller gets an empty view, whose data() is null, so code
// that needs a C string must check for that first. For a known id the view spans the entire
// literal and its data() is null-terminated.
std::string_view loadString(int id) {
    // Finds the first row whose id is not below the wanted one. The comparison takes a row on the
    // left and a plain number on the right, so no dummy Entry has to be built for the search.
    auto it = std::lower_bound(std::begin(kStrings), std::end(kStrings), id,
                               [](const Entry& e, int key) { return e.id < key; });
    // The end test must come first, since an id above the last row leaves nothing to dereference.
    // The second test catches gaps: a search for 10010 stops at the row of 10011, whose id
    // differs, and gives the empty view.
    if (it == std::end(kStrings) || it->id != id) return {};
    return it->text;
}

// The result shares the caller's characters and is valid only as long as they are. It is usually
// not null-terminated at its own end: data() of the first line of "Elf\nRACIAL_TYPE_ELF" still
// runs on into the constant.
std::string_view firstLine(std::string_view text) {
    // Without a line feed, find gives npos, which substr takes as "up to the end", so a one-line
    // text comes back whole. Only the line feed is cut off; in a text with "\r\n" line ends the
    // carriage return stays.
    return text.substr(0, text.find('\n'));
}

// Everything behind the first line feed is kept, further line feeds included: string 40001 gives
// "Properties\nProp.", and firstLine applied to that gives "Properties".
std::string_view afterFirstLine(std::string_view text) {
    auto nl = text.find('\n');
    // The npos case needs its own branch, because npos + 1 wraps to 0 and would return the whole
    // text. A line feed at the very end is fine: substr may start at size() and then gives an
    // empty view.
    return nl == std::string_view::npos ? std::string_view{} : text.substr(nl + 1);
}

// Works in two passes, one to measure and one to write, so the result has no fixed length limit.
// The variable arguments carry no types: they must match the placeholders in number and type, a %s
// needs a null-terminated C string, and format must not be null.
std::string formatText(const char* format, ...) {
    va_list args;
    va_start(args, format);
    va_list copy;
    // The measuring pass uses up the list it is given, so it gets a copy and the original remains
    // usable for the writing pass.
    va_copy(copy, args);
    // With no buffer and size 0 nothing is written; the return value is the length without the
    // terminator, or negative on failure. "Chance %d" with 25 gives 9.
    int n = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    std::string out;
    // A failed measurement and an empty result both skip the writing pass and return an empty
    // string, so the caller cannot tell them apart. The test also keeps a negative n from turning
    // into a huge size in the cast.
    if (n > 0) {
        out.resize(static_cast<std::size_t>(n));
        // The size passed includes the terminator, which lands on the string's own closing null.
        // With size() alone the last character would be lost, and "Chance 25" would end as "Chance
        // 2".
        std::vsnprintf(out.data(), out.size() + 1, format, args);
    }
    // Ends the list begun by va_start and is reached on both paths; the copy has already been
    // ended separately, as each list needs its own va_end.
    va_end(args);
    return out;
}

}  // namespace lootforge
