//::///////////////////////////////////////////////
//:: **** BEGIN GLOAMREACH RESPAWN CODE ****
//::///////////////////////////////////////////////
/*
    Profile support of the respawn script: profile name matching,
    spawning and clearing of objects, respawn after death or opening,
    the spawn, sound and damage of a death or opening, and the profile's
    treasure. The generated profile code calls these functions.

    Module settings, read from object locals:
      area   "GR_RS_NPC_NORESPAWN"    non-zero: creatures of the area never respawn
      area   "GR_RS_NPC_RESPAWN"      non-zero: creatures of the area respawn even
                                      when the module forbids it
      module "GR_RS_NPC_NORESPAWN"    non-zero: creatures do not respawn
      area, then module "GR_RS_RESPAWN_DEFTIME"
                                      default respawn time in seconds
*/
//:://////////////////////////////////////////////

// Respawn styles of a profile. Only RESPAWN_STYLE_RESPAWN brings the
// object back.
int RESPAWN_STYLE_NONE = 0;
int RESPAWN_STYLE_RESPAWN = 1;
int RESPAWN_STYLE_RESET = 2;

// The generated table functions, defined further down in this file.
void GenerateTreasure (int nTreasure, object oA, object oT);
void GeneratePlaceable (int nType, location loc, float fDelay = 0.0f, int nSingleShot = 0, string sProfile = "");
void GenerateEncounter (int nType, location loc, float fDelay = 0.0f, int nSingleShot = 0, string sProfile = "");
int TreasureTableNameToNumber (string sName);
int EncounterTableNameToNumber (string sName);
int PlaceableTableNameToNumber (string sName);

// TRUE when sName begins with sLeft and ends with sRight, the two parts
// not overlapping. Either part may be empty.
int MatchPartialProfileName (string sName, string sLeft, string sRight)
{
    int nLeft = GetStringLength (sLeft);
    int nRight = GetStringLength (sRight);
    if (nLeft + nRight > GetStringLength (sName))
        return FALSE;
    if (nLeft > 0 && GetStringLeft (sName, nLeft) != sLeft)
        return FALSE;
    if (nRight > 0 && GetStringRight (sName, nRight) != sRight)
        return FALSE;
    return TRUE;
}

// Destroys every item in the inventory of oContainer.
void DestroyAllInventory (object oContainer)
{
    object oItem = GetFirstItemInInventory (oContainer);
    while (GetIsObjectValid (oItem))
    {
        DestroyObject (oItem);
        oItem = GetNextItemInInventory (oContainer);
    }
}

// Empties oContainer and destroys it.
void DestroyContainerAndInventory (object oContainer = OBJECT_SELF)
{
    DestroyAllInventory (oContainer);
    DestroyObject (oContainer);
}

// Creates sTemplate at locSpawn and marks it with the spawn's settings.
// A placeable first clears the spot: what is left of an earlier spawn
// there (a placeable within 0.1 of the location) is destroyed with its
// inventory, so that respawning containers do not pile up.
void CreateProfileSpawn (string sTemplate, int nObjectType, location locSpawn, int nSingleShot, string sProfile)
{
    if (nObjectType == OBJECT_TYPE_PLACEABLE)
    {
        vector vSpot = GetPositionFromLocation (locSpawn);
        location locProbe = Location (GetAreaFromLocation (locSpawn),
            Vector (vSpot.x + 0.1, vSpot.y + 0.1, vSpot.z), GetFacingFromLocation (locSpawn));
        int nNth = 1;
        float fDistance = 0.0;
        object oOld = GetNearestObjectToLocation (OBJECT_TYPE_PLACEABLE, locProbe, nNth);
        while (GetIsObjectValid (oOld) && fDistance < 1.0)
        {
            fDistance = GetDistanceBetweenLocations (locSpawn, GetLocation (oOld));
            if (fDistance < 0.1)
                DestroyContainerAndInventory (oOld);
            nNth++;
            oOld = GetNearestObjectToLocation (OBJECT_TYPE_PLACEABLE, locProbe, nNth);
        }
    }
    object oSpawn = CreateObject (nObjectType, sTemplate, locSpawn);
    if (nSingleShot != 0)
        SetLocalInt (oSpawn, "GR_RS_NORESPAWN", 1);
    if (sProfile != "")
        SetLocalString (oSpawn, "GR_RS_LAST_PROFILE", sProfile);
}

// Spawns sTemplate now or after fDelay seconds. A delayed spawn is run by
// the module, so it still happens when the calling object is gone by
// then.
void CreateDelayProfileSpawn (float fDelay, string sTemplate, int nObjectType, location locSpawn, int nSingleShot, string sProfile)
{
    g_nSomethingSpawned = TRUE;
    dbSpeak ("Spawn " + sTemplate);
    if (fDelay <= 0.0)
        CreateProfileSpawn (sTemplate, nObjectType, locSpawn, nSingleShot, sProfile);
    else
        AssignCommand (GetModule (), DelayCommand (fDelay,
            CreateProfileSpawn (sTemplate, nObjectType, locSpawn, nSingleShot, sProfile)));
}

