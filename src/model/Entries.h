/*
 * Each class joins its stored fields to one NodeKind, and code holding a TableEntry checks getKind
 * before casting to the class. All of them supply display text, a copy, an icon and XML in both
 * directions, so a new field must go through clone, writeXml and the XML element handlers to
 * survive copying and saving. Table references differ from the rest: they own no target and keep
 * no pointer to it, but look it up in the document passed to each call, then hand tree questions
 * on to it.
 */
#pragma once
// The seven kinds of table entries.

#include <memory>

#include "model/TableEntry.h"

namespace lootforge {

// Carries no settings, which is why any two of these are the same action. It does not override
// writeScript, so the base class decides what reaches the script.
class NoneEntry : public TableEntry {
public:
    // The fixed name is also the display text, because getText returns Name.
    explicit NoneEntry(Table* owner) : TableEntry(owner, "None") {}

    std::string getText(const TableDocument& doc) const override;
    std::unique_ptr<TableEntry> clone(Table* owner) const override;
    ImageKind getImage() const override { return ImageKind::None; }
    NodeKind getKind() const override { return NodeKind::None; }
    bool isSameAction(const TreeNode& other) const override;
    void writeXml(std::string& out) const override;
    void xmlStartElement(LoadContext& ctx, const char* name, const char** attributes) override;
    void xmlEndElement(LoadContext& ctx, const char* name) override;
};

// Holds an amount as dice and a multiplier. The defaults stand for one die with Die 6 and a
// multiplier of 1.
class GoldEntry : public TableEntry {
public:
    // getText puts this name in front of the dice.
    explicit GoldEntry(Table* owner) : TableEntry(owner, "Gold") {}

    int Die = 6;
    int Count = 1;  // number of dice
    float Multiplier = 1.0f;

    std::string getText(const TableDocument& doc) const override;
    std::unique_ptr<TableEntry> clone(Table* owner) const override;
    ImageKind getImage() const override { return ImageKind::Gold; }
    NodeKind getKind() const override { return NodeKind::Gold; }
    // False for every argument, even an entry with equal fields or this entry itself, so gold
    // entries are never taken as the same action.
    bool isSameAction(const TreeNode&) const override { return false; }
    void writeScript(const TableDocument& doc, ScriptContext& ctx) const override;
    void writeXml(std::string& out) const override;
    void xmlStartElement(LoadContext& ctx, const char* name, const char** attributes) override;
    void xmlEndElement(LoadContext& ctx, const char* name) override;
};

// Count and Range together describe a span of stack sizes: Count 3 and Range 4 allow 3, 4, 5 and
// 6, while Range 0 or 1 leaves just 3.
class ItemEntry : public TableEntry {
public:
    explicit ItemEntry(Table* owner) : TableEntry(owner) {}

    int Count = 1;  // smallest stack size
    int Range = 0;  // number of possible stack sizes; below 2 means exactly Count

    std::string getText(const TableDocument& doc) const override;
    std::unique_ptr<TableEntry> clone(Table* owner) const override;
    ImageKind getImage() const override { return ImageKind::Item; }
    NodeKind getKind() const override { return NodeKind::Item; }
    bool isSameAction(const TreeNode&) const override { return false; }
    void writeScript(const TableDocument& doc, ScriptContext& ctx) const override;
    // Among the entry classes here, only items override this; the others keep the base behaviour.
    void registerStrings(ItemStringPool& pool) const override;
    void writeXml(std::string& out) const override;
    void xmlStartElement(LoadContext& ctx, const char* name, const char** attributes) override;
    void xmlEndElement(LoadContext& ctx, const char* name) override;
};

class EncounterEntry : public TableEntry {
public:
    explicit EncounterEntry(Table* owner) : TableEntry(owner) {}

    // Count and Range are displayed by the same rule as for items: Count 2 with Range 3 shows as
    // 2-4.
    int Count = 1;
    int Range = 0;

    std::string getText(const TableDocument& doc) const override;
    std::unique_ptr<TableEntry> clone(Table* owner) const override;
    ImageKind getImage() const override { return ImageKind::Encounter; }
    NodeKind getKind() const override { return NodeKind::Encounter; }
    bool isSameAction(const TreeNode&) const override { return false; }
    void writeScript(const TableDocument& doc, ScriptContext& ctx) const override;
    void writeXml(std::string& out) const override;
    void xmlStartElement(LoadContext& ctx, const char* name, const char** attributes) override;
    void xmlEndElement(LoadContext& ctx, const char* name) override;
};

// Has no amount of its own, so the text is the Name alone and a copy needs only the shared fields.
class PlaceableEntry : public TableEntry {
public:
    explicit PlaceableEntry(Table* owner) : TableEntry(owner) {}

