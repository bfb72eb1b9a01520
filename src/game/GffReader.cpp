/*
 * Checks a GFF block once, in the constructor, and cuts it into one view per area; the lookups
 * then work inside those views. A caller goes from a struct to its field indices, from an index to
 * a field, and from the field's data to a list or string. Offsets found on the way count from the
 * start of their own area, not of the block. Damaged references give an empty result.
 */
#include "game/GffReader.h"

namespace lootforge {

GffReader::GffReader(ResourceBlock block) : block_(std::move(block)) {
    ByteReader r(block_);
    // The last header value starts at 52 and ends at 56, so after this check the unchecked
    // dereference in `h` always has a value.
    if (!r.contains(0, kHeaderSize)) return;
    auto h = [&r](std::uint64_t offset) { return *r.u32(offset); };
    auto area = [&r](std::uint32_t offset, std::uint64_t size) { return r.sub(offset, size); };
    std::uint32_t structCount = h(12), fieldCount = h(20), labelCount = h(28);
    // The counts are widened first: where size_t has 32 bits, 0x20000000 structs of 12 bytes would
    // wrap to 0x80000000.
    auto structs = area(h(8), static_cast<std::uint64_t>(structCount) * kStructSize);
    auto fields = area(h(16), static_cast<std::uint64_t>(fieldCount) * kFieldSize);
    auto labels = area(h(24), static_cast<std::uint64_t>(labelCount) * kLabelSize);
    auto fieldData = area(h(32), h(36));
    auto fieldIndices = area(h(40), h(44));
    auto listIndices = area(h(48), h(52));
    if (!structs || !fields || !labels || !fieldData || !fieldIndices || !listIndices) return;
    // Members are set only once all six areas fit. Otherwise the counts stay 0 and the index
    // checks below refuse every index.
    structCount_ = structCount;
    fieldCount_ = fieldCount;
    labelCount_ = labelCount;
    structs_ = *structs;
    fields_ = *fields;
    labels_ = *labels;
    fieldData_ = *fieldData;
    fieldIndices_ = *fieldIndices;
    listIndices_ = *listIndices;
    valid_ = true;
}

GffFieldRefs GffReader::structFields(std::uint32_t s) const {
    if (s >= structCount_) return {};
    std::uint64_t at = static_cast<std::uint64_t>(s) * kStructSize;
    std::uint32_t data = structs_.u32(at + 4).value_or(0);
    std::uint32_t count = structs_.u32(at + 8).value_or(0);
    if (count == 0) return {};
    // With a single field, `data` is the field index itself; with more, it is a byte offset. So
    // count 3 and data 10 read 12 bytes from offset 8.
    if (count == 1) return GffFieldRefs::single(data);
    auto indices = fieldIndices_.sub(data & ~3u, static_cast<std::uint64_t>(count) * 4);
    if (!indices) return {};
    return GffFieldRefs::listed(*indices, count);
}

std::optional<GffField> GffReader::field(std::uint32_t index) const {
    if (index >= fieldCount_) return std::nullopt;
    std::uint64_t at = static_cast<std::uint64_t>(index) * kFieldSize;
    GffField f;
    // The constructor sized fields_ to fieldCount_ whole entries, so these reads cannot miss once
    // the index has passed.
    f.type = *fields_.u32(at);
    f.labelIndex = *fields_.u32(at + 4);
    f.data = *fields_.u32(at + 8);
    return f;
}

bool GffReader::labelIs(std::uint32_t labelIndex, std::string_view name) const {
    if (labelIndex >= labelCount_ || name.size() > kLabelSize) return false;
    auto label = labels_.paddedName(static_cast<std::uint64_t>(labelIndex) * kLabelSize, kLabelSize);
    return label && *label == name;
}

GffList GffReader::list(std::uint32_t data) const {
    std::uint64_t at = data & ~3u;
    auto count = listIndices_.u32(at);
    if (!count || (*count & 0x80000000u)) return {};
    // The entries follow the count: data 9 reads the count at 8 and the first struct index at 12.
    auto entries = listIndices_.sub(at + 4, static_cast<std::uint64_t>(*count) * 4);
    if (!entries) return {};
    return GffList(*entries, *count);
}

std::optional<std::string> GffReader::exoString(std::uint32_t data, std::size_t cap) const {
    auto length = fieldData_.u32(data);
    if (!length) return std::nullopt;
    // Only the kept bytes need to exist: a stored length of 5000 with a cap of 100 needs 100 bytes
    // after the length. Adding 4 in 64 bits keeps an offset near the 32-bit limit from wrapping.
    std::uint64_t kept = *length < cap ? *length : cap;
    auto bytes = fieldData_.text(static_cast<std::uint64_t>(data) + 4, kept);
    if (!bytes) return std::nullopt;
    return std::string(*bytes);
}

std::optional<std::string> GffReader::resref(std::uint32_t data, std::size_t cap) const {
    auto length = fieldData_.u8(data);
    if (!length) return std::nullopt;
    // Same cut as in exoString(), but the length takes one byte, so the text starts at data + 1.
    std::uint64_t kept = *length < cap ? *length : cap;
    auto bytes = fieldData_.text(static_cast<std::uint64_t>(data) + 1, kept);
    if (!bytes) return std::nullopt;
    return std::string(*bytes);
}

}  // namespace lootforge
