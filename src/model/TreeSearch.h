#pragma once
// Find over the table tree: the rows of an outline whose label, or whose
// blueprint (items, creatures, placeables), contains a text, ignoring case,
// in the order the outline reads them. The texts are taken from the document
// once, lower-cased, so that each search is a scan of memory; a change to
// the document calls for a new outline and a new search.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace lootforge {

class TableDocument;
class TreeOutline;

class TreeSearch {
public:
    TreeSearch(const TableDocument& doc, const TreeOutline& outline);

    // The matching rows in outline order; none for an empty text. The
    // category roots never match.
    std::vector<std::size_t> find(std::string_view text) const;
    // As find, looking only at `rows` (in outline order): the matches of a
    // shorter text that `text` contains narrow down this way.
    std::vector<std::size_t> narrow(const std::vector<std::size_t>& rows, std::string_view text) const;

private:
    bool matches(std::size_t row, std::string_view folded) const;

    // The texts of all rows, one after the other: row r is
    // texts_[starts_[r], starts_[r + 1]), label and blueprint apart by a NUL.
    std::string texts_;
    std::vector<std::size_t> starts_;
};

// The text with its letters in lower case: ASCII and the Latin-1 letters of
// the document's code page.
std::string foldCase(std::string_view text);

}  // namespace lootforge
