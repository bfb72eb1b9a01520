//::///////////////////////////////////////////////
//:: Lootforge treasure and spawn tables: support code
//:://////////////////////////////////////////////
/*
    This file was exported by Lootforge Editor. Its middle part is generated
    from the editor's tables; the code around it is fixed.

    This first section holds what the generated table code relies on:
    the state shared by the tables while one of them runs, the six level
    ranges, the check of the character and container that treasure is
    made for, the creation of items and gold, and the random choice of a
    character class.

    Edit the tables in the editor and export again rather than editing
    this file: every export writes it anew.
*/
//:://////////////////////////////////////////////

// State of the table that is running. Every treasure table call resets
// g_nM and g_nS and fills g_oA and g_oT; every spawn table call fills
// g_loc, g_sProfile, g_fDelay and g_nSingleShot and clears
// g_nSomethingSpawned.
int g_nM;                   // level modifier added to the hit dice
int g_nS;                   // 0 generic, 1 specific
object g_oA;                // the character the treasure is for
object g_oT;                // the object that receives the items
int g_n;                    // scratch value of the table code
location g_loc;             // where spawn tables create their objects
string g_sProfile;          // profile handed to spawned objects
float g_fDelay;             // seconds before a spawn happens
int g_nSingleShot;          // non-zero: spawned objects never respawn
int g_nSomethingSpawned;    // TRUE once a spawn has been requested

// The six level ranges of the game's treasure system, by hit dice.
int RANGE_1_MIN = 0;
int RANGE_1_MAX = 5;
int RANGE_2_MIN = 6;
int RANGE_2_MAX = 8;
int RANGE_3_MIN = 9;
int RANGE_3_MAX = 10;
int RANGE_4_MIN = 11;
int RANGE_4_MAX = 13;
int RANGE_5_MIN = 14;
int RANGE_5_MAX = 16;
int RANGE_6_MIN = 17;
int RANGE_6_MAX = 100;

// Writes a debug line. Defined right after this section by the export:
// silent, to the log file, or spoken by the object, as chosen there.
void dbSpeak (string s);

// Default respawn delay in seconds. Defined and used by the respawn
// code only; nothing in this section calls it.
int GetDefaultRespawnTime ();

// The level range (1 to 6) that holds nHD hit dice. Values below range 1
// count as range 1, values above range 6 as range 6.
int GetLevelRange (int nHD)
{
    if (nHD <= RANGE_1_MAX)
        return 1;
    if (nHD <= RANGE_2_MAX)
        return 2;
    if (nHD <= RANGE_3_MAX)
        return 3;
    if (nHD <= RANGE_4_MAX)
        return 4;
    if (nHD <= RANGE_5_MAX)
        return 5;
    return 6;
}

// Starts a treasure table: oA is the attacker or opener whose properties
// the table tests, oT the object that receives the items (oA itself when
// oT is not valid). Returns 0, and the table does nothing, when oA is not
// a valid object.
int InitializeGenerateTreasure (object oA, object oT)
{
    dbSpeak ("*********************NEW TREASURE*************************");
    if (!GetIsObjectValid (oA))
    {
        dbSpeak ("Aborted.  Attacker or last opener isn't valid.");
        return 0;
    }
    dbSpeak ("For: " + GetName (oA));
    if (!GetIsObjectValid (oT))
        oT = oA;
    g_oA = oA;
    g_oT = oT;
    return 1;
}

