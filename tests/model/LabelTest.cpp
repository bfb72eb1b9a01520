// What the tree shows for each node: labels, entry texts, images, children.

#include <gtest/gtest.h>

#include "ModelFixture.h"

namespace lootforge::test {
namespace {

// Builds small documents and checks what each tree node reports about itself: its text, its icon,
// its children and their sort order. Tables and entries are made through the fixture, their public
// fields are then changed directly, and the same node is asked again, so the expected values hold
// only if nodes work from the current state. The calls take doc because a reference holds just a
// name, which is looked up among the tables there. Adding a reference also changes its target's
// count, which decides both icons and root rows, so references must exist before those are
// checked.
class LabelTest : public ::testing::Test, public ModelFixture {};

TEST_F(LabelTest, NewEntriesHaveTheirDefaults) {
    Table& t = table("chest");
    EXPECT_EQ(add<GoldEntry>(t).getText(doc), "Gold, 1d6, Multiplier = 1.000000");
    EXPECT_EQ(add<NoneEntry>(t).getText(doc), "None");
    auto& item = add<ItemEntry>(t, "nw_it_torch");
    EXPECT_EQ(item.Count, 1);
    EXPECT_EQ(item.Range, 0);
    EXPECT_EQ(item.getText(doc), "nw_it_torch");
    item.Range = 1;  // the same as 0: exactly Count
    EXPECT_EQ(item.getText(doc), "nw_it_torch");
}

TEST_F(LabelTest, EntryLabelsFollowTheOwningTablesMode) {
    struct Case {
        DecisionMode mode;
        int chance;
        const char* label;
    };
    // The meaning of DecisionKey depends on the owning table's mode: a weight, a percentage, or an
    // index into a list of names. An index outside its list, such as race 30 or -2, must give
    // "Error" instead of a name. A mode that matches no enumerator, 42 here, gives no prefix at
    // all, just as None does.
    const Case cases[] = {
        {DecisionMode::PickOneOf, 25, "Chance 25 - longsword01, Count = 2-4"},
        {DecisionMode::PickMultipleFrom, 40, "Percent Chance 40 - longsword01, Count = 2-4"},
        {DecisionMode::PickByRacialType, 1, "Race Dwarf - longsword01, Count = 2-4"},
        {DecisionMode::PickByRacialType, 0, "Race Any - longsword01, Count = 2-4"},
        {DecisionMode::PickByRacialType, 30, "Race Error - longsword01, Count = 2-4"},
        {DecisionMode::PickByRacialType, -2, "Race Error - longsword01, Count = 2-4"},
        {DecisionMode::PickByLevelRange, 3, "Level Range 3 - longsword01, Count = 2-4"},
        {DecisionMode::PickByRandomClass, 11, "Class Wizard - longsword01, Count = 2-4"},
        {DecisionMode::PickByClass, 27, "Class Vermin - longsword01, Count = 2-4"},
        {DecisionMode::PickByClass, 99, "Class Error - longsword01, Count = 2-4"},
        {DecisionMode::PickBySpecific, 0, "Generic - longsword01, Count = 2-4"},
        {DecisionMode::PickBySpecific, 7, "Specific - longsword01, Count = 2-4"},
        {DecisionMode::PickByWeaponFocus, 38, "Weapon Focus WAR_HAMMER - longsword01, Count = 2-4"},
        {DecisionMode::PickByArmorProficiency, 3, "Armor Proficiency MEDIUM - longsword01, Count = 2-4"},
        {DecisionMode::None, 5, "longsword01, Count = 2-4"},
        {static_cast<DecisionMode>(42), 5, "longsword01, Count = 2-4"},
    };
    Table& t = table("chest");
    auto& item = add<ItemEntry>(t, "longsword01");
    // Range is the number of possible amounts, not the upper bound: the highest is Count + Range -
    // 1, so 2 and 3 give 2 + 3 - 1 = 4 and the text "Count = 2-4".
    item.Count = 2;
    item.Range = 3;
    for (const Case& c : cases) {
        // Only the table's mode and the key change between rows. The one item must therefore read
        // the mode from its owner on each call.
        t.Command = c.mode;
        item.DecisionKey = c.chance;
        EXPECT_EQ(item.getLabel(doc), c.label) << "mode " << toInt(c.mode) << " chance " << c.chance;
    }
}

TEST_F(LabelTest, AmountsAndReferenceTexts) {
    Table& t = table("chest");
    t.Command = DecisionMode::None;
    auto& enc = add<EncounterEntry>(t, "orc");
    enc.Count = 3;
    EXPECT_EQ(enc.getText(doc), "orc, Count = 3");
    auto& gold = add<GoldEntry>(t);
    gold.Count = 2;
    gold.Die = 4;
    // 1.5 has an exact float value, so the six decimals in the expected text show no rounding.
    gold.Multiplier = 1.5f;
    EXPECT_EQ(gold.getText(doc), "Gold, 2d4, Multiplier = 1.500000");

    Table& gems = table("gems");
    // The reference's text names the mode of the table it points to. The table that holds it is in
    // mode None, so the two cannot be confused.
    gems.Command = DecisionMode::PickByLevelRange;
    auto& r = ref(t, "gems");
    EXPECT_EQ(r.getText(doc), "gems - Pick By Level Range");
    r.Count = 2;
    r.Range = 3;
    r.Modifier = 4;
    // 0 is a setting of its own, printed as "Generic". The untouched reference above printed
    // neither word.
    r.Specific = 0;
    EXPECT_EQ(r.getText(doc), "gems - Pick By Level Range, Count = 2-4, Modifier = 4, Generic");
    r.Specific = 1;
    r.Range = 0;
    EXPECT_EQ(r.getText(doc), "gems - Pick By Level Range, Count = 2, Modifier = 4, Specific");

    // With no table of that name there is no mode to show. The text falls back to the bare name,
    // leaving out even the Count of 5, and there are no children to list.
    auto& dangling = ref(t, "nowhere");
    dangling.Count = 5;
    EXPECT_EQ(dangling.getText(doc), "nowhere");
    EXPECT_FALSE(dangling.hasChildren(doc));
}

TEST_F(LabelTest, TablesAndRoots) {
    Table& t = table("chest", TableType::Treasure, true);
    t.Command = DecisionMode::PickByClass;
    EXPECT_EQ(t.getLabel(doc), "chest - Pick By Class");
    // A table reports an unknown mode as "Error", while entry labels drop their prefix for the
    // same value.
    t.Command = static_cast<DecisionMode>(42);
    EXPECT_EQ(t.getLabel(doc), "chest - Error");
    Table& p = table("Profiles", TableType::Profile, true);
    EXPECT_EQ(p.getLabel(doc), "Profiles");
    EXPECT_EQ(doc.categoryRoot(TableType::Treasure).getLabel(doc), "Treasure Tables");
    EXPECT_EQ(doc.categoryRoot(TableType::Placeable).getLabel(doc), "Placeable Tables");
    auto& prof = add<ProfileEntry>(p, "chest*");
    // The key is set to show that it stays out of a profile entry's label.
    prof.DecisionKey = 3;
    EXPECT_EQ(prof.getLabel(doc), "chest*");
}

TEST_F(LabelTest, ImagesFollowGlobalAndReferenced) {
    Table& global = table("a", TableType::Treasure, true);
    Table& referenced = table("b");
    Table& loose = table("c");
    // The count belongs to the target: "b" becomes referenced, while "c", which holds the
    // reference, stays unreferenced.
    ref(loose, "b");
    EXPECT_EQ(global.getImage(), ImageKind::GlobalTable);
    EXPECT_EQ(referenced.getImage(), ImageKind::TableReference);
    EXPECT_EQ(loose.getImage(), ImageKind::UnreferencedTable);
    EXPECT_EQ(doc.categoryRoot(TableType::Placeable).getImage(), ImageKind::Placeable);
}

TEST_F(LabelTest, RootsShowGlobalOrUnreferencedTablesSortedByName) {
    table("beta");
    // Once referenced below, this table leaves the root because it is not global. Otherwise it
    // would stand between "Alpha" and "alpha".
    Table& hidden = table("Zed");
    table("Alpha", TableType::Treasure, true);
    table("alpha");
    table("enc", TableType::Encounter);
    Table& from = table("from");
    ref(from, hidden.Name);
    std::vector<std::string> shown;
    // A category root's children are tables, which is what makes the downcast valid.
    for (TreeNode* n : doc.categoryRoot(TableType::Treasure).children(doc))
        shown.push_back(static_cast<Table*>(n)->Name);
    EXPECT_EQ(shown, (std::vector<std::string>{"Alpha", "alpha", "beta", "from"}));
    EXPECT_FALSE(doc.categoryRoot(TableType::Placeable).hasChildren(doc));

    // A reference shows its target's entries.
    add<NoneEntry>(hidden);
    auto children = from.entries[0]->children(doc);
    ASSERT_EQ(children.size(), 1u);
    // Compares addresses: the reference hands out the very entry that the target owns, not a copy.
    EXPECT_EQ(children[0], hidden.entries[0].get());
}

TEST_F(LabelTest, ChildrenCompareAsTheTreeSortsThem) {
    Table& t = table("t");
    // The table holds its entries by pointer, so this reference stays valid while later additions
    // grow the list.
    auto& first = add<NoneEntry>(t);
    auto& second = add<GoldEntry>(t);
    Table& holder = table("holder");
    auto& r = ref(holder, "t");
    EXPECT_LT(t.compareChildren(doc, first, second), 0);
    EXPECT_LT(r.compareChildren(doc, first, second), 0);
    // Moves second up one place, ahead of first, so the same comparisons must now change sign.
    doc.moveEntry(t, second, -1);
    EXPECT_GT(t.compareChildren(doc, first, second), 0);
    EXPECT_GT(r.compareChildren(doc, first, second), 0);  // a reference sorts as its target
    auto& root = doc.categoryRoot(TableType::Treasure);
    Table& upper = table("Zed");
    EXPECT_LT(root.compareChildren(doc, upper, t), 0);  // capitals before small letters
    EXPECT_EQ(root.compareChildren(doc, t, t), 0);
}

TEST_F(LabelTest, SameActionOnlyForNoneAndEqualReferences) {
    Table& t = table("t");
    auto& a = ref(t, "x", 1);
    auto& b = ref(t, "x", 2);
    EXPECT_TRUE(a.isSameAction(b));  // only Chance differs
    b.Modifier = 3;
    EXPECT_FALSE(a.isSameAction(b));
    // Both entries keep identical defaults, yet gold never counts as the same action here, unlike
    // the references above.
    auto& g1 = add<GoldEntry>(t);
    auto& g2 = add<GoldEntry>(t);
    EXPECT_FALSE(g1.isSameAction(g2));
    EXPECT_TRUE(add<NoneEntry>(t).isSameAction(add<NoneEntry>(t)));
}

}  // namespace
}  // namespace lootforge::test
