// The contract of the four stored script texts, as far as it shows in the
// text: which globals, constants and functions each one declares, with
// which signatures and values and in which order, its banners, and its
// bytes (CR LF line ends, plain text).

#include "script/StoredTexts.h"

#include "NssLint.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using lootforge::storedText;
using nsslint::Declaration;

// The loops below run over this list; a new stored text gets the common checks only when its id is
// added here.
const int kIds[] = {lootforge::kStoredTextSupport, lootforge::kStoredTextContainers,
                    lootforge::kStoredTextRespawnMain, lootforge::kStoredTextRespawnSupport};

// "G type name = value", "P signature" or "F signature" for every
// top-level declaration of the text, in order.
std::vector<std::string> declared(std::string_view text) {
    // Keeps the order of the text, so a comparison with an expected list checks order as well as
    // content. Callers that don't care about order sort the result.
    std::vector<std::string> out;
    for (const Declaration& d : nsslint::declarations(text)) {
        switch (d.kind) {
            case Declaration::Kind::Global:
                // A global without an initial value gets no " = " part: "G int g_nM" beside "G int
                // RANGE_1_MAX = 5".
                out.push_back("G " + d.signature + (d.value.empty() ? "" : " = " + d.value));
                break;
            case Declaration::Kind::Prototype:
                out.push_back("P " + d.signature);
                break;
            case Declaration::Kind::Function:
                out.push_back("F " + d.signature);
                break;
        }
    }
    return out;
}

// Splits at CR LF only, so a lone LF stays inside its line. A final CR LF ends the last line and
// does not start another: "a\r\n\r\n" gives "a" and one empty line.
std::vector<std::string> lines(std::string_view text) {
    std::vector<std::string> out;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find("\r\n", start);
        // A last line without a line end runs to the end of the text; start then passes the size
        // and the loop stops.
        if (end == std::string_view::npos)
            end = text.size();
        out.emplace_back(text.substr(start, end - start));
        start = end + 2;
    }
    return out;
}

TEST(StoredTexts, EveryIdHasItsTextAndOtherIdsNone) {
    for (int id : kIds)
        EXPECT_FALSE(storedText(id).empty()) << id;
    // An unknown id, zero and negative ones included, must give an empty text.
    for (int id : {0, 200, 205, -201})
        EXPECT_TRUE(storedText(id).empty()) << id;
}

TEST(StoredTexts, PlainTextWithCrLfLineEnds) {
    for (int id : kIds) {
        std::string_view text = storedText(id);
        auto findings = nsslint::checkLineEnds(text);
        EXPECT_TRUE(findings.empty()) << id << ":\n" << nsslint::format(findings);
        // Texts are joined end to end in an export, so a missing final line end would run the next
        // text into this one's last line.
        EXPECT_TRUE(text.ends_with("\r\n")) << id;
        for (char c : text) {
            // char may be signed; the cast keeps bytes from 0x80 up out of the negative range, so
            // the comparison and the printed number are right.
            auto byte = static_cast<unsigned char>(c);
            // Allows CR, LF and 0x20 to 0x7e, so a tab fails as well. ASSERT leaves the test at
            // the first bad byte instead of reporting each one.
            ASSERT_TRUE(byte == '\r' || byte == '\n' || (byte >= 0x20 && byte < 0x7f))
                << id << ": byte " << int(byte);
        }
        // No string literal may hold an escape; the texts hold no backslash at all.
        EXPECT_EQ(text.find('\\'), std::string_view::npos) << id;
    }
}

TEST(StoredTexts, SupportTextDeclaresItsContractInOrder) {
    // The ranges join without a gap: 0-5, 6-8, 9-10, 11-13, 14-16 and 17-100. Changing one bound
    // means changing its neighbour. The two "P" entries are functions this text calls for but
    // leaves to be defined elsewhere; GetDefaultRespawnTime is defined by the respawn support
    // text.
    std::vector<std::string> expected = {
        "G int g_nM", "G int g_nS", "G object g_oA", "G object g_oT", "G int g_n", "G location g_loc",
        "G string g_sProfile", "G float g_fDelay", "G int g_nSingleShot", "G int g_nSomethingSpawned",
        "G int RANGE_1_MIN = 0", "G int RANGE_1_MAX = 5", "G int RANGE_2_MIN = 6", "G int RANGE_2_MAX = 8",
        "G int RANGE_3_MIN = 9", "G int RANGE_3_MAX = 10", "G int RANGE_4_MIN = 11", "G int RANGE_4_MAX = 13",
        "G int RANGE_5_MIN = 14", "G int RANGE_5_MAX = 16", "G int RANGE_6_MIN = 17", "G int RANGE_6_MAX = 100",
        "P void dbSpeak (string s)",
        "P int GetDefaultRespawnTime ()",
        "F int GetLevelRange (int nHD)",
        "F int InitializeGenerateTreasure (object oA, object oT)",
        "F void MyCreateItemOnObjectInt (string sItemTemplate, int nStackSize, int nStackRange)",
    };
    // Builds the 3 x 6 = 18 item functions in the order the text must have them, with all P
    // variants of A0 first. The A number decides the stack parameters and the P number whether
    // there is an index: A0_P0 takes the template alone, A1_P3 adds nIndex and nStackSize, and
    // A2_P0 adds nStackSize and nStackRange but no index.
    for (int a = 0; a <= 2; ++a) {
        for (int p = 0; p <= 5; ++p) {
            std::string s = "F void MyCreateItemOnObjectA" + std::to_string(a) + "_P" + std::to_string(p) +
                            " (string sItemTemplate";
            if (p >= 1)
                s += ", int nIndex";
            if (a >= 1)
                s += ", int nStackSize";
            if (a == 2)
                s += ", int nStackRange";
            expected.push_back(s + ")");
        }
    }
    expected.push_back("F void MyCreateGold (int nCount, int nDie, float fMultiplier)");
    expected.push_back("F int MyRandomClassToUse (object oCharacter)");
    // Compares the whole list, so an extra declaration fails just as a missing or moved one does.
    EXPECT_EQ(declared(storedText(lootforge::kStoredTextSupport)), expected);
}

