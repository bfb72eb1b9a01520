// Exported files, as the export writes them, must pass the NWScript lint in
// both export styles and all three debug styles: every call declared before
// it is made, no escapes in literals, no local declared twice in a scope.

#include <gtest/gtest.h>

#include <string>

#include "NssLint.h"
#include "ScriptFixture.h"
#include "script/ScriptExporter.h"

namespace lootforge::test {
namespace {

// Builds documents that reach many branches of the script generator and runs the exported text
// through a linter for NWScript. Each test fills the fixture's document and then calls
// expectClean, which generates the script for all six pairs of export style and debug style. The
// tests compare no script text, so they hold for any output that keeps the lint rules. A new
// decision mode or entry kind is covered only once a table here uses it.
class ExportedScriptLintTest : public ::testing::Test, public ScriptFixture {
protected:
    void expectClean(const char* what) {
        for (ExportStyle style : {ExportStyle::Replacement, ExportStyle::Respawn}) {
            for (DebugStyle debug : {DebugStyle::Silent, DebugStyle::Log, DebugStyle::Speak}) {
                // Six scripts go through the same checks, so the trace tells which document, style
                // and debug style a failure belongs to.
                SCOPED_TRACE(std::string(what) + ", style " + std::to_string(static_cast<int>(style)) +
                             ", debug " + std::to_string(static_cast<int>(debug)));
                GeneratedScript script = ScriptExporter::generate(doc, style, debug);
                // A refused export has an empty text, which could pass the lint without testing
                // anything, so refusal has to stop the check here.
                ASSERT_FALSE(script.refused()) << script.refusals.front();
                // The findings are compared as formatted text, so a failure prints them instead of
                // a mere count.
                EXPECT_EQ(nsslint::format(nsslint::lint(script.text)), "");
                EXPECT_EQ(nsslint::format(nsslint::checkLineEnds(script.text)), "");
            }
        }
    }