// Creates sItemTemplate on g_oT in a stack of nStackSize, or of nStackSize
// plus 0 to nStackRange - 1 when nStackRange is 2 or more. A template
// that creates nothing is reported in the log, unless it is the gold
// blueprint (gold given to a creature creates no item) or the target
// already holds the item under that tag (the new stack was merged).
void MyCreateItemOnObjectInt (string sItemTemplate, int nStackSize, int nStackRange)
{
    if (sItemTemplate == "")
        PrintString ("blank item passed into MyCreateItemOnObject.");
    dbSpeak (sItemTemplate);
    if (nStackRange >= 2)
        nStackSize = nStackSize + Random (nStackRange);
    object oItem = CreateItemOnObject (sItemTemplate, g_oT, nStackSize);
    if (!GetIsObjectValid (oItem) && sItemTemplate != "NW_IT_GOLD001")
    {
        if (!GetIsObjectValid (GetItemPossessedBy (g_oT, GetStringUpperCase (sItemTemplate))) &&
            !GetIsObjectValid (GetItemPossessedBy (g_oT, GetStringLowerCase (sItemTemplate))))
        {
            PrintString ("**DESIGN***");
            PrintString ("******" + sItemTemplate + " is an invalid item template.");
            PrintString ("*******");
        }
    }
}

// The item entries of the tables call the functions below.
// MyCreateItemOnObjectA<a>_P<p>: a is the number of stack arguments
// (0: one item; 1: nStackSize; 2: nStackSize and nStackRange), p the
// number of digits that end the blueprint name. For p of 1 or more the
// name is sItemTemplate (a pooled prefix) followed by nIndex written with
// p digits, so ("nw_it_gold", 1) with p = 3 creates "nw_it_gold001".

void MyCreateItemOnObjectA0_P0 (string sItemTemplate)
{
    MyCreateItemOnObjectInt (sItemTemplate, 1, 1);
}

void MyCreateItemOnObjectA0_P1 (string sItemTemplate, int nIndex)
{
    MyCreateItemOnObjectInt (sItemTemplate + GetStringRight (IntToString (nIndex), 1), 1, 1);
}

void MyCreateItemOnObjectA0_P2 (string sItemTemplate, int nIndex)
{
    MyCreateItemOnObjectInt (sItemTemplate + GetStringRight ("0" + IntToString (nIndex), 2), 1, 1);
}

void MyCreateItemOnObjectA0_P3 (string sItemTemplate, int nIndex)
{
    MyCreateItemOnObjectInt (sItemTemplate + GetStringRight ("00" + IntToString (nIndex), 3), 1, 1);
}

void MyCreateItemOnObjectA0_P4 (string sItemTemplate, int nIndex)
{
    MyCreateItemOnObjectInt (sItemTemplate + GetStringRight ("000" + IntToString (nIndex), 4), 1, 1);
}

void MyCreateItemOnObjectA0_P5 (string sItemTemplate, int nIndex)
{
    MyCreateItemOnObjectInt (sItemTemplate + GetStringRight ("0000" + IntToString (nIndex), 5), 1, 1);
}

void MyCreateItemOnObjectA1_P0 (string sItemTemplate, int nStackSize)
{
    MyCreateItemOnObjectInt (sItemTemplate, nStackSize, 1);
}

void MyCreateItemOnObjectA1_P1 (string sItemTemplate, int nIndex, int nStackSize)
{
    MyCreateItemOnObjectInt (sItemTemplate + GetStringRight (IntToString (nIndex), 1), nStackSize, 1);
}

void MyCreateItemOnObjectA1_P2 (string sItemTemplate, int nIndex, int nStackSize)
{
    MyCreateItemOnObjectInt (sItemTemplate + GetStringRight ("0" + IntToString (nIndex), 2), nStackSize, 1);
}

void MyCreateItemOnObjectA1_P3 (string sItemTemplate, int nIndex, int nStackSize)
{
    MyCreateItemOnObjectInt (sItemTemplate + GetStringRight ("00" + IntToString (nIndex), 3), nStackSize, 1);
}

void MyCreateItemOnObjectA1_P4 (string sItemTemplate, int nIndex, int nStackSize)
{
    MyCreateItemOnObjectInt (sItemTemplate + GetStringRight ("000" + IntToString (nIndex), 4), nStackSize, 1);
}