TEST(StoredTexts, RespawnSupportTextDeclaresItsContractInOrder) {
    // The prototypes let this text call functions that the generated part defines after it. Their
    // parameters and defaults have to match what the export writes there, so a change here needs
    // the same change in the generated code.
    const std::vector<std::string> expected = {
        "G int RESPAWN_STYLE_NONE = 0",
        "G int RESPAWN_STYLE_RESPAWN = 1",
        "G int RESPAWN_STYLE_RESET = 2",
        "P void GenerateTreasure (int nTreasure, object oA, object oT)",
        R"(P void GeneratePlaceable (int nType, location loc, float fDelay = 0.0f, int nSingleShot = 0, string sProfile = ""))",
        R"(P void GenerateEncounter (int nType, location loc, float fDelay = 0.0f, int nSingleShot = 0, string sProfile = ""))",
        "P int TreasureTableNameToNumber (string sName)",
        "P int EncounterTableNameToNumber (string sName)",
        "P int PlaceableTableNameToNumber (string sName)",
        "F int MatchPartialProfileName (string sName, string sLeft, string sRight)",
        "F void DestroyAllInventory (object oContainer)",
        "F void DestroyContainerAndInventory (object oContainer = OBJECT_SELF)",
        "F void CreateProfileSpawn (string sTemplate, int nObjectType, location locSpawn, int nSingleShot, string sProfile)",
        "F void CreateDelayProfileSpawn (float fDelay, string sTemplate, int nObjectType, location locSpawn, "
        "int nSingleShot, string sProfile)",
        "F int GetDefaultRespawnTime ()",
        "F void GenerateProfileRespawn (int nRespawnStyle, int nRespawnTime, string sRespawnSet, string sTreasureSet)",
        "F void GenerateProfileDeathOpen (object oOpener, int nDamage, string sMonster, string sSound)",
        "F void GenerateProfileTreasure (string sTreasureSet, string sTreasureSetAlias, object oA, object oT)",
    };
    EXPECT_EQ(declared(storedText(lootforge::kStoredTextRespawnSupport)), expected);
}

TEST(StoredTexts, RespawnMainTextDeclaresItsContractInOrder) {
    // main is expected last, behind the handlers, and the comparison is ordered, so a declaration
    // added after it fails the test.
    const std::vector<std::string> expected = {
        "G int GR_RS_REQUEST_OPENDEATH = 1",
        "G int GR_RS_REQUEST_NPCDEATH = 2",
        "G int GR_RS_REQUEST_NPCSPAWN = 3",
        "G int GR_RS_REQUEST_GENERATE = 4",
        R"(G string g_sRespawnSetAlt = "")",
        "F int RunProfileInt (object oA, object oT, int nGenTreasure, int nGenDeathOpen, int nGenRespawn, string sTag)",
        "F int RunProfile (object oA, object oT, int nGenTreasure, int nGenDeathOpen, int nGenRespawn)",
        "F void HandleOpenDeath ()",
        "F void HandleNPCDeath ()",
        "F void HandleNPCSpawn ()",
        "F void HandleGenerateTreasure ()",
        "F void HandleTreasureRequest ()",
        "F void main ()",
    };
    EXPECT_EQ(declared(storedText(lootforge::kStoredTextRespawnMain)), expected);
}

