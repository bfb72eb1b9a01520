// How tables and entries read the elements inside their own element. Each
// accepts a fixed set of names (its own element name among them); anything
// else is an error, and so are attributes on a field element. The loader has
// recognised the tag's name already (LoadContext::element).

#include <memory>

#include "document/ElementNames.h"
#include "document/LenientNumbers.h"
#include "document/LoadContext.h"
#include "model/Entries.h"
#include "model/Table.h"
#include "resources/StringTable.h"

namespace lootforge {
namespace {

using E = Element;

// A set serves both tag directions: the table's own end tag is checked against it too, so Table
// has to be listed beside the fields and entry elements.
constexpr ElementSet kTableElements =
    elementSet({E::Table, E::Name, E::Command, E::Global, E::TableRef, E::Gold, E::Item, E::None,
                E::Number, E::TableType, E::Encounter, E::Placeable, E::Profile});
constexpr ElementSet kNoneElements = elementSet({E::None, E::Chance});
constexpr ElementSet kGoldElements = elementSet({E::Gold, E::Chance, E::Count, E::Die, E::Multiplier});
constexpr ElementSet kItemElements = elementSet({E::Item, E::Chance, E::Name, E::Count, E::Range});
constexpr ElementSet kEncounterElements =
    elementSet({E::Encounter, E::Chance, E::Name, E::Count, E::Range});
constexpr ElementSet kPlaceableElements = elementSet({E::Placeable, E::Chance, E::Name});
// Accepts the item and encounter fields plus Modifier and Specific.
constexpr ElementSet kTableRefElements =
    elementSet({E::TableRef, E::Chance, E::Name, E::Count, E::Range, E::Modifier, E::Specific});
// Chance is absent, so a Chance element inside a profile is an error, not a value to skip.
constexpr ElementSet kProfileElements =
    elementSet({E::Profile, E::Name, E::RespawnType, E::RespawnTime, E::RespawnName, E::DeathOpenSpawn,
                E::DeathOpenSound, E::DeathOpenDamage, E::TreasureTable});

// A start tag inside an entry.
void startInEntry(LoadContext& ctx, ElementSet accepted, const char** attributes) {
    // The name is tested first, so an unexpected element that also carries attributes is reported
    // as unexpected. The attribute list is expat's null-terminated array of names and values, so a
    // null first slot means there are none.
    if (!contains(accepted, ctx.element))
        ctx.setLoadError(strings::UnexpectedElement);
    else if (attributes[0] != nullptr)
        ctx.setLoadError(strings::AttributesNotAllowed);
}

// An end tag inside an entry. Completes the entry at its own end tag;
// otherwise returns the field whose value the text is (Unknown: none).
Element endInEntry(LoadContext& ctx, ElementSet accepted, Element own) {
    const Element e = ctx.element;
    // setLoadError only records the error and control comes back here. Returning Unknown then
    // sends the caller to its default case, so no field takes the text of a rejected element.
    if (!contains(accepted, e)) {
        ctx.setLoadError(strings::UnexpectedElement);
        return E::Unknown;
    }
    // Here `own` is the entry whose xmlEndElement is running. finishEntry hands that object from
    // the context to the current table, and the Unknown result keeps the caller from storing the
    // leftover text in a field.
    if (e == own) {
        ctx.finishEntry();  // the entry now belongs to its table
        return E::Unknown;
    }
    return e;
}

// Never reports an error: " 25%" gives 25, text without digits gives 0, and numbers outside the
// range of int are clamped.
int readInt(const LoadContext& ctx) { return readLenientInt(ctx.text()); }

}  // namespace

// Table

void Table::xmlStartElement(LoadContext& ctx, const char* /*name*/, const char** attributes) {
    const Element e = ctx.element;
    if (!contains(kTableElements, e)) {
        ctx.setLoadError(strings::UnexpectedElement);
        return;
    }
    // Attributes of an entry element are ignored.
    switch (e) {
    // The context owns the new entry until its end tag. The entry receives `this` as its table at
    // once, but joins the table only through finishEntry, so an entry cut off by an error never
    // gets there.
    case E::TableRef: ctx.beginEntry(std::make_unique<TableRefEntry>(this), LoadState::InTableRef); return;
    case E::Gold: ctx.beginEntry(std::make_unique<GoldEntry>(this), LoadState::InGold); return;
    case E::None: ctx.beginEntry(std::make_unique<NoneEntry>(this), LoadState::InNone); return;
    case E::Item: ctx.beginEntry(std::make_unique<ItemEntry>(this), LoadState::InItem); return;
    case E::Encounter: ctx.beginEntry(std::make_unique<EncounterEntry>(this), LoadState::InEncounter); return;
    case E::Placeable: ctx.beginEntry(std::make_unique<PlaceableEntry>(this), LoadState::InPlaceable); return;
    case E::Profile: ctx.beginEntry(std::make_unique<ProfileEntry>(this), LoadState::InProfile); return;
    default: break;
    }
    // Only Table and the plain fields get this far. Nothing is stored for a field yet, because its
    // text arrives after the start tag and is read at the end tag.
    if (attributes[0] != nullptr) ctx.setLoadError(strings::AttributesNotAllowed);
}

void Table::xmlEndElement(LoadContext& ctx, const char* /*name*/) {
    const Element e = ctx.element;
    if (!contains(kTableElements, e)) {
        ctx.setLoadError(strings::UnexpectedElement);
        return;
    }
    switch (e) {
    case E::Table: ctx.finishTable(); break;  // this table now belongs to the document
    // The text is a view of the context's buffer, which keeps at most 1023 bytes, so a longer name
    // arrives shortened. Unlike numbers, names are not stripped of leading white space here.
    case E::Name: Name.assign(ctx.text()); break;
    case E::Command: Command = static_cast<DecisionMode>(readInt(ctx)); break;
    // Any nonzero number counts as true, -1 included. The word "true" has no digits, reads as 0
    // and so gives false.
    case E::Global: Global = readInt(ctx) != 0; break;
    case E::Number: Number = readInt(ctx); break;
    case E::TableType: Type = static_cast<lootforge::TableType>(readInt(ctx)); break;
    // With an element nested in one of the same name, the inner end tag has already finished the
    // entry, so the outer one has nothing left to complete.
    default: break;  // the end of an entry element read inside another entry
    }
}

// Entries

void NoneEntry::xmlStartElement(LoadContext& ctx, const char* /*name*/, const char** attributes) {
    startInEntry(ctx, kNoneElements, attributes);
}

void NoneEntry::xmlEndElement(LoadContext& ctx, const char* /*name*/) {
    // endInEntry has to run for every end tag, since it also reports errors and completes the
    // entry. A Chance element holding 25 sets DecisionKey to 25.
    if (endInEntry(ctx, kNoneElements, E::None) == E::Chance) DecisionKey = readInt(ctx);
}

void GoldEntry::xmlStartElement(LoadContext& ctx, const char* /*name*/, const char** attributes) {
    startInEntry(ctx, kGoldElements, attributes);
}

void GoldEntry::xmlEndElement(LoadContext& ctx, const char* /*name*/) {
    // Fields may come in any order. A repeated field overwrites the earlier value, and one that is
    // missing leaves the member as it was before reading.
    switch (endInEntry(ctx, kGoldElements, E::Gold)) {
    case E::Chance: DecisionKey = readInt(ctx); break;
    case E::Count: Count = readInt(ctx); break;
    case E::Die: Die = readInt(ctx); break;
    // Multiplier needs the float reader: "1.5" stays 1.5, where readInt would stop at the point
    // and give 1. The decimal point is a dot under every locale.
    case E::Multiplier: Multiplier = readLenientFloat(ctx.text()); break;
    default: break;
    }
}

void ItemEntry::xmlStartElement(LoadContext& ctx, const char* /*name*/, const char** attributes) {
    startInEntry(ctx, kItemElements, attributes);
}

void ItemEntry::xmlEndElement(LoadContext& ctx, const char* /*name*/) {
    // Name is kept as text, while the other three fields go through readInt, so an empty Count
    // element stores 0 and raises no error.
    switch (endInEntry(ctx, kItemElements, E::Item)) {
    case E::Chance: DecisionKey = readInt(ctx); break;
    case E::Name: Name.assign(ctx.text()); break;
    case E::Count: Count = readInt(ctx); break;
    case E::Range: Range = readInt(ctx); break;
    default: break;
    }
}

void EncounterEntry::xmlStartElement(LoadContext& ctx, const char* /*name*/, const char** attributes) {
    startInEntry(ctx, kEncounterElements, attributes);
}

void EncounterEntry::xmlEndElement(LoadContext& ctx, const char* /*name*/) {
    // Handles the same fields as ItemEntry, but closes on Encounter, so an Item end tag here is an
    // unexpected element.
    switch (endInEntry(ctx, kEncounterElements, E::Encounter)) {
    case E::Chance: DecisionKey = readInt(ctx); break;
    case E::Name: Name.assign(ctx.text()); break;
    case E::Count: Count = readInt(ctx); break;
    case E::Range: Range = readInt(ctx); break;
    default: break;
    }
}

void PlaceableEntry::xmlStartElement(LoadContext& ctx, const char* /*name*/, const char** attributes) {
    startInEntry(ctx, kPlaceableElements, attributes);
}

void PlaceableEntry::xmlEndElement(LoadContext& ctx, const char* /*name*/) {
    // Count and Range are not in the placeable set, so endInEntry never returns them and they need
    // no case.
    switch (endInEntry(ctx, kPlaceableElements, E::Placeable)) {
    case E::Chance: DecisionKey = readInt(ctx); break;
    case E::Name: Name.assign(ctx.text()); break;
    default: break;
    }
}

void TableRefEntry::xmlStartElement(LoadContext& ctx, const char* /*name*/, const char** attributes) {
    startInEntry(ctx, kTableRefElements, attributes);
}

void TableRefEntry::xmlEndElement(LoadContext& ctx, const char* /*name*/) {
    switch (endInEntry(ctx, kTableRefElements, E::TableRef)) {
    case E::Chance: DecisionKey = readInt(ctx); break;
    case E::Name: Name.assign(ctx.text()); break;
    case E::Count: Count = readInt(ctx); break;
    case E::Range: Range = readInt(ctx); break;
    // The sign is kept, so "-5" stores -5 and "+5" stores 5.
    case E::Modifier: Modifier = readInt(ctx); break;
    case E::Specific: Specific = readInt(ctx); break;
    default: break;
    }
}

void ProfileEntry::xmlStartElement(LoadContext& ctx, const char* /*name*/, const char** attributes) {
    startInEntry(ctx, kProfileElements, attributes);
}

void ProfileEntry::xmlEndElement(LoadContext& ctx, const char* /*name*/) {
    // Every field accepted by kProfileElements has a case here. A name added to the set alone
    // would be read without error and its value silently dropped in the default case.
    switch (endInEntry(ctx, kProfileElements, E::Profile)) {
    case E::Name: Name.assign(ctx.text()); break;
    // Stored as the plain number, without the conversion to an enumeration that a table's Type
    // gets.
    case E::RespawnType: RespawnType = readInt(ctx); break;
    case E::RespawnTime: RespawnTime = readInt(ctx); break;
    case E::RespawnName: RespawnName.assign(ctx.text()); break;
    case E::DeathOpenSpawn: DeathOpenSpawn.assign(ctx.text()); break;
    case E::DeathOpenSound: DeathOpenSound.assign(ctx.text()); break;
    case E::DeathOpenDamage: DeathOpenDamage = readInt(ctx); break;
    case E::TreasureTable: TreasureTable.assign(ctx.text()); break;
    default: break;
    }
}

}  // namespace lootforge