void MyCreateItemOnObjectA1_P5 (string sItemTemplate, int nIndex, int nStackSize)
{
    MyCreateItemOnObjectInt (sItemTemplate + GetStringRight ("0000" + IntToString (nIndex), 5), nStackSize, 1);
}

void MyCreateItemOnObjectA2_P0 (string sItemTemplate, int nStackSize, int nStackRange)
{
    MyCreateItemOnObjectInt (sItemTemplate, nStackSize, nStackRange);
}

void MyCreateItemOnObjectA2_P1 (string sItemTemplate, int nIndex, int nStackSize, int nStackRange)
{
    MyCreateItemOnObjectInt (sItemTemplate + GetStringRight (IntToString (nIndex), 1), nStackSize, nStackRange);
}

void MyCreateItemOnObjectA2_P2 (string sItemTemplate, int nIndex, int nStackSize, int nStackRange)
{
    MyCreateItemOnObjectInt (sItemTemplate + GetStringRight ("0" + IntToString (nIndex), 2), nStackSize, nStackRange);
}

void MyCreateItemOnObjectA2_P3 (string sItemTemplate, int nIndex, int nStackSize, int nStackRange)
{
    MyCreateItemOnObjectInt (sItemTemplate + GetStringRight ("00" + IntToString (nIndex), 3), nStackSize, nStackRange);
}

void MyCreateItemOnObjectA2_P4 (string sItemTemplate, int nIndex, int nStackSize, int nStackRange)
{
    MyCreateItemOnObjectInt (sItemTemplate + GetStringRight ("000" + IntToString (nIndex), 4), nStackSize, nStackRange);
}

void MyCreateItemOnObjectA2_P5 (string sItemTemplate, int nIndex, int nStackSize, int nStackRange)
{
    MyCreateItemOnObjectInt (sItemTemplate + GetStringRight ("0000" + IntToString (nIndex), 5), nStackSize, nStackRange);
}

// Creates gold on g_oT: nCount dice of nDie sides, times fMultiplier,
// at least one piece. The game's dice are used for the usual die sizes;
// any other size is rolled die by die.
void MyCreateGold (int nCount, int nDie, float fMultiplier)
{
    int nTotal = 0;
    int i;
    switch (nDie)
    {
        case 2:   nTotal = d2 (nCount);   break;
        case 3:   nTotal = d3 (nCount);   break;
        case 4:   nTotal = d4 (nCount);   break;
        case 6:   nTotal = d6 (nCount);   break;
        case 8:   nTotal = d8 (nCount);   break;
        case 10:  nTotal = d10 (nCount);  break;
        case 12:  nTotal = d12 (nCount);  break;
        case 20:  nTotal = d20 (nCount);  break;
        case 100: nTotal = d100 (nCount); break;
        default:
            for (i = 0; i < nCount; i++)
                nTotal = nTotal + Random (nDie) + 1;
            break;
    }
    int nGold = FloatToInt (IntToFloat (nTotal) * fMultiplier);
    if (nGold < 1)
        nGold = 1;
    MyCreateItemOnObjectInt ("NW_IT_GOLD001", nGold, 1);
}

// A class of oCharacter, drawn with a chance proportional to its levels
// in that class; CLASS_TYPE_INVALID for a character without hit dice.
int MyRandomClassToUse (object oCharacter)
{
    int nHitDice = GetHitDice (oCharacter);
    if (nHitDice < 1)
        return CLASS_TYPE_INVALID;
    int nDraw = Random (nHitDice);
    int nLevels = GetLevelByPosition (1, oCharacter);
    if (nDraw < nLevels)
        return GetClassByPosition (1, oCharacter);
    nLevels = nLevels + GetLevelByPosition (2, oCharacter);
    if (nDraw < nLevels)
        return GetClassByPosition (2, oCharacter);
    return GetClassByPosition (3, oCharacter);
}

//::///////////////////////////////////////////////
//:: **** BEGIN GENERATED CODE ****
//::///////////////////////////////////////////////

