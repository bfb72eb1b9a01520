//::///////////////////////////////////////////////
//:: **** BEGIN BIOWARE CONTAINER FUNCTIONS ****
//::///////////////////////////////////////////////
/*
    The treasure functions of BioWare's container include nw_o2_coninclude,
    with BioWare's names and signatures, so that the game's own container,
    creature spawn and creature death scripts compile against this file in
    its place. The bodies are Lootforge's: they run the exported tables
    nw_low, nw_med, nw_high, nw_boss, nw_book and nw_feat.
*/
//:://////////////////////////////////////////////

// Creates sItemTemplate on oTarget in a stack of nStackSize.
void dbCreateItemOnObject (string sItemTemplate, object oTarget = OBJECT_SELF, int nStackSize = 1)
{
    dbSpeak (sItemTemplate);
    CreateItemOnObject (sItemTemplate, oTarget, nStackSize);
}

// TRUE when nHD hit dice lie in level range nCategory (1 to 6).
int GetRange (int nCategory, int nHD)
{
    switch (nCategory)
    {
        case 1: return nHD >= RANGE_1_MIN && nHD <= RANGE_1_MAX;
        case 2: return nHD >= RANGE_2_MIN && nHD <= RANGE_2_MAX;
        case 3: return nHD >= RANGE_3_MIN && nHD <= RANGE_3_MAX;
        case 4: return nHD >= RANGE_4_MIN && nHD <= RANGE_4_MAX;
        case 5: return nHD >= RANGE_5_MIN && nHD <= RANGE_5_MAX;
        case 6: return nHD >= RANGE_6_MIN && nHD <= RANGE_6_MAX;
    }
    return FALSE;
}

// Creates gold on oTarget for oAdventurer. The amount grows with the
// level range r (1 to 6) of the adventurer's hit dice plus nModifier and
// with the treasure type: (2r - 1) d10 gold pieces, that is 1d10 for
// range 1 up to 11d10 for range 6, times 0.5 for low treasure (type 1
// and any unknown type), 1 for medium (2), 2 for high (3) and 4 for boss
// treasure (4); at least one piece.
void CreateGold (object oTarget, object oAdventurer, int nTreasureType, int nModifier = 0)
{
    int nRange = GetLevelRange (GetHitDice (oAdventurer) + nModifier);
    float fMultiplier = 0.5;
    if (nTreasureType == TREASURE_MEDIUM)
        fMultiplier = 1.0;
    else if (nTreasureType == TREASURE_HIGH)
        fMultiplier = 2.0;
    else if (nTreasureType == TREASURE_BOSS)
        fMultiplier = 4.0;
    object oPreviousTarget = g_oT;
    g_oT = oTarget;
    MyCreateGold (2 * nRange - 1, 10, fMultiplier);
    g_oT = oPreviousTarget;
}

// The object that last opened the calling container, or else the one
// that destroyed it; OBJECT_INVALID when neither is known.
object GetLastOpener ()
{
    if (GetIsObjectValid (GetLastOpenedBy ()))
    {
        dbSpeak ("LastOpener: GetLastOpenedBy " + GetTag (GetLastOpenedBy ()));
        return GetLastOpenedBy ();
    }
    if (GetIsObjectValid (GetLastKiller ()))
    {
        dbSpeak ("LastOpener: GetLastKiller " + GetTag (GetLastKiller ()));
        return GetLastKiller ();
    }
    dbSpeak ("LastOpener: none");
    return OBJECT_INVALID;
}

// Calls the calling container's faction to arms: when it was destroyed,
// against its last attacker; when it is open, against its opener. Every
// creature of its faction in a large sphere around it that can see the
// spot turns on the culprit.
void ShoutDisturbed ()
{
    object oCulprit = OBJECT_INVALID;
    if (GetIsDead (OBJECT_SELF))
        oCulprit = GetLastAttacker (OBJECT_SELF);
    else if (GetIsOpen (OBJECT_SELF))
        oCulprit = GetLastOpener ();
    if (!GetIsObjectValid (oCulprit))
        return;

    location locSelf = GetLocation (OBJECT_SELF);
    object oGuard = GetFirstObjectInShape (SHAPE_SPHERE, RADIUS_SIZE_LARGE, locSelf, TRUE, OBJECT_TYPE_CREATURE);
    while (GetIsObjectValid (oGuard))
    {
        if (GetFactionEqual (oGuard, OBJECT_SELF))
        {
            SetIsTemporaryEnemy (oCulprit, oGuard);
            AssignCommand (oGuard, ActionAttack (oCulprit));
        }
        oGuard = GetNextObjectInShape (SHAPE_SPHERE, RADIUS_SIZE_LARGE, locSelf, TRUE, OBJECT_TYPE_CREATURE);
    }
}

// The standard treasure of the game's containers, for oLastOpener, created
// on oCreateOn (on oLastOpener when oCreateOn is not valid).
void GenerateLowTreasure (object oLastOpener, object oCreateOn = OBJECT_INVALID)
{
    GenerateTreasure (TREASURE_LOW, oLastOpener, oCreateOn);
}

void GenerateMediumTreasure (object oLastOpener, object oCreateOn = OBJECT_INVALID)
{
    GenerateTreasure (TREASURE_MEDIUM, oLastOpener, oCreateOn);
}

void GenerateHighTreasure (object oLastOpener, object oCreateOn = OBJECT_INVALID)
{
    GenerateTreasure (TREASURE_HIGH, oLastOpener, oCreateOn);
}

void GenerateBossTreasure (object oLastOpener, object oCreateOn = OBJECT_INVALID)
{
    GenerateTreasure (TREASURE_BOSS, oLastOpener, oCreateOn);
}

void GenerateBookTreasure (object oLastOpener, object oCreateOn = OBJECT_INVALID)
{
    GenerateTreasure (TREASURE_BOOK, oLastOpener, oCreateOn);
}

// Class weapons for druids, monks and wizards. Weapon treasure is the
// nw_feat table, which picks by the adventurer's weapon feats; nModifier
// is not used, as every table run starts from the adventurer's own level.
void CreateSpecificDruidWeapon (object oTarget, object oAdventurer, int nModifier = 0)
{
    GenerateTreasure (TREASURE_FEAT, oAdventurer, oTarget);
}

void CreateSpecificMonkWeapon (object oTarget, object oAdventurer, int nModifier = 0)
{
    GenerateTreasure (TREASURE_FEAT, oAdventurer, oTarget);
}

void CreateSpecificWizardWeapon (object oTarget, object oAdventurer, int nModifier = 0)
{
    GenerateTreasure (TREASURE_FEAT, oAdventurer, oTarget);
}

//::///////////////////////////////////////////////
//:: **** END BIOWARE CONTAINER FUNCTIONS ****
//::///////////////////////////////////////////////

