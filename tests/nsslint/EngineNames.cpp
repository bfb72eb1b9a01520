// The engine functions and constants that the stored script texts and the
// generated table code use. Every name, parameter count and default was
// checked against the game's nwscript.nss. Where a later release of the
// game appended optional parameters (CreateItemOnObject's and
// CreateObject's new tag, FindSubString's start, GetName's original-name
// flag), maxArgs stops before them, so that the scripts keep to what the
// 1.69 compiler accepts.

#include "NssLint.h"

#include <algorithm>
#include <iterator>

namespace nsslint {
namespace {

constexpr EngineFunction kFunctions[] = {
    {"ActionAttack", 1, 2},                 // (object oAttackee, int bPassive=FALSE)
    {"ApplyEffectToObject", 3, 4},          // (int nDurationType, effect eEffect, object oTarget, float fDuration=0.0f)
    {"AssignCommand", 2, 2},                // (object oActionSubject, action aActionToAssign)
    {"CreateItemOnObject", 1, 3},           // (string sItemTemplate, object oTarget=OBJECT_SELF, int nStackSize=1)
    {"CreateObject", 3, 4},                 // (int nObjectType, string sTemplate, location lLocation, int bUseAppearAnimation=FALSE)
    {"DelayCommand", 2, 2},                 // (float fSeconds, action aActionToDelay)
    {"DeleteLocalInt", 2, 2},               // (object oObject, string sVarName)
    {"DestroyObject", 1, 2},                // (object oDestroy, float fDelay=0.0f)
    {"EffectDamage", 1, 3},                 // (int nDamageAmount, int nDamageType=DAMAGE_TYPE_MAGICAL, int nDamagePower=DAMAGE_POWER_NORMAL)
    {"FindSubString", 2, 2},                // (string sString, string sSubString)
    {"FloatToInt", 1, 1},                   // (float fFloat)
    {"GetArea", 1, 1},                      // (object oTarget)
    {"GetAreaFromLocation", 1, 1},          // (location lLocation)
    {"GetClassByPosition", 1, 2},           // (int nClassPosition, object oCreature=OBJECT_SELF)
    {"GetDistanceBetweenLocations", 2, 2},  // (location lLocationA, location lLocationB)
    {"GetFacingFromLocation", 1, 1},        // (location lLocation)
    {"GetFactionEqual", 1, 2},              // (object oFirstObject, object oSecondObject=OBJECT_SELF)
    {"GetFirstItemInInventory", 0, 1},      // (object oTarget=OBJECT_SELF)
    {"GetFirstObjectInShape", 3, 6},        // (int nShape, float fSize, location lTarget, int bLineOfSight=FALSE, int nObjectFilter=OBJECT_TYPE_CREATURE, vector vOrigin=[0.0,0.0,0.0])
    {"GetHasFeat", 1, 2},                   // (int nFeat, object oCreature=OBJECT_SELF)
    {"GetHitDice", 1, 1},                   // (object oCreature)
    {"GetIsDead", 1, 1},                    // (object oCreature)
    {"GetIsEncounterCreature", 0, 1},       // (object oCreature=OBJECT_SELF)
    {"GetIsObjectValid", 1, 1},             // (object oObject)
    {"GetIsOpen", 1, 1},                    // (object oObject)
    {"GetItemPossessedBy", 2, 2},           // (object oCreature, string sItemTag)
    {"GetLastAttacker", 0, 1},              // (object oAttackee=OBJECT_SELF)
    {"GetLastKiller", 0, 0},                // ()
    {"GetLastOpenedBy", 0, 0},              // ()
    {"GetLevelByClass", 1, 2},              // (int nClassType, object oCreature=OBJECT_SELF)
    {"GetLevelByPosition", 1, 2},           // (int nClassPosition, object oCreature=OBJECT_SELF)
    {"GetLocalInt", 2, 2},                  // (object oObject, string sVarName)
    {"GetLocalLocation", 2, 2},             // (object oObject, string sVarName)
    {"GetLocalObject", 2, 2},               // (object oObject, string sVarName)
    {"GetLocalString", 2, 2},               // (object oObject, string sVarName)
    {"GetLocation", 1, 1},                  // (object oObject)
    {"GetModule", 0, 0},                    // ()
    {"GetName", 1, 1},                      // (object oObject)
    {"GetNearestObjectToLocation", 2, 3},   // (int nObjectType, location lLocation, int nNth=1)
    {"GetNextItemInInventory", 0, 1},       // (object oTarget=OBJECT_SELF)
    {"GetNextObjectInShape", 3, 6},         // as GetFirstObjectInShape
    {"GetObjectType", 1, 1},                // (object oTarget)
    {"GetPositionFromLocation", 1, 1},      // (location lLocation)
    {"GetRacialType", 1, 1},                // (object oCreature)
    {"GetStringLeft", 2, 2},                // (string sString, int nCount)
    {"GetStringLength", 1, 1},              // (string sString)
    {"GetStringLowerCase", 1, 1},           // (string sString)
    {"GetStringRight", 2, 2},               // (string sString, int nCount)
    {"GetStringUpperCase", 1, 1},           // (string sString)
    {"GetSubString", 3, 3},                 // (string sString, int nStart, int nCount)
    {"GetTag", 1, 1},                       // (object oObject)
    {"IntToFloat", 1, 1},                   // (int nInteger)
    {"IntToString", 1, 1},                  // (int nInteger)
    {"Location", 3, 3},                     // (object oArea, vector vPosition, float fOrientation)
    {"PlaySound", 1, 1},                    // (string sSoundName)
    {"PrintString", 1, 1},                  // (string sString)
    {"Random", 1, 1},                       // (int nMaxInteger)
    {"SetIsTemporaryEnemy", 1, 4},          // (object oTarget, object oSource=OBJECT_SELF, int bDecays=FALSE, float fDurationInSeconds=180.0f)
    {"SetLocalInt", 3, 3},                  // (object oObject, string sVarName, int nValue)
    {"SetLocalLocation", 3, 3},             // (object oObject, string sVarName, location lValue)
    {"SetLocalString", 3, 3},               // (object oObject, string sVarName, string sValue)
    {"SpeakString", 1, 2},                  // (string sStringToSpeak, int nTalkVolume=TALKVOLUME_TALK)
    {"Vector", 0, 3},                       // (float x=0.0f, float y=0.0f, float z=0.0f)
    {"d10", 0, 1},                          // the dice: (int nNumDice=1)
    {"d100", 0, 1},
    {"d12", 0, 1},
    {"d2", 0, 1},
    {"d20", 0, 1},
    {"d3", 0, 1},
    {"d4", 0, 1},
    {"d6", 0, 1},
    {"d8", 0, 1},
};

constexpr std::string_view kConstants[] = {
    "CLASS_TYPE_ABERRATION", "CLASS_TYPE_ANIMAL", "CLASS_TYPE_BARBARIAN", "CLASS_TYPE_BARD",
    "CLASS_TYPE_BEAST", "CLASS_TYPE_CLERIC", "CLASS_TYPE_COMMONER", "CLASS_TYPE_CONSTRUCT",
    "CLASS_TYPE_DRAGON", "CLASS_TYPE_DRUID", "CLASS_TYPE_ELEMENTAL", "CLASS_TYPE_FEY",
    "CLASS_TYPE_FIGHTER", "CLASS_TYPE_GIANT", "CLASS_TYPE_HUMANOID", "CLASS_TYPE_INVALID",
    "CLASS_TYPE_MAGICAL_BEAST", "CLASS_TYPE_MONK", "CLASS_TYPE_MONSTROUS", "CLASS_TYPE_OUTSIDER",
    "CLASS_TYPE_PALADIN", "CLASS_TYPE_RANGER", "CLASS_TYPE_ROGUE", "CLASS_TYPE_SHAPECHANGER",
    "CLASS_TYPE_SORCERER", "CLASS_TYPE_UNDEAD", "CLASS_TYPE_VERMIN", "CLASS_TYPE_WIZARD",
    "DAMAGE_POWER_NORMAL", "DAMAGE_TYPE_MAGICAL", "DURATION_TYPE_INSTANT", "FALSE",
    "FEAT_ARMOR_PROFICIENCY_HEAVY", "FEAT_ARMOR_PROFICIENCY_LIGHT", "FEAT_ARMOR_PROFICIENCY_MEDIUM",
    "FEAT_WEAPON_FOCUS_BASTARD_SWORD", "FEAT_WEAPON_FOCUS_BATTLE_AXE", "FEAT_WEAPON_FOCUS_CLUB",
    "FEAT_WEAPON_FOCUS_CREATURE", "FEAT_WEAPON_FOCUS_DAGGER", "FEAT_WEAPON_FOCUS_DART",
    "FEAT_WEAPON_FOCUS_DIRE_MACE", "FEAT_WEAPON_FOCUS_DOUBLE_AXE", "FEAT_WEAPON_FOCUS_GREAT_AXE",
    "FEAT_WEAPON_FOCUS_GREAT_SWORD", "FEAT_WEAPON_FOCUS_HALBERD", "FEAT_WEAPON_FOCUS_HAND_AXE",
    "FEAT_WEAPON_FOCUS_HEAVY_CROSSBOW", "FEAT_WEAPON_FOCUS_HEAVY_FLAIL", "FEAT_WEAPON_FOCUS_KAMA",
    "FEAT_WEAPON_FOCUS_KATANA", "FEAT_WEAPON_FOCUS_KUKRI", "FEAT_WEAPON_FOCUS_LIGHT_CROSSBOW",
    "FEAT_WEAPON_FOCUS_LIGHT_FLAIL", "FEAT_WEAPON_FOCUS_LIGHT_HAMMER", "FEAT_WEAPON_FOCUS_LIGHT_MACE",
    "FEAT_WEAPON_FOCUS_LONGBOW", "FEAT_WEAPON_FOCUS_LONG_SWORD", "FEAT_WEAPON_FOCUS_MORNING_STAR",
    "FEAT_WEAPON_FOCUS_RAPIER", "FEAT_WEAPON_FOCUS_SCIMITAR", "FEAT_WEAPON_FOCUS_SCYTHE",
    "FEAT_WEAPON_FOCUS_SHORTBOW", "FEAT_WEAPON_FOCUS_SHORT_SWORD", "FEAT_WEAPON_FOCUS_SHURIKEN",
    "FEAT_WEAPON_FOCUS_SICKLE", "FEAT_WEAPON_FOCUS_SLING", "FEAT_WEAPON_FOCUS_SPEAR",
    "FEAT_WEAPON_FOCUS_STAFF", "FEAT_WEAPON_FOCUS_THROWING_AXE", "FEAT_WEAPON_FOCUS_TWO_BLADED_SWORD",
    "FEAT_WEAPON_FOCUS_UNARMED_STRIKE", "FEAT_WEAPON_FOCUS_WAR_HAMMER",
    "OBJECT_TYPE_CREATURE", "OBJECT_TYPE_PLACEABLE",
    "RACIAL_TYPE_ABERRATION", "RACIAL_TYPE_ANIMAL", "RACIAL_TYPE_BEAST", "RACIAL_TYPE_CONSTRUCT",
    "RACIAL_TYPE_DRAGON", "RACIAL_TYPE_DWARF", "RACIAL_TYPE_ELEMENTAL", "RACIAL_TYPE_ELF",
    "RACIAL_TYPE_FEY", "RACIAL_TYPE_GIANT", "RACIAL_TYPE_GNOME", "RACIAL_TYPE_HALFELF",
    "RACIAL_TYPE_HALFLING", "RACIAL_TYPE_HALFORC", "RACIAL_TYPE_HUMAN",
    "RACIAL_TYPE_HUMANOID_GOBLINOID", "RACIAL_TYPE_HUMANOID_MONSTROUS", "RACIAL_TYPE_HUMANOID_ORC",
    "RACIAL_TYPE_HUMANOID_REPTILIAN", "RACIAL_TYPE_MAGICAL_BEAST", "RACIAL_TYPE_OUTSIDER",
    "RACIAL_TYPE_SHAPECHANGER", "RACIAL_TYPE_UNDEAD", "RACIAL_TYPE_VERMIN",
    "RADIUS_SIZE_LARGE", "SHAPE_SPHERE", "TALKVOLUME_TALK", "TRUE",
};

}  // namespace

const EngineFunction* findEngineFunction(std::string_view name) {
    for (const EngineFunction& function : kFunctions)
        if (function.name == name)
            return &function;
    return nullptr;
}

bool isEngineConstant(std::string_view name) {
    return std::find(std::begin(kConstants), std::end(kConstants), name) != std::end(kConstants);
}

}  // namespace nsslint