// Text 202 stands in for the game's container include: its functions keep
// the game's signatures, in any order, and it defines nothing else, since
// the game's scripts that include it define many names of their own.
TEST(StoredTexts, ContainerTextDeclaresTheGamesSignaturesOnly) {
    // Five signatures are spelled out and the loops below add five and three more, which makes 13.
    std::vector<std::string> expected = {
        "F object GetLastOpener ()",
        "F void ShoutDisturbed ()",
        "F void dbCreateItemOnObject (string sItemTemplate, object oTarget = OBJECT_SELF, int nStackSize = 1)",
        "F int GetRange (int nCategory, int nHD)",
        "F void CreateGold (object oTarget, object oAdventurer, int nTreasureType, int nModifier = 0)",
    };
    for (const char* level : {"Low", "Medium", "High", "Boss", "Book"})
        expected.push_back(std::string("F void Generate") + level +
                           "Treasure (object oLastOpener, object oCreateOn = OBJECT_INVALID)");
    for (const char* kind : {"Druid", "Monk", "Wizard"})
        expected.push_back(std::string("F void CreateSpecific") + kind +
                           "Weapon (object oTarget, object oAdventurer, int nModifier = 0)");
    std::vector<std::string> actual = declared(storedText(lootforge::kStoredTextContainers));
    // Sorting both sides takes order out of the comparison but keeps duplicates, so a function
    // declared twice still fails.
    std::sort(expected.begin(), expected.end());
    std::sort(actual.begin(), actual.end());
    EXPECT_EQ(actual, expected);
}

TEST(StoredTexts, SupportTextEndsWithTheGeneratedCodeBanner) {
    std::string_view text = storedText(lootforge::kStoredTextSupport);
    std::vector<std::string> all = lines(text);
    // The lines below index back from the end by up to four, so a shorter text has to stop the
    // test here.
    ASSERT_GE(all.size(), 4u);
    // The last four lines are border, title, border and an empty line. The first border is taken
    // from the text itself, so its exact look is free as long as both are the same.
    const std::string& border = all[all.size() - 4];
    EXPECT_EQ(all[all.size() - 3], "//:: **** BEGIN GENERATED CODE ****");
    EXPECT_EQ(all[all.size() - 2], border);
    // The border must be a comment line and must not hold the "***" of the title, which keeps it
    // from being taken for one.
    EXPECT_TRUE(border.starts_with("//") && border.find("***") == std::string::npos) << border;
    // One empty line follows the banner, and no more.
    EXPECT_EQ(all.back(), "");
    // The first CR LF ends the border line and the second is the empty line; a third, ruled out
    // below, would make two empty lines.
    EXPECT_TRUE(text.ends_with(border + "\r\n\r\n"));
    EXPECT_FALSE(text.ends_with("\r\n\r\n\r\n"));
}

// The text opens with a banner holding `begin` before its first declaration
// and closes with one holding `end` after its last.
void expectFramed(int id, const std::string& begin, const std::string& end) {
    // An ASSERT that fails in here returns from this helper only, so a caller that loops over ids
    // goes on to the next one.
    std::string_view text = storedText(id);
    std::vector<std::string> all = lines(text);
    std::vector<Declaration> decls = nsslint::declarations(text);
    // front() and back() below need at least one declaration.
    ASSERT_FALSE(decls.empty());
    // Gives the 1-based number of the first line that holds the marker, which leaves 0 free to
    // mean not found. Found on the first line, it returns 1.
    auto at = [&](const std::string& marker) {
        for (std::size_t i = 0; i < all.size(); ++i)
            if (all[i].find(marker) != std::string::npos)
                return static_cast<int>(i) + 1;
        return 0;
    };
    int beginLine = at(begin), endLine = at(end);
    ASSERT_GT(beginLine, 0) << id << " lacks " << begin;
    ASSERT_GT(endLine, 0) << id << " lacks " << end;
    // The line numbers start at 1 and the vector at 0, hence the - 1. Used as an index without it,
    // endLine names the line after the marker, which is where the last loop starts.
    EXPECT_TRUE(all[beginLine - 1].starts_with("//")) << id;
    EXPECT_TRUE(all[endLine - 1].starts_with("//")) << id;
    EXPECT_LE(beginLine, 3) << id << ": the opening banner starts the text";
    // Looking at the first and last declarations is enough, because the list is in text order.
    EXPECT_LT(beginLine, decls.front().line) << id;
    EXPECT_GT(endLine, decls.back().line) << id;
    // Nothing but the banner's own lines and empty ones after the end line.
    for (std::size_t i = static_cast<std::size_t>(endLine); i < all.size(); ++i)
        EXPECT_TRUE(all[i].empty() || all[i].starts_with("//")) << id << ": " << all[i];
}

TEST(StoredTexts, RespawnTextsAreFramedByTheRespawnBanners) {
    // Both texts carry the same pair of banners, so the id in the messages is what tells them
    // apart.
    for (int id : {lootforge::kStoredTextRespawnSupport, lootforge::kStoredTextRespawnMain})
        expectFramed(id, "**** BEGIN GLOAMREACH RESPAWN CODE ****", "**** END GLOAMREACH RESPAWN CODE ****");
}

TEST(StoredTexts, ContainerTextIsFramedAsTheGameMakersCode) {
    expectFramed(lootforge::kStoredTextContainers, "**** BEGIN BIOWARE CONTAINER FUNCTIONS ****",
                 "**** END BIOWARE CONTAINER FUNCTIONS ****");
}

}  // namespace
