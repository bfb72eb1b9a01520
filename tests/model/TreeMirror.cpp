/*
 * Keeps a private copy of the rows a table tree would show, patched by document events, and
 * reports where that copy and the document disagree. rebuild() reads everything, learn() reads a
 * table when it is first shown, and the event handlers then edit roots_ (tables at each root) and
 * tables_ (rows of the tables shown so far). An event that does not fit the copy leaves a line in
 * problems_, and differences() starts from those lines before it walks the document. Stored
 * pointers can outlive what they point to, so they are compared as addresses with the document's
 * own before they are read.
 */
#include "TreeMirror.h"

#include <algorithm>
#include <unordered_set>

namespace lootforge::test {
namespace {

// The slot in roots_ for the table's type, or -1 for a type outside 0 to 3; the callers ignore
// such a table.
int rootOf(const Table& t) {
    int type = toInt(t.Type);
    return type >= 0 && type < 4 ? type : -1;
}

const Table* showsOf(const TableDocument& doc, const TableEntry& e) { return referencedTable(doc, e); }

// Position of an entry in its table by identity, without touching it: the
// mirror may hold entries that the document has destroyed.
int positionOf(const Table& t, const TableEntry* entry) {
    for (std::size_t i = 0; i < t.entries.size(); ++i)
        if (t.entries[i].get() == entry) return static_cast<int>(i);
    // -1 sorts before every real position in entriesReordered, and tells refreshLabels not to read
    // the entry.
    return -1;
}

}  // namespace

// Compares addresses only, so t may point to a table that is already destroyed.
bool TreeMirror::isLive(const Table* t) const {
    for (const auto& live : doc_.tables())
        if (live.get() == t) return true;
    return false;
}

std::string TreeMirror::nameOf(const Table* t) const { return isLive(t) ? t->Name : "<destroyed>"; }

void TreeMirror::rebuild() {
    // problems_ is not cleared here, so a mismatch noted before a load or reset still comes out in
    // differences().
    for (auto& root : roots_) root.clear();
    tables_.clear();
    for (const auto& category : doc_.categoryRoots()) {
        for (TreeNode* node : category->children(doc_)) {
            auto* t = static_cast<Table*>(node);
            roots_[static_cast<std::size_t>(toInt(category->shownType))].push_back(t);
            learn(*t);
        }
    }
}

// The label is copied as text, so a label that changes in the document without an event stays old
// here and is found by differences().
TreeMirror::EntryView TreeMirror::viewOf(const TableEntry& e) {
    return {&e, e.getLabel(doc_), showsOf(doc_, e)};
}

void TreeMirror::learn(const Table& t) {
    // A table already known is not read again; doing so would hide changes that no event told.
    if (tables_.count(&t)) return;
    TableView view{t.getLabel(doc_), {}};
    for (const auto& e : t.entries) view.entries.push_back(viewOf(*e));
    std::vector<const Table*> shown;
    for (const EntryView& e : view.entries)
        if (e.shows) shown.push_back(e.shows);
    // Stored before its targets are learnt so that a circle ends: with A -> B -> A the second call
    // for A finds it here and returns. The targets were collected first because view is moved
    // from.
    tables_.emplace(&t, std::move(view));
    for (const Table* target : shown) learn(*target);
}

void TreeMirror::showAtRoot(Table& t, const char* event) {
    int root = rootOf(t);
    if (root < 0) return;
    auto& shown = roots_[static_cast<std::size_t>(root)];
    if (std::find(shown.begin(), shown.end(), &t) != shown.end()) {
        // Noted and not added twice; a second row would also hide which event was wrong.
        problems_.push_back(std::string(event) + ": " + t.Name + " is at its root already");
        return;
    }
    learn(t);
    shown.push_back(&t);
    sortRoots();
}

// Takes away the root row only. The view in tables_ stays, since the table may still be shown
// inside a reference.
void TreeMirror::removeFromRoot(Table& t, const char* event) {
    int root = rootOf(t);
    if (root < 0) return;
    auto& shown = roots_[static_cast<std::size_t>(root)];
    auto it = std::find(shown.begin(), shown.end(), &t);
    if (it == shown.end()) {
        problems_.push_back(std::string(event) + ": " + t.Name + " is not at its root");
        return;
    }
    shown.erase(it);
}

void TreeMirror::tableDeleted(Table& t) {
    // Searches all four roots whatever the type, so no root keeps a pointer to the table.
    for (auto& shown : roots_) shown.erase(std::remove(shown.begin(), shown.end(), &t), shown.end());
    auto it = tables_.find(&t);
    if (it == tables_.end()) return;
    if (!it->second.entries.empty()) problems_.push_back("tableDeleted: " + t.Name + " still shows entries");
    tables_.erase(it);
}

void TreeMirror::tableRenamed(Table&) {
    // References show their target's name, so a rename can change rows in other tables too.
    // Targets are not read again here: a reference that finds or loses its table through the
    // rename needs referenceRetargeted.
    refreshLabels();
    sortRoots();
}

void TreeMirror::entryInserted(Table& t, std::size_t index) {
    auto it = tables_.find(&t);
    if (it == tables_.end()) return;  // not shown anywhere yet: read when it is
    auto& entries = it->second.entries;
    // The entry is already in the table but not yet in the mirror, so the two bounds differ. With
    // 2 rows here and 3 entries there, index 2 appends and is valid.
    if (index > entries.size() || index >= t.entries.size()) {
        problems_.push_back("entryInserted: index out of range in " + t.Name);
        return;
    }
    EntryView view = viewOf(*t.entries[index]);
    entries.insert(entries.begin() + static_cast<std::ptrdiff_t>(index), view);
    if (view.shows) learn(*view.shows);
}

void TreeMirror::entryAboutToBeRemoved(Table& t, std::size_t index) {
    auto it = tables_.find(&t);
    if (it == tables_.end()) return;
    auto& entries = it->second.entries;
    // The entry has not left yet, so both lists must hold the same one at this index.
    if (index >= entries.size() || index >= t.entries.size() || entries[index].entry != t.entries[index].get()) {
        problems_.push_back("entryAboutToBeRemoved: row " + std::to_string(index) + " of " + t.Name +
                            " is not the entry leaving");
        return;
    }
    entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(index));
}

