#pragma once
// The parameters of the generated section of each table type: the names and
// texts in which the Treasure, Encounter and Placeable sections differ.

#include <string>
#include <string_view>

#include "model/Enums.h"

namespace lootforge {

enum class ExportStyle : int;

struct ScriptSection {
    TableType type;
    std::string_view wrapperPrefix;   // of the entry-point function: CT_, CE_, CP_
    std::string_view constantPrefix;  // of the number constants: TREASURE_U_ ...
    std::string_view typeWord;        // Generate<word>, <word>TableNameToNumber
    std::string_view parameters;      // of the wrappers and the Generate function
    std::string_view caseArguments;   // the wrapper call's arguments in a Generate case
    std::string_view wrapperSetup;    // the wrapper's statements before it calls CI_
    bool standardCategories;          // the game's standard treasure categories belong here
};

// The section that a table of this type is written in with this style; none
// when the style writes no section for the type (profiles, and spawn tables
// in the replacement style).
const ScriptSection* sectionFor(TableType type, ExportStyle style);

// The number constant of a global table: prefix and name, in upper case.
std::string numberConstant(const ScriptSection& section, std::string_view tableName);

}  // namespace lootforge
