/*
 * Turns the structs of a palette into a tree of labelled nodes and records the path to the node to
 * preselect. Labels are classified first, then the roots are found, then each root is walked depth
 * first with an explicit stack, a node being filled and compared with the wanted name before its
 * children are visited. Step and node counts run across the whole build, and passing either limit
 * or the depth limit discards the tree rather than returning part of it.
 */
#include "game/PaletteTree.h"

#include <cstdint>
#include <new>

#include "game/GffReader.h"
#include "game/ResRef.h"
#include "game/TalkTable.h"

namespace lootforge {

// Follows the stored positions down from the roots: a path of {1, 0} gives the first child of the
// second root. The pointer refers into this tree, so it lasts only while the node vectors stay
// unchanged.
const PaletteNode* PaletteTree::match() const {
    if (matchPath.empty()) return nullptr;
    const std::vector<PaletteNode>* level = &roots;
    const PaletteNode* node = nullptr;
    for (std::size_t position : matchPath) {
        if (position >= level->size()) return nullptr;
        node = &(*level)[position];
        level = &node->children;
    }
    return node;
}

namespace {

constexpr std::size_t kMaxText = 63;

enum class LabelKind : std::uint8_t { Other, List, StrRef, Name, ResRef };

// Good for one build, since the step and node counts are never reset. It keeps references and a
// view, so the arguments must outlive it.
class TreeBuilder {
public:
    TreeBuilder(const GffReader& reader, const TalkTable& talkTable, std::string_view wanted)
        : reader_(reader), talkTable_(talkTable), wanted_(wanted) {
        // Every step reads at least four bytes of the palette that no other
        // step of the same walk reads twice in a well-formed palette, so a
        // walk of a few times the palette's size is already generous.
        stepLimit_ = 4 * reader.blockSize() + 4096;
        // A struct makes a node under each parent that lists it, so nodes can multiply: a chain of
        // 11 structs, each listing the next twice, would end in 1024 leaves.
        nodeLimit_ = reader.structCount();
    }

    std::optional<PaletteTree> build() {
        if (!reader_.isValid()) return std::nullopt;
        classifyLabels();
        std::vector<std::uint32_t> roots;
        if (!findRoots(roots)) return std::nullopt;
        PaletteTree tree;
        tree.roots.reserve(roots.size());
        std::vector<bool> onPath(reader_.structCount(), false);
        std::vector<Frame> stack;
        for (std::uint32_t root : roots) {
            if (++nodes_ > nodeLimit_) return std::nullopt;
            tree.roots.emplace_back();
            Frame frame{root, &tree.roots.back(), {}, 0, tree.roots.size() - 1};
            if (!describe(root, *frame.node, frame.list)) return std::nullopt;
            // Marked before the children are counted, so that an entry naming the struct itself is
            // left out of the reserve just as the loop below skips it.
            onPath[root] = true;
            if (!reserveChildren(frame, onPath)) return std::nullopt;
            stack.push_back(frame);
            noteMatch(tree, stack);
            while (!stack.empty()) {
                Frame& top = stack.back();
                if (top.next >= top.list.size()) {
                    // Unmarked on the way out, so only ancestors are barred and the same struct
                    // may still appear under another parent.
                    onPath[top.structIndex] = false;
                    stack.pop_back();
                    continue;
                }
                if (!spend(1)) return std::nullopt;
                std::uint32_t child = top.list[top.next++];
                // Entries beyond the struct array, and entries leading back to a
                // struct on the current path, make no node.
                if (child >= reader_.structCount() || onPath[child]) continue;
                // With 256 frames open, a further child would be level 257.
                if (stack.size() >= kMaxPaletteDepth) return std::nullopt;
                if (++nodes_ > nodeLimit_) return std::nullopt;
                // Only the top node's children grow, so the nodes the frames
                // below point to stay where they are.
                top.node->children.emplace_back();
                Frame next{child, &top.node->children.back(), {}, 0, top.node->children.size() - 1};
                if (!describe(child, *next.node, next.list)) return std::nullopt;
                onPath[child] = true;
                if (!reserveChildren(next, onPath)) return std::nullopt;
                // The push may move the frames, so `top` must not be used after it.
                stack.push_back(next);
                noteMatch(tree, stack);
            }
        }
        return tree;
    }

private:
    // One open level of the walk. `next` counts the list entries read, while `position` is the
    // node's place among its siblings: if entry 0 is skipped, entry 1 makes position 0.
    struct Frame {
        std::uint32_t structIndex;
        PaletteNode* node;
        GffList list;
        std::uint32_t next;
        std::size_t position;
    };

    // Makes room for exactly the children the frame's list will make: the
    // entries inside the struct array that do not lead back to the path.
    bool reserveChildren(Frame& frame, const std::vector<bool>& onPath) {
        if (!spend(frame.list.size())) return false;
        std::size_t children = 0;
        for (std::uint32_t i = 0; i < frame.list.size(); ++i) {
            std::uint32_t s = frame.list[i];
            if (s < onPath.size() && !onPath[s]) ++children;
        }
        // build() has already checked that `nodes_` is within the limit, so the unsigned
        // subtraction cannot wrap. With a limit of 10 and 7 nodes made, a list with 4 children
        // fails here, before memory is reserved for it.
        if (children > nodeLimit_ - nodes_) return false;
        frame.node->children.reserve(children);
        return true;
    }