// Default respawn time in seconds: the area's setting, else the
// module's, else 30.
int GetDefaultRespawnTime ()
{
    int nTime = GetLocalInt (GetArea (OBJECT_SELF), "GR_RS_RESPAWN_DEFTIME");
    if (nTime > 0)
        return nTime;
    nTime = GetLocalInt (GetModule (), "GR_RS_RESPAWN_DEFTIME");
    if (nTime > 0)
        return nTime;
    return 30;
}

// Brings the calling object back after nRespawnTime seconds (0: the
// default time): it vanishes shortly before, and the placeable or
// encounter table named sRespawnSet, or else the blueprint of that name,
// is spawned where it first stood. Encounter creatures, single-shot
// spawns and creatures of areas or modules that forbid it stay dead.
void GenerateProfileRespawn (int nRespawnStyle, int nRespawnTime, string sRespawnSet, string sTreasureSet)
{
    object oSelf = OBJECT_SELF;
    int nObjectType = GetObjectType (oSelf);
    if (GetIsEncounterCreature (oSelf))
        return;
    if (GetLocalInt (oSelf, "GR_RS_NORESPAWN") != 0)
        return;
    if (nObjectType == OBJECT_TYPE_CREATURE)
    {
        object oArea = GetArea (oSelf);
        if (GetLocalInt (oArea, "GR_RS_NPC_NORESPAWN") != 0)
            return;
        if (GetLocalInt (oArea, "GR_RS_NPC_RESPAWN") == 0 &&
            GetLocalInt (GetModule (), "GR_RS_NPC_NORESPAWN") != 0)
            return;
    }
    if (nRespawnStyle != RESPAWN_STYLE_RESPAWN)
        return;

    string sProfile = sTreasureSet + "__" + sRespawnSet;
    if (nRespawnTime == 0)
        nRespawnTime = GetDefaultRespawnTime ();
    float fRespawn = IntToFloat (nRespawnTime);
    float fVanish = fRespawn - 2.0;
    if (fVanish < 0.0)
        fVanish = fRespawn / 2.0;
    location locSpawn = GetLocalLocation (oSelf, "GR_RS_INITIAL_SPAWNPOINT");
    if (!GetIsObjectValid (GetAreaFromLocation (locSpawn)))
        locSpawn = GetLocation (oSelf);
    dbSpeak ("Respawn " + sProfile + " in " + IntToString (nRespawnTime) + " s");

    DelayCommand (fVanish, DestroyContainerAndInventory (oSelf));

    int nTable;
    if (nObjectType == OBJECT_TYPE_PLACEABLE)
    {
        nTable = PlaceableTableNameToNumber (sRespawnSet);
        if (nTable >= 0)
            GeneratePlaceable (nTable, locSpawn, fRespawn, 0, sProfile);
        else
            CreateDelayProfileSpawn (fRespawn, sRespawnSet, OBJECT_TYPE_PLACEABLE, locSpawn, 0, sProfile);
    }
    else if (nObjectType == OBJECT_TYPE_CREATURE)
    {
        nTable = EncounterTableNameToNumber (sRespawnSet);
        if (nTable >= 0)
            GenerateEncounter (nTable, locSpawn, fRespawn, 0, sProfile);
        else
            CreateDelayProfileSpawn (fRespawn, sRespawnSet, OBJECT_TYPE_CREATURE, locSpawn, 0, sProfile);
    }
}

// What a death or an opening releases: the encounter table or creature
// blueprint sMonster at the calling object, then, when something was
// spawned (or nothing was asked for), the sound sSound and nDamage points
// of damage to oOpener.
void GenerateProfileDeathOpen (object oOpener, int nDamage, string sMonster, string sSound)
{
    if (sMonster != "")
    {
        int nTable = EncounterTableNameToNumber (sMonster);
        if (nTable >= 0)
            GenerateEncounter (nTable, GetLocation (OBJECT_SELF), 0.0, 1, "");
        else
            CreateDelayProfileSpawn (0.0, sMonster, OBJECT_TYPE_CREATURE, GetLocation (OBJECT_SELF), 1, "");
    }
    else
        g_nSomethingSpawned = TRUE;

    if (g_nSomethingSpawned)
    {
        if (sSound != "")
            PlaySound (sSound);
        if (nDamage != 0)
            ApplyEffectToObject (DURATION_TYPE_INSTANT,
                EffectDamage (nDamage, DAMAGE_TYPE_MAGICAL, DAMAGE_POWER_NORMAL), oOpener);
    }
}

// Runs the treasure table of the profile: the alias when it names a
// table, else the treasure set, else the object's default profile.
void GenerateProfileTreasure (string sTreasureSet, string sTreasureSetAlias, object oA, object oT)
{
    int nTable = -1;
    if (sTreasureSetAlias != "")
        nTable = TreasureTableNameToNumber (sTreasureSetAlias);
    if (nTable < 0)
        nTable = TreasureTableNameToNumber (sTreasureSet);
    if (nTable < 0)
        nTable = TreasureTableNameToNumber (GetLocalString (OBJECT_SELF, "GR_RS_DEFAULT_PROFILE"));
    GenerateTreasure (nTable, oA, oT);
}

//::///////////////////////////////////////////////
//:: **** END GLOAMREACH RESPAWN CODE ****
//::///////////////////////////////////////////////

