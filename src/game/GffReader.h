#pragma once
// GffReader: a view of one GFF resource (V3.2) held in a memory block that
// the reader owns. It reads the subset a palette needs: structs, their
// fields, labels, lists, strings and resrefs. Every area named by the header
// must lie inside the block, or the reader is not valid; every element read
// later is checked against its own area.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "game/ByteReader.h"

namespace lootforge {

struct GffField {
    std::uint32_t type = 0;
    std::uint32_t labelIndex = 0;
    std::uint32_t data = 0;  // the value itself, or an offset into an area
};

// GFF field types that the palette reader looks at.
inline constexpr std::uint32_t kGffListType = 15;

// The field indices of one struct.
class GffFieldRefs {
public:
    GffFieldRefs() = default;
    static GffFieldRefs single(std::uint32_t fieldIndex) {
        GffFieldRefs refs;
        refs.count_ = 1;
        refs.single_ = fieldIndex;
        return refs;
    }
    static GffFieldRefs listed(ByteReader indices, std::uint32_t count) {
        GffFieldRefs refs;
        refs.count_ = count;
        refs.indices_ = indices;
        return refs;
    }
    std::uint32_t size() const { return count_; }
    // Field index number k; k must be below size().
    std::uint32_t operator[](std::uint32_t k) const {
        return count_ == 1 ? single_ : indices_.u32(static_cast<std::uint64_t>(k) * 4).value_or(0);
    }

private:
    std::uint32_t count_ = 0;
    std::uint32_t single_ = 0;
    ByteReader indices_;
};

// The struct indices of one list.
class GffList {
public:
    GffList() = default;
    GffList(ByteReader entries, std::uint32_t count) : entries_(entries), count_(count) {}
    std::uint32_t size() const { return count_; }
    // Struct index number i; i must be below size().
    std::uint32_t operator[](std::uint32_t i) const {
        return entries_.u32(static_cast<std::uint64_t>(i) * 4).value_or(0);
    }

private:
    ByteReader entries_;
    std::uint32_t count_ = 0;
};

class GffReader {
public:
    static constexpr std::size_t kHeaderSize = 56;
    static constexpr std::size_t kStructSize = 12;
    static constexpr std::size_t kFieldSize = 12;
    static constexpr std::size_t kLabelSize = 16;

    explicit GffReader(ResourceBlock block);
    GffReader(const GffReader&) = delete;
    GffReader& operator=(const GffReader&) = delete;

    // False when the block is shorter than the header or an area that the
    // header names does not lie inside it.
    bool isValid() const { return valid_; }
    std::uint64_t blockSize() const { return block_.size(); }

    std::uint32_t structCount() const { return structCount_; }
    std::uint32_t fieldCount() const { return fieldCount_; }
    std::uint32_t labelCount() const { return labelCount_; }
    std::uint64_t listIndicesSize() const { return listIndices_.size(); }

    // The fields of struct `s`: none when s is beyond the struct array or its
    // field indices do not lie inside the field-indices area.
    GffFieldRefs structFields(std::uint32_t s) const;
    // Field number `index`; nothing when it is beyond the field array.
    std::optional<GffField> field(std::uint32_t index) const;
    // Whether label `labelIndex` equals `name` exactly (compared as a
    // zero-padded 16-byte name); false for an index beyond the label array.
    bool labelIs(std::uint32_t labelIndex, std::string_view name) const;

    // The list that a list field's data points to: a u32 count and count
    // struct indices, at the offset rounded down to a multiple of 4. Empty
    // when the count has its top bit set or the list does not lie inside the
    // list-indices area.
    GffList list(std::uint32_t data) const;
    // A string (u32 length, then the bytes) in the field-data area, cut to
    // `cap` bytes; nothing when the bytes kept do not lie inside the area.
    std::optional<std::string> exoString(std::uint32_t data, std::size_t cap) const;
    // A resref (one length byte, then the bytes) in the field-data area, cut
    // to `cap` bytes; nothing when it does not lie inside the area.
    std::optional<std::string> resref(std::uint32_t data, std::size_t cap) const;

private:
    ResourceBlock block_;
    bool valid_ = false;
    std::uint32_t structCount_ = 0;
    std::uint32_t fieldCount_ = 0;
    std::uint32_t labelCount_ = 0;
    ByteReader structs_;
    ByteReader fields_;
    ByteReader labels_;
    ByteReader fieldData_;
    ByteReader fieldIndices_;
    ByteReader listIndices_;
};

}  // namespace lootforge
