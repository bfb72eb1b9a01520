//::///////////////////////////////////////////////
//:: **** BEGIN GLOAMREACH RESPAWN CODE ****
//::///////////////////////////////////////////////
/*
    The respawn script's entry point. The module sets the local int
    "GR_RS_REQUEST" on an object and runs this script on it:

      1  GR_RS_REQUEST_OPENDEATH  a container was opened or destroyed
      2  GR_RS_REQUEST_NPCDEATH   a creature died
      3  GR_RS_REQUEST_NPCSPAWN   a creature spawned
      4  GR_RS_REQUEST_GENERATE   run the treasure table named by the
                                  local string "GR_RS_GT_TREASURE" for the
                                  local objects "GR_RS_GT_ATTACKER" and
                                  "GR_RS_GT_TARGET"

    The object's profile is looked up by its tag, written as
    <treasure set>__<respawn set>, after the local string
    "GR_RS_LAST_PROFILE" and before the local string
    "GR_RS_DEFAULT_PROFILE".
*/
//:://////////////////////////////////////////////

// Request codes of "GR_RS_REQUEST".
int GR_RS_REQUEST_OPENDEATH = 1;
int GR_RS_REQUEST_NPCDEATH = 2;
int GR_RS_REQUEST_NPCSPAWN = 3;
int GR_RS_REQUEST_GENERATE = 4;

// Respawn set of the first profile name tried that named one, for the
// later tries of the same request.
string g_sRespawnSetAlt = "";

// Runs the profile named sTag (<treasure set>__<respawn set>, compared in
// lower case). FALSE when sTag is empty or names no profile and no
// treasure table.
int RunProfileInt (object oA, object oT, int nGenTreasure, int nGenDeathOpen, int nGenRespawn, string sTag)
{
    if (sTag == "")
        return FALSE;
    string sTreasureSet = sTag;
    string sRespawnSet = "";
    int nSplit = FindSubString (sTag, "__");
    if (nSplit >= 0)
    {
        sTreasureSet = GetStringLeft (sTag, nSplit);
        sRespawnSet = GetStringRight (sTag, GetStringLength (sTag) - nSplit - 2);
    }
    sTreasureSet = GetStringLowerCase (sTreasureSet);
    sRespawnSet = GetStringLowerCase (sRespawnSet);
    dbSpeak ("Profile " + sTreasureSet + " / " + sRespawnSet);

    int nFound = ProfileExecute (oA, oT, sTreasureSet, sRespawnSet, g_sRespawnSetAlt,
        nGenTreasure, nGenDeathOpen, nGenRespawn);
    if (!nFound && sRespawnSet != "" && g_sRespawnSetAlt == "")
        g_sRespawnSetAlt = sRespawnSet;
    return nFound;
}

// Runs the calling object's profile: the one it was spawned with, else
// the one named by its tag, else its default profile, else the standard
// low treasure of creatures or containers. FALSE when none ran.
int RunProfile (object oA, object oT, int nGenTreasure, int nGenDeathOpen, int nGenRespawn)
{
    g_sRespawnSetAlt = "";
    if (RunProfileInt (oA, oT, nGenTreasure, nGenDeathOpen, nGenRespawn,
            GetLocalString (OBJECT_SELF, "GR_RS_LAST_PROFILE")))
        return TRUE;
    if (RunProfileInt (oA, oT, nGenTreasure, nGenDeathOpen, nGenRespawn, GetTag (OBJECT_SELF)))
        return TRUE;
    if (RunProfileInt (oA, oT, nGenTreasure, nGenDeathOpen, nGenRespawn,
            GetLocalString (OBJECT_SELF, "GR_RS_DEFAULT_PROFILE")))
        return TRUE;
    string sStandard = "nw_low";
    if (GetObjectType (OBJECT_SELF) == OBJECT_TYPE_CREATURE)
        sStandard = "nw_npc_low";
    return RunProfileInt (oA, oT, nGenTreasure, nGenDeathOpen, nGenRespawn, sStandard);
}

// A container was opened or destroyed: treasure, death/open spawn and
// respawn, once per container.
void HandleOpenDeath ()
{
    if (GetLocalInt (OBJECT_SELF, "NW_DO_ONCE") != 0)
        return;
    object oOpener = GetLastOpener ();
    if (!GetIsObjectValid (oOpener))
        return;
    SetLocalInt (OBJECT_SELF, "NW_DO_ONCE", 1);
    ShoutDisturbed ();
    RunProfile (oOpener, OBJECT_SELF, TRUE, TRUE, TRUE);
}

// A creature died: its treasure was made at spawn time; death spawn and
// respawn.
void HandleNPCDeath ()
{
    RunProfile (OBJECT_SELF, OBJECT_SELF, FALSE, TRUE, TRUE);
}

// A creature spawned: remember where, for its respawn, and give it its
// treasure.
void HandleNPCSpawn ()
{
    SetLocalLocation (OBJECT_SELF, "GR_RS_INITIAL_SPAWNPOINT", GetLocation (OBJECT_SELF));
    RunProfile (OBJECT_SELF, OBJECT_SELF, TRUE, FALSE, FALSE);
}

// Runs the treasure table named by the request's locals.
void HandleGenerateTreasure ()
{
    GenerateTreasure (TreasureTableNameToNumber (GetLocalString (OBJECT_SELF, "GR_RS_GT_TREASURE")),
        GetLocalObject (OBJECT_SELF, "GR_RS_GT_ATTACKER"),
        GetLocalObject (OBJECT_SELF, "GR_RS_GT_TARGET"));
}

// Reads, clears and carries out the request of the calling object.
void HandleTreasureRequest ()
{
    int nRequest = GetLocalInt (OBJECT_SELF, "GR_RS_REQUEST");
    DeleteLocalInt (OBJECT_SELF, "GR_RS_REQUEST");
    if (nRequest == GR_RS_REQUEST_OPENDEATH)
        HandleOpenDeath ();
    else if (nRequest == GR_RS_REQUEST_NPCDEATH)
        HandleNPCDeath ();
    else if (nRequest == GR_RS_REQUEST_NPCSPAWN)
        HandleNPCSpawn ();
    else if (nRequest == GR_RS_REQUEST_GENERATE)
        HandleGenerateTreasure ();
}

void main ()
{
    HandleTreasureRequest ();
}

//::///////////////////////////////////////////////
//:: **** END GLOAMREACH RESPAWN CODE ****
//::///////////////////////////////////////////////