    bool spend(std::uint64_t steps) {
        steps_ += steps;
        return steps_ <= stepLimit_;
    }

    // Must run before findRoots() and describe(): while `labels_` is empty, kindOf() calls every
    // field Other.
    void classifyLabels() {
        labels_.assign(reader_.labelCount(), LabelKind::Other);
        for (std::uint32_t i = 0; i < reader_.labelCount(); ++i) {
            if (reader_.labelIs(i, "LIST")) labels_[i] = LabelKind::List;
            else if (reader_.labelIs(i, "STRREF")) labels_[i] = LabelKind::StrRef;
            else if (reader_.labelIs(i, "NAME")) labels_[i] = LabelKind::Name;
            else if (reader_.labelIs(i, "RESREF")) labels_[i] = LabelKind::ResRef;
        }
    }

    LabelKind kindOf(const GffField& field) const {
        return field.labelIndex < labels_.size() ? labels_[field.labelIndex] : LabelKind::Other;
    }

    // A root is a struct other than the top-level one with a LIST field of
    // list type that no such field of another struct names. A struct without
    // one never becomes a root.
    bool findRoots(std::vector<std::uint32_t>& roots) {
        const std::uint32_t count = reader_.structCount();
        std::vector<bool> listed(count, false);
        // Starts at 1, so being listed by the top-level struct does not stop a struct from being a
        // root. If struct 1 lists 2 and struct 2 lists 3, only 1 is left.
        for (std::uint32_t s = 1; s < count; ++s) {
            GffFieldRefs refs = reader_.structFields(s);
            bool hasList = false;
            for (std::uint32_t k = 0; k < refs.size() && !hasList; ++k) {
                if (!spend(1)) return false;
                auto field = reader_.field(refs[k]);
                if (!field || field->type != kGffListType || kindOf(*field) != LabelKind::List) continue;
                hasList = true;
                GffList list = reader_.list(field->data);
                if (!spend(list.size())) return false;
                for (std::uint32_t i = 0; i < list.size(); ++i) {
                    std::uint32_t listedStruct = list[i];
                    if (listedStruct < count) listed[listedStruct] = true;
                }
            }
            if (!hasList) listed[s] = true;
        }
        // A second pass is needed because a later struct may list an earlier one.
        for (std::uint32_t s = 1; s < count; ++s)
            if (!listed[s]) roots.push_back(s);
        return true;
    }

    // Fills a node from the fields of struct `s` and finds its list.
    bool describe(std::uint32_t s, PaletteNode& node, GffList& list) {
        GffFieldRefs refs = reader_.structFields(s);
        if (!spend(refs.size())) return false;
        std::string name;
        std::string resref;
        std::optional<GffField> listField;
        // Fields are taken in stored order and a later one overwrites an earlier one of the same
        // purpose; a NAME that cannot be read leaves the name empty even after a STRREF gave one.
        for (std::uint32_t k = 0; k < refs.size(); ++k) {
            auto field = reader_.field(refs[k]);
            if (!field) continue;
            switch (kindOf(*field)) {
                case LabelKind::List: listField = field; break;
                case LabelKind::StrRef: name = talkTable_.text(field->data); break;
                case LabelKind::Name: name = reader_.exoString(field->data, kMaxText).value_or(""); break;
                case LabelKind::ResRef: resref = reader_.resref(field->data, kMaxText).value_or(""); break;
                case LabelKind::Other: break;
            }
        }
        node.label = std::move(name);
        // The name "Long Sword" with the resref "sword01" gives "Long Sword [sword01]".
        if (!resref.empty()) {
            node.label += " [";
            node.label += resref;
            node.label += ']';
        }
        node.resref = std::move(resref);
        // Having the field is what counts, so a category with an empty list is still not a
        // blueprint.
        node.blueprint = !listField;
        list = listField ? reader_.list(listField->data) : GffList{};
        return true;
    }

    // Called right after a push, when the frames' positions spell the path to the new node. A
    // later match replaces an earlier one, and a node without a resref never matches, even if
    // `wanted` is empty.
    void noteMatch(PaletteTree& tree, const std::vector<Frame>& stack) {
        const PaletteNode& node = *stack.back().node;
        if (node.resref.empty() || !resRefEqualsIgnoreCase(node.resref, wanted_)) return;
        tree.matchPath.clear();
        for (const Frame& frame : stack) tree.matchPath.push_back(frame.position);
    }

    const GffReader& reader_;
    const TalkTable& talkTable_;
    std::string_view wanted_;
    std::vector<LabelKind> labels_;
    std::uint64_t steps_ = 0;
    std::uint64_t stepLimit_ = 0;
    std::uint64_t nodes_ = 0;
    std::uint64_t nodeLimit_ = 0;
};

}  // namespace

// Running out of memory gives the same empty result as a palette that breaks a limit.
std::optional<PaletteTree> buildPaletteTree(const GffReader& reader, const TalkTable& talkTable,
                                            std::string_view wanted) {
    try {
        return TreeBuilder(reader, talkTable, wanted).build();
    } catch (const std::bad_alloc&) {
        return std::nullopt;
    }
}

}  // namespace lootforge