void TreeMirror::entryDeleted(TableEntry& e) {
    for (auto& [table, view] : tables_)
        for (const EntryView& shown : view.entries)
            if (shown.entry == &e) problems_.push_back("entryDeleted: " + e.Name + " was never announced as leaving");
}

void TreeMirror::entryMoved(Table& t, std::size_t from, std::size_t to) {
    auto it = tables_.find(&t);
    if (it == tables_.end()) return;
    auto& entries = it->second.entries;
    // The document has moved the entry already: from is its row in the old order, to its position
    // in the new one.
    if (from >= entries.size() || to >= t.entries.size() || entries[from].entry != t.entries[to].get()) {
        problems_.push_back("entryMoved: row " + std::to_string(from) + " of " + t.Name + " did not go to " +
                            std::to_string(to));
        return;
    }
    EntryView moved = entries[from];
    entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(from));
    // to counts with the entry taken out: [a, b, c] with from 0 and to 2 becomes [b, c], then [b,
    // c, a]. The min keeps the insertion in range if the mirror has fewer rows than the table.
    entries.insert(entries.begin() + static_cast<std::ptrdiff_t>(std::min(to, entries.size())), moved);
}

void TreeMirror::entriesReordered(Table& t) {
    auto it = tables_.find(&t);
    if (it == tables_.end()) return;
    // The tree re-sorts the items it has by the table's order.
    auto& entries = it->second.entries;
    std::stable_sort(entries.begin(), entries.end(), [&](const EntryView& a, const EntryView& b) {
        return positionOf(t, a.entry) < positionOf(t, b.entry);
    });
}

void TreeMirror::referenceRetargeted(TableRefEntry& e) {
    // Collected first and learnt after the loop, because learn() adds to tables_ and a rehash
    // would invalidate the iterators in use.
    std::vector<const Table*> newlyShown;
    for (auto& [table, view] : tables_)
        for (EntryView& shown : view.entries)
            if (shown.entry == &e) {
                shown = viewOf(e);
                if (shown.shows) newlyShown.push_back(shown.shows);
            }
    for (const Table* t : newlyShown) learn(*t);
}

