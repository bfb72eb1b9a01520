/*
 * Assembles game files as byte strings in memory. The KEY, BIF, ERF and TLK builders work out
 * every offset beforehand from fixed record sizes, then append header, tables and contents through
 * Bytes in that same order, so changing a record's width means changing the arithmetic too.
 * GffWriter instead collects structs, fields and labels, and lays them out only in build(). Sizes
 * and indexes are narrowed by casts without range checks, so callers must keep inputs small.
 */
#include "GameFileWriter.h"

#include <algorithm>

namespace lootforge::test {

Bytes& Bytes::u8(std::uint8_t v) {
    data_.push_back(static_cast<char>(v));
    return *this;
}
// Low byte first: 2025 is 0x07E9 and is stored as E9 07.
Bytes& Bytes::u16(std::uint16_t v) {
    return u8(static_cast<std::uint8_t>(v & 0xFF)).u8(static_cast<std::uint8_t>(v >> 8));
}
Bytes& Bytes::u32(std::uint32_t v) {
    return u16(static_cast<std::uint16_t>(v & 0xFFFF)).u16(static_cast<std::uint16_t>(v >> 16));
}
Bytes& Bytes::raw(std::string_view bytes) {
    data_.append(bytes);
    return *this;
}
// A text of exactly `width` bytes gets no terminating zero, so a 16-letter resref fills its whole
// field.
Bytes& Bytes::fixed(std::string_view text, std::size_t width) {
    std::string field(text.substr(0, std::min(text.size(), width)));
    field.resize(width, '\0');
    return raw(field);
}

// Patches in place and never grows the string: `offset + 4` must not exceed its size, as the
// indexing is unchecked.
void putU32(std::string& bytes, std::size_t offset, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) bytes[offset + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
}

std::uint32_t getU32(const std::string& bytes, std::size_t offset) {
    std::uint32_t v = 0;
    // Starts at the highest byte. The cast to unsigned char keeps bytes of 0x80 and above from
    // being sign-extended and spoiling the upper bits.
    for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(bytes[offset + i]);
    return v;
}

std::string buildKeyFile(const std::vector<std::string>& bifNames, const std::vector<KeySpec>& keys) {
    const std::uint32_t fileTable = 64;
    // Each file record takes 12 bytes and each name one more than its length, for the closing
    // zero. A single BIF named data\p.bif puts the names at 76 and the key table at 76 + 11 = 87.
    std::uint32_t names = fileTable + static_cast<std::uint32_t>(bifNames.size()) * 12;
    std::uint32_t namesSize = 0;
    for (const auto& n : bifNames) namesSize += static_cast<std::uint32_t>(n.size()) + 1;
    const std::uint32_t keyTable = names + namesSize;

    Bytes b;
    b.raw("KEY V1  ").u32(static_cast<std::uint32_t>(bifNames.size()))
        .u32(static_cast<std::uint32_t>(keys.size())).u32(fileTable).u32(keyTable);
    b.u32(0).u32(0).fixed("", 32);
    std::uint32_t nameAt = names;
    for (const auto& n : bifNames) {
        b.u32(0).u32(nameAt).u16(static_cast<std::uint16_t>(n.size() + 1)).u16(1);
        nameAt += static_cast<std::uint32_t>(n.size()) + 1;
    }
    for (const auto& n : bifNames) b.raw(n).u8(0);
    // The resource id holds the BIF index in its upper 12 bits and the position within that BIF in
    // the lower 20: BIF 1, resource 3 becomes 0x100003. A BIF index above 4095 would lose its high
    // bits.
    for (const auto& k : keys)
        b.fixed(k.resref, 16).u16(k.type).u32((k.bifIndex << 20) | (k.variableIndex & 0xFFFFF));
    return b.str();
}

// Reads the header back: the key table offset follows the 8-byte signature and three 4-byte
// numbers.
std::uint32_t keyTableOffset(const std::string& keyFile) { return getU32(keyFile, 20); }

std::string buildBif(const std::vector<std::string>& resources) {
    const std::uint32_t table = 20;
    // Contents start after the 16-byte records, so a lone resource begins at 36. An empty resource
    // takes no space and shares its offset with the next.
    std::uint32_t dataAt = table + static_cast<std::uint32_t>(resources.size()) * 16;
    Bytes b;
    b.raw("BIFFV1  ").u32(static_cast<std::uint32_t>(resources.size())).u32(0).u32(table);
    for (std::size_t i = 0; i < resources.size(); ++i) {
        b.u32(static_cast<std::uint32_t>(i)).u32(dataAt)
            .u32(static_cast<std::uint32_t>(resources[i].size())).u32(0);
        dataAt += static_cast<std::uint32_t>(resources[i].size());
    }
    for (const auto& r : resources) b.raw(r);
    return b.str();
}

std::string buildErf(const std::vector<ErfSpec>& entries) {
    const std::uint32_t count = static_cast<std::uint32_t>(entries.size());
    const std::uint32_t keyList = 160;
    // Key records take 24 bytes and resource records 8, so one entry gives a resource list at 184
    // and data at 192.
    const std::uint32_t resourceList = keyList + count * 24;
    std::uint32_t dataAt = resourceList + count * 8;
    Bytes b;
    // There are no localized strings, so their empty area is given the same offset as the key
    // list.
    b.raw("MOD V1.0").u32(0).u32(0).u32(count).u32(keyList).u32(keyList).u32(resourceList);
    b.fixed("", 160 - b.size());
    // The id `i` ties each key to the i-th resource record, so the two loops must run in the same
    // order.
    for (std::uint32_t i = 0; i < count; ++i)
        b.fixed(entries[i].resref, 16).u32(i).u16(entries[i].type).u16(entries[i].reserved);
    for (const auto& e : entries) {
        b.u32(dataAt).u32(static_cast<std::uint32_t>(e.data.size()));
        dataAt += static_cast<std::uint32_t>(e.data.size());
    }
    for (const auto& e : entries) b.raw(e.data);
    return b.str();
}

std::string buildTlk(const std::vector<std::string>& texts) {
    const std::uint32_t count = static_cast<std::uint32_t>(texts.size());
    const std::uint32_t entries = 20 + count * 40;
    Bytes b;
    b.raw("TLK V3.0").u32(0).u32(count).u32(entries);
    // Text offsets count from the end of the entry table, not from the start of the file, so the
    // first is 0.
    std::uint32_t at = 0;
    for (const auto& t : texts) {
        b.u32(t.empty() ? 0 : 1).fixed("", 16).u32(0).u32(0).u32(at)
            .u32(static_cast<std::uint32_t>(t.size())).u32(0);
        at += static_cast<std::uint32_t>(t.size());
    }
    for (const auto& t : texts) b.raw(t);
    return b.str();
}

GffWriter::GffWriter() { addStruct(0xFFFFFFFFu); }

// The returned index is the handle the add functions take as `s`. Types and field lists are
// separate vectors and must grow together.
std::uint32_t GffWriter::addStruct(std::uint32_t type) {
    structFields_.emplace_back();
    structTypes_.push_back(type);
    return static_cast<std::uint32_t>(structFields_.size() - 1);
}

std::uint32_t GffWriter::labelIndex(std::string_view label) {
    // Fields with equal labels share one entry, so each label is stored once.
    auto it = std::find(labels_.begin(), labels_.end(), label);
    if (it != labels_.end()) return static_cast<std::uint32_t>(it - labels_.begin());
    labels_.emplace_back(label);
    return static_cast<std::uint32_t>(labels_.size() - 1);
}

void GffWriter::addList(std::uint32_t s, std::vector<std::uint32_t> structs, std::string_view label,
                        std::uint32_t type) {
    Field f{type, labelIndex(label), 0, {}, std::move(structs), true};
    // Must run before the push below, while the size of `fields_` is still the index the new field
    // will get.
    structFields_[s].push_back(static_cast<std::uint32_t>(fields_.size()));
    fields_.push_back(std::move(f));
}

void GffWriter::addStrRef(std::uint32_t s, std::uint32_t strref, std::string_view label) {
    addSimple(s, kGffDword, label, strref);
}

void GffWriter::addName(std::uint32_t s, std::string_view name, std::string_view label) {
    Bytes data;
    // The length prefix keeps the data non-empty even for an empty name; build() relies on that to
    // tell such a field from a simple one.
    data.u32(static_cast<std::uint32_t>(name.size())).raw(name);
    Field f{kGffExoString, labelIndex(label), 0, data.str(), {}, false};
    structFields_[s].push_back(static_cast<std::uint32_t>(fields_.size()));
    fields_.push_back(std::move(f));
}

void GffWriter::addResRef(std::uint32_t s, std::string_view resref, std::string_view label) {
    Bytes data;
    // The prefix is a single byte here, so a resref must stay within 255 characters.
    data.u8(static_cast<std::uint8_t>(resref.size())).raw(resref);
    Field f{kGffResRef, labelIndex(label), 0, data.str(), {}, false};
    structFields_[s].push_back(static_cast<std::uint32_t>(fields_.size()));
    fields_.push_back(std::move(f));
}

void GffWriter::addSimple(std::uint32_t s, std::uint32_t type, std::string_view label,
                          std::uint32_t value) {
    Field f{type, labelIndex(label), value, {}, {}, false};
    structFields_[s].push_back(static_cast<std::uint32_t>(fields_.size()));
    fields_.push_back(std::move(f));
}

std::string GffWriter::build() const {
    // Areas: field data, field indices and list indices, then the header.
    Bytes fieldData, fieldIndices, listIndices;
    std::vector<std::uint32_t> fieldValue(fields_.size());
    for (std::size_t i = 0; i < fields_.size(); ++i) {
        const Field& f = fields_[i];
        if (f.isList) {
            // Offsets are in bytes from the start of the list area. A list of two structs takes 12
            // bytes: its count, then two indexes.
            fieldValue[i] = static_cast<std::uint32_t>(listIndices.size());
            listIndices.u32(static_cast<std::uint32_t>(f.list.size()));
            for (std::uint32_t s : f.list) listIndices.u32(s);
        } else if (!f.data.empty()) {
            fieldValue[i] = static_cast<std::uint32_t>(fieldData.size());
            fieldData.raw(f.data);
        } else {
            fieldValue[i] = f.value;
        }
    }
    std::vector<std::uint32_t> structData(structFields_.size());
    for (std::size_t s = 0; s < structFields_.size(); ++s) {
        const auto& list = structFields_[s];
        // The format stores the index of a lone field directly in the struct; any other count goes
        // through the index area by byte offset.
        if (list.size() == 1) {
            structData[s] = list[0];
        } else {
            structData[s] = static_cast<std::uint32_t>(fieldIndices.size());
            for (std::uint32_t f : list) fieldIndices.u32(f);
        }
    }
    // The areas follow each other without gaps, in the order appended below. A module.ifo for the
    // single hak myhak has two structs, three fields and three labels, so fields start at 80,
    // labels at 116, field data at 164, indices at 182 and lists at 190.
    const std::uint32_t structAt = 56;
    const std::uint32_t fieldAt = structAt + static_cast<std::uint32_t>(structFields_.size()) * 12;
    const std::uint32_t labelAt = fieldAt + static_cast<std::uint32_t>(fields_.size()) * 12;
    const std::uint32_t dataAt = labelAt + static_cast<std::uint32_t>(labels_.size()) * 16;
    const std::uint32_t indicesAt = dataAt + static_cast<std::uint32_t>(fieldData.size());
    const std::uint32_t listAt = indicesAt + static_cast<std::uint32_t>(fieldIndices.size());

    Bytes b;
    b.raw("ITP V3.2");
    b.u32(structAt).u32(static_cast<std::uint32_t>(structFields_.size()));
    b.u32(fieldAt).u32(static_cast<std::uint32_t>(fields_.size()));
    b.u32(labelAt).u32(static_cast<std::uint32_t>(labels_.size()));
    b.u32(dataAt).u32(static_cast<std::uint32_t>(fieldData.size()));
    b.u32(indicesAt).u32(static_cast<std::uint32_t>(fieldIndices.size()));
    b.u32(listAt).u32(static_cast<std::uint32_t>(listIndices.size()));
    for (std::size_t s = 0; s < structFields_.size(); ++s)
        b.u32(structTypes_[s]).u32(structData[s]).u32(static_cast<std::uint32_t>(structFields_[s].size()));
    for (std::size_t i = 0; i < fields_.size(); ++i)
        b.u32(fields_[i].type).u32(fields_[i].label).u32(fieldValue[i]);
    for (const auto& l : labels_) b.fixed(l, 16);
    b.raw(fieldData.str()).raw(fieldIndices.str()).raw(listIndices.str());
    return b.str();
}

}  // namespace lootforge::test
