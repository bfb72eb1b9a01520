#pragma once
// The program's string table: every message, label, list item and command
// text, looked up by its number.

#include <string>
#include <string_view>

#include "resources/FormatText.h"

namespace lootforge {

// The text of string `id`, or an empty view when the table has no such entry.
std::string_view loadString(int id);

// The text up to the first line feed (the display name of an index-list entry).
std::string_view firstLine(std::string_view text);

// The text after the first line feed (the script constant of an index-list
// entry); empty when there is no line feed.
std::string_view afterFirstLine(std::string_view text);

// One of the four index lists (races, classes, weapon-focus feats, armour
// proficiencies): index k is string base + k, "Any" at k = 0, "Error" at base - 1.
struct IndexList {
    int base;
    int highest;
};

inline constexpr IndexList kRaceList{14001, 24};
inline constexpr IndexList kClassList{15001, 27};
inline constexpr IndexList kWeaponFocusList{16001, 38};
inline constexpr IndexList kArmorProficiencyList{17001, 3};

// String ids used across the program.
namespace strings {
inline constexpr int Caption = 1;
inline constexpr int CreateMainWindowFailed = 10001;
inline constexpr int OpenScriptFailed = 10002;
inline constexpr int DiceCountRange = 10003;
inline constexpr int DieRange = 10004;
inline constexpr int MultiplierRange = 10005;
inline constexpr int ChanceRange = 10006;
inline constexpr int LevelRangeRange = 10007;
inline constexpr int MinimumRange = 10008;
inline constexpr int MaximumRange = 10009;
inline constexpr int CreateMissingTable = 10011;
inline constexpr int DeleteUnreferencedTable = 10012;
inline constexpr int DanglingTableReference = 10013;
inline constexpr int TableNameExists = 10014;
inline constexpr int TableIsReferenced = 10015;
inline constexpr int OpenOutputFailed = 10016;
inline constexpr int SaveChanges = 10017;
inline constexpr int AttributesNotAllowed = 10018;
inline constexpr int UnexpectedElement = 10019;
inline constexpr int UnexpectedXmlError = 10020;
inline constexpr int ParseErrorReport = 10021;
inline constexpr int InvalidTableName = 10023;
inline constexpr int InvalidBlueprintName = 10024;
inline constexpr int ReferenceWouldRecurse = 10025;
inline constexpr int RecursionFound = 10026;
inline constexpr int CopyResourceFailed = 10027;
inline constexpr int GameNotFound = 10028;
inline constexpr int PaletteLoadFailed = 10029;
inline constexpr int PercentChanceRange = 10030;
inline constexpr int TableNumberRange = 10032;
inline constexpr int TableNumberInUse = 10033;
inline constexpr int TableTypeMismatch = 10034;
inline constexpr int InvalidProfileName = 10035;
inline constexpr int RespawnTimeRange = 10036;
inline constexpr int DamageRange = 10037;
// Messages added for failures the original program did not report.
inline constexpr int WriteOutputFailed = 10038;
inline constexpr int UnsafeScriptNames = 10039;
inline constexpr int WriteScriptFailed = 10040;
inline constexpr int CreateParserFailed = 10041;
inline constexpr int OpenFileFailed = 10042;
inline constexpr int ScriptOverDocument = 10043;
inline constexpr int UnsafeScriptNumbers = 10044;
inline constexpr int NotEnoughMemory = 10045;
inline constexpr int MarkupTooLong = 10046;
// The editor window's own messages.
inline constexpr int ChooseGameFolderTitle = 10068;
// Game not found where no registry names it: the folders looked at (%s) and
// the offer to choose the game folder.
inline constexpr int GameNotFoundChooseFolder = 10069;
// Game not found in the folder given (%s) where no registry names it: the
// files looked for.
inline constexpr int GameNotFoundInFolder = 10080;
// Paste and drop refusals.
inline constexpr int NothingToPaste = 10090;
inline constexpr int ClipboardTooLarge = 10091;
inline constexpr int EntryKindNotOffered = 10092;
inline constexpr int TableNamedLikeKeyword = 10093;
}  // namespace strings

}  // namespace lootforge