    // This overload hides the fixture's own ref inside the class, so the three-argument form has
    // to be called as ScriptFixture::ref. It adds the entry that way and then fills in the fields
    // that the short form leaves alone.
    TableRefEntry& ref(Table& from, const std::string& target, int chance, int count, int range, int modifier,
                       int specific) {
        TableRefEntry& r = ScriptFixture::ref(from, target, chance);
        r.Count = count;
        r.Range = range;
        r.Modifier = modifier;
        r.Specific = specific;
        return r;
    }
};

TEST_F(ExportedScriptLintTest, EmptyDocument) {
    doc.ensureProfilesTable();
    expectClean("empty");
}

TEST_F(ExportedScriptLintTest, EveryModeAndEntryKind) {
    // Treasure: every decision mode; tables with functions of their own and
    // tables written in place, nested, some of them inside loops.
    Table& chest = table("Chest", TableType::Treasure, true, 100);
    Table& low = table("nw_low", TableType::Treasure, true);
    Table& npc = table("nw_npc_low", TableType::Treasure, true, 101);
    // gems is referenced from several tables and so gets a function of its own. races, classes,
    // inner_classes, levels, specific and feats are each referenced once and are written inside
    // their caller. Another reference to one of them would move it out of place and lose that
    // nesting.
    Table& gems = table("gems");
    Table& races = table("races");
    Table& classes = table("classes");
    Table& innerClasses = table("inner_classes");
    Table& levels = table("levels");
    Table& specific = table("specific");
    Table& feats = table("feats");

    chest.Command = DecisionMode::PickMultipleFrom;
    gold(chest, 100).Multiplier = 0.25f;
    ref(chest, "gems", 50, 2, 3, 2, -1);
    ref(chest, "races", 100, 1, 1, -1, -1);
    ref(chest, "levels", 30, 3, 0, 0, 1);
    ref(chest, "specific", 100, 1, 1, -1, 0);

    low.Command = DecisionMode::PickOneOf;
    add<ItemEntry>(low, "nw_it_gold001", 2).Range = 6;
    add<ItemEntry>(low, "nw_it_torch", 1).Count = 3;
    none(low, 1);
    ref(low, "gems", 4, 1, 0, -1, -1);
    ref(low, "feats", 10, 1, 0, -1, -1);

    npc.Command = DecisionMode::PickOneOf;
    ref(npc, "gems", 30, 1, 0, -1, -1);
    ref(npc, "classes", 30, 2, 2, 5, 1);

    gems.Command = DecisionMode::PickOneOf;
    add<ItemEntry>(gems, "nw_it_gem001", 1);
    add<ItemEntry>(gems, "nw_it_gem012", 2).Count = 2;

    races.Command = DecisionMode::PickByRacialType;
    ref(races, "gems", 1, 1, 0, -1, -1);
    ref(races, "gems", 2, 1, 0, -1, -1);
    none(races, 0);

    classes.Command = DecisionMode::PickByRandomClass;
    add<ItemEntry>(classes, "nw_wmgst002", 10);
    ref(classes, "inner_classes", 11, 1, 0, -1, -1);
    innerClasses.Command = DecisionMode::PickByRandomClass;  // a second local g_n, in a block of its own
    add<ItemEntry>(innerClasses, "nw_it_mpotion001", 0);

    levels.Command = DecisionMode::PickByLevelRange;
    gold(levels, 1);
    add<ItemEntry>(levels, "nw_it_mpotion003", 6);

    specific.Command = DecisionMode::PickBySpecific;
    gold(specific, 0);
    add<ItemEntry>(specific, "nw_wswls001", 1);

    feats.Command = DecisionMode::PickByWeaponFocus;
    add<ItemEntry>(feats, "nw_wswls001", 22);
    // The entry is pushed directly because the ref helpers want a target name and this one must
    // have none.
    feats.entries.push_back(std::make_unique<TableRefEntry>(&feats));  // dangling
    // No table refers to armor or by_class. Being global is what gets them exported, and without
    // it their decision modes would not be linted.
    Table& armor = table("armor", TableType::Treasure, true, 102);
    armor.Command = DecisionMode::PickByArmorProficiency;
    add<ItemEntry>(armor, "nw_aarcl001", 1);
    Table& byClass = table("by_class", TableType::Treasure, true, 103);
    byClass.Command = DecisionMode::PickByClass;
    add<ItemEntry>(byClass, "nw_it_book001", 11);
    none(byClass, 0);

    // Spawn tables, in place and with functions of their own.
    Table& goblins = table("goblins", TableType::Encounter, true, 200);
    Table& pack = table("pack", TableType::Encounter);
    add<EncounterEntry>(goblins, "nw_goblina", 3);
    ref(goblins, "pack", 1, 2, 2, -1, -1);
    pack.Command = DecisionMode::PickMultipleFrom;
    add<EncounterEntry>(pack, "nw_goblinb", 100);
    add<EncounterEntry>(pack, "nw_goblinc", 40);
    Table& crates = table("crates", TableType::Placeable, true, 300);
    add<PlaceableEntry>(crates, "plc_crate", 1);
    add<PlaceableEntry>(crates, "plc_barrel", 1);

    // Profiles are written only in the respawn style. The two names give both forms of comparison:
    // "chest*" becomes a partial match and "Mimic" an equality test.
    Table& profiles = table("Profiles", TableType::Profile, true);
    auto& p1 = add<ProfileEntry>(profiles, "chest*");
    // The respawn set below is written only for a profile that respawns, so this type has to be
    // set for RespawnName to reach the script.
    p1.RespawnType = 1;
    p1.RespawnName = "crates";
    p1.TreasureTable = "Chest";
    auto& p2 = add<ProfileEntry>(profiles, "Mimic");
    p2.DeathOpenSpawn = "goblins";
    p2.DeathOpenSound = "as_cv_chestopen1";
    p2.DeathOpenDamage = 5;

    expectClean("every mode");
}

TEST_F(ExportedScriptLintTest, CircleOfReferences) {
    Table& a = table("a", TableType::Treasure, true, 100);
    Table& b = table("b");
    // Both tables are referenced once, so b is written inside a, and the way back to a must leave
    // no call to an undeclared function.
    ScriptFixture::ref(a, "b", 1);
    ScriptFixture::ref(b, "a", 1);
    gold(b, 1);
    expectClean("circle");
}

}  // namespace
}  // namespace lootforge::test