void TreeMirror::sortRoots() {
    for (auto& shown : roots_) {
        // Only tables still in the document can be asked for their names;
        // a destroyed one stays where it is and shows up as a difference.
        if (!std::all_of(shown.begin(), shown.end(), [&](const Table* t) { return isLive(t); })) continue;
        std::stable_sort(shown.begin(), shown.end(), [&](const Table* a, const Table* b) {
            if (a->Name != b->Name) return a->Name < b->Name;
            // Equal names fall back on the document's order, as the category roots do.
            return doc_.indexOf(*a) < doc_.indexOf(*b);
        });
    }
}

void TreeMirror::refreshLabels() {
    for (auto& [table, view] : tables_) {
        if (!isLive(table)) continue;
        view.label = table->getLabel(doc_);
        for (EntryView& shown : view.entries)
            if (positionOf(*table, shown.entry) >= 0) shown.label = shown.entry->getLabel(doc_);
    }
}

std::vector<std::string> TreeMirror::differences() const {
    std::vector<std::string> out = problems_;
    auto names = [&](const std::vector<const Table*>& list) {
        std::string text;
        for (const Table* t : list) text += nameOf(t) + " ";
        return text;
    };
    // The roots as a fresh tree shows them.
    std::vector<const Table*> pending;
    for (const auto& category : doc_.categoryRoots()) {
        std::vector<const Table*> fresh;
        for (TreeNode* node : category->children(doc_)) fresh.push_back(static_cast<const Table*>(node));
        const auto& mirrored = roots_[static_cast<std::size_t>(toInt(category->shownType))];
        // Compares the order of the rows as well as which tables they are.
        if (fresh != mirrored)
            out.push_back("root " + std::to_string(toInt(category->shownType)) + ": told [" + names(mirrored) +
                          "], is [" + names(fresh) + "]");
        pending.insert(pending.end(), fresh.begin(), fresh.end());
    }
    // Every table a fresh tree shows, at a root or inside a reference, must
    // be known, with the same entries, labels and targets.
    std::unordered_set<const Table*> reached(pending.begin(), pending.end());
    while (!pending.empty()) {
        const Table* t = pending.back();
        pending.pop_back();
        // Targets are queued before the table is looked up, so the tables below an unknown one are
        // still checked. The reached set takes each table once, which ends circles.
        for (const auto& e : t->entries)
            if (const Table* target = showsOf(doc_, *e); target && reached.insert(target).second)
                pending.push_back(target);
        auto it = tables_.find(t);
        if (it == tables_.end()) {
            out.push_back(t->Name + " is shown but the tree never heard of it");
            continue;
        }
        const TableView& view = it->second;
        if (view.label != t->getLabel(doc_)) out.push_back(t->Name + ": label told \"" + view.label + "\"");
        // The loop below indexes both lists with the same i, so unequal sizes must stop here.
        if (view.entries.size() != t->entries.size()) {
            out.push_back(t->Name + ": " + std::to_string(view.entries.size()) + " entries told, " +
                          std::to_string(t->entries.size()) + " there");
            continue;
        }
        for (std::size_t i = 0; i < view.entries.size(); ++i) {
            const EntryView& shown = view.entries[i];
            const TableEntry& e = *t->entries[i];
            std::string at = t->Name + " row " + std::to_string(i);
            if (shown.entry != &e) {
                out.push_back(at + ": another entry told");
                continue;
            }
            if (shown.label != e.getLabel(doc_)) out.push_back(at + ": label told \"" + shown.label + "\"");
            if (shown.shows != showsOf(doc_, e)) out.push_back(at + ": shows " + nameOf(shown.shows) + " as told");
        }
    }
    // Tables the mirror still shows must still exist.
    for (const auto& [table, view] : tables_)
        if (!isLive(table)) out.push_back("a destroyed table is still shown");
    return out;
}

}  // namespace lootforge::test