    std::string getText(const TableDocument& doc) const override;
    std::unique_ptr<TableEntry> clone(Table* owner) const override;
    ImageKind getImage() const override { return ImageKind::Placeable; }
    NodeKind getKind() const override { return NodeKind::Placeable; }
    bool isSameAction(const TreeNode&) const override { return false; }
    void writeScript(const TableDocument& doc, ScriptContext& ctx) const override;
    void writeXml(std::string& out) const override;
    void xmlStartElement(LoadContext& ctx, const char* name, const char** attributes) override;
    void xmlEndElement(LoadContext& ctx, const char* name) override;
};

// A "Move to Table" entry: runs another table of the same type, found by name.
// Change the Name of a reference that stands in a document's table only
// through TableDocument::assignReference, which keeps the reference index.
class TableRefEntry : public TableEntry {
public:
    // A new reference is not counted as a use of any table until it stands in one and the document
    // has indexed it.
    explicit TableRefEntry(Table* owner) : TableEntry(owner) {}

    int Count = 1;       // repetitions
    // Number of possible repetition counts, starting at Count; below 2 means exactly Count.
    int Range = 0;
    // Since 0 is a valid modifier, inherit needs a value outside the range.
    int Modifier = -1;   // -1 inherit, else 0 to 20
    // The tree text treats every value except -1 and 0 like 1.
    int Specific = -1;   // -1 inherit, 0 generic, 1 specific

    // The first table of the document with this entry's Name and its own
    // table's type; none when the reference dangles.
    Table* resolveTarget(const TableDocument& doc) const;

    std::string getText(const TableDocument& doc) const override;
    std::unique_ptr<TableEntry> clone(Table* owner) const override;
    ImageKind getImage() const override { return ImageKind::TableReference; }
    // This and the next two calls pass to the target, so opening a reference shows the target's
    // content. A dangling one has no children and compares any two nodes as equal.
    bool hasChildren(const TableDocument& doc) const override;
    std::vector<TreeNode*> children(const TableDocument& doc) const override;
    int compareChildren(const TableDocument& doc, const TreeNode& a, const TreeNode& b) const override;
    // Needs the whole table list in place, because counting a reference means finding its target
    // by name.
    void afterLoad(TableDocument& doc) override;
    void writeScript(const TableDocument& doc, ScriptContext& ctx) const override;
    NodeKind getKind() const override { return NodeKind::TableRef; }
    bool isSameAction(const TreeNode& other) const override;
    // This and the next two answers are fixed and do not check that the target exists.
    bool canEditTableProperties() const override { return true; }
    bool canCreateIn() const override { return true; }
    bool canMoveChildren() const override { return true; }
    // Gives the referenced table, not the one holding this entry; it is null when the reference
    // dangles, so check it even though canEditTableProperties is true.
    Table* tablePropertiesTarget(const TableDocument& doc) const override;
    void moveChild(TableDocument& doc, TreeNode& child, int direction) override;
    // Changes Name only on an exact match with oldName and does not touch the reference index.
    void renameReferences(const std::string& oldName, const std::string& newName) override;
    // Follows the target, which is how tables used only through references come into the export
    // list.
    void collectReachable(const TableDocument& doc, ReachableList& list) const override;
    void writeXml(std::string& out) const override;
    void xmlStartElement(LoadContext& ctx, const char* name, const char** attributes) override;
    void xmlEndElement(LoadContext& ctx, const char* name) override;
};

// The table that `entry` runs when it is a table reference that resolves;
// none for every other entry.
Table* referencedTable(const TableDocument& doc, const TableEntry& entry);

// Holds respawn and death or open settings as plain values. It overrides no writeScript; its
// script text comes from writeProfileBlock instead.
class ProfileEntry : public TableEntry {
public:
    explicit ProfileEntry(Table* owner) : TableEntry(owner) {}

    int RespawnType = 0;  // 0 no respawn, 1 respawn
    int RespawnTime = 300;
    std::string RespawnName;
    std::string DeathOpenSpawn;
    std::string DeathOpenSound;
    int DeathOpenDamage = 0;
    // A table named only here gains no reference from it, so the document can still treat that
    // table as unreferenced.
    std::string TreasureTable;  // a name only; never resolved or counted

    // Writes this profile's block of ProfileExecute; `first` tells whether it
    // is the first block. Always reports that it wrote one.
    bool writeProfileBlock(ScriptContext& ctx, bool first) const;

    // Label and text are both the plain Name, so none of the settings above show in the tree.
    std::string getLabel(const TableDocument& doc) const override;
    std::string getText(const TableDocument& doc) const override;
    std::unique_ptr<TableEntry> clone(Table* owner) const override;
    ImageKind getImage() const override { return ImageKind::Profile; }
    NodeKind getKind() const override { return NodeKind::Profile; }
    bool isSameAction(const TreeNode&) const override { return false; }
    void writeXml(std::string& out) const override;
    void xmlStartElement(LoadContext& ctx, const char* name, const char** attributes) override;
    void xmlEndElement(LoadContext& ctx, const char* name) override;
};

}  // namespace lootforge
