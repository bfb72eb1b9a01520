#include "model/TreeSearch.h"

#include "model/Entries.h"
#include "model/Table.h"
#include "model/TableDocument.h"
#include "model/TreeOutline.h"

namespace lootforge {
namespace {

char foldChar(char c) {
    const auto u = static_cast<unsigned char>(c);
    // A-Z, and the Latin-1 capitals but the multiplication sign.
    if ((u >= 'A' && u <= 'Z') || (u >= 0xC0 && u <= 0xDE && u != 0xD7)) return static_cast<char>(u + 0x20);
    return c;
}

void appendFolded(std::string& out, std::string_view text) {
    for (char c : text) out.push_back(foldChar(c));
}

// The blueprint of an entry that spawns or drops one; empty otherwise.
std::string_view blueprintOf(const TreeNode& node) {
    switch (node.getKind()) {
    case NodeKind::Item:
    case NodeKind::Encounter:
    case NodeKind::Placeable: return static_cast<const TableEntry&>(node).Name;
    default: return {};
    }
}

}  // namespace

std::string foldCase(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    appendFolded(out, text);
    return out;
}

TreeSearch::TreeSearch(const TableDocument& doc, const TreeOutline& outline) {
    starts_.reserve(outline.size() + 1);
    texts_.reserve(outline.size() * 32);
    for (std::size_t row = 0; row < outline.size(); ++row) {
        starts_.push_back(texts_.size());
        const TreeNode& node = outline.node(row);
        if (node.getKind() == NodeKind::Category) continue;
        appendFolded(texts_, node.getLabel(doc));
        // Labels show the blueprint of most entries already; it is kept
        // apart only where the label does not.
        const std::string_view blueprint = blueprintOf(node);
        if (blueprint.empty()) continue;
        const std::string folded = foldCase(blueprint);
        const std::string_view label(texts_.data() + starts_.back(), texts_.size() - starts_.back());
        if (label.find(folded) != std::string_view::npos) continue;
        texts_.push_back('\0');
        texts_ += folded;
    }
    starts_.push_back(texts_.size());
}

bool TreeSearch::matches(std::size_t row, std::string_view folded) const {
    const std::string_view text(texts_.data() + starts_[row], starts_[row + 1] - starts_[row]);
    return text.find(folded) != std::string_view::npos;
}

std::vector<std::size_t> TreeSearch::find(std::string_view text) const {
    std::vector<std::size_t> rows;
    if (text.empty()) return rows;
    const std::string folded = foldCase(text);
    // One scan of all texts; a hit names its row, and the scan goes on at the next row.
    const std::string_view all(texts_);
    const std::size_t count = starts_.size() - 1;
    std::size_t row = 0;
    for (std::size_t at = all.find(folded); at != std::string_view::npos;) {
        while (starts_[row + 1] <= at) ++row;
        if (at + folded.size() <= starts_[row + 1]) {
            rows.push_back(row);
            if (++row == count) break;
            at = all.find(folded, starts_[row]);
        } else {
            at = all.find(folded, at + 1);  // ran over into the next row's text
        }
    }
    return rows;
}

std::vector<std::size_t> TreeSearch::narrow(const std::vector<std::size_t>& rows, std::string_view text) const {
    std::vector<std::size_t> kept;
    if (text.empty()) return kept;
    const std::string folded = foldCase(text);
    for (std::size_t row : rows)
        if (row + 1 < starts_.size() && matches(row, folded)) kept.push_back(row);
    return kept;
}

}  // namespace lootforge
