#pragma once
// Tiny writers of the game's file formats (KEY, BIF, ERF, GFF, TLK) for tests,
// benchmarks and fuzz seeds. They write exactly the fields the readers use and
// zeros elsewhere; damaged files are made by patching what they return.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace lootforge::test {

// Little-endian byte appender.
class Bytes {
public:
    Bytes& u8(std::uint8_t v);
    Bytes& u16(std::uint16_t v);
    Bytes& u32(std::uint32_t v);
    Bytes& raw(std::string_view bytes);
    // `text` zero-padded (or cut) to `width` bytes.
    Bytes& fixed(std::string_view text, std::size_t width);
    std::size_t size() const { return data_.size(); }
    const std::string& str() const { return data_; }

private:
    std::string data_;
};

// Overwrites four bytes of `bytes` at `offset` with `value`.
void putU32(std::string& bytes, std::size_t offset, std::uint32_t value);
std::uint32_t getU32(const std::string& bytes, std::size_t offset);

struct KeySpec {
    std::string resref;
    std::uint16_t type = 0;
    std::uint32_t bifIndex = 0;
    std::uint32_t variableIndex = 0;
};

// A key file: header (64 bytes), file table, BIF names, key table.
// Layout offsets, for patching: file table at 64, key table after the names.
std::string buildKeyFile(const std::vector<std::string>& bifNames, const std::vector<KeySpec>& keys);
// Offset of the key table in what buildKeyFile returns.
std::uint32_t keyTableOffset(const std::string& keyFile);

// A BIF whose variable resources hold `resources` in order; table at 20.
std::string buildBif(const std::vector<std::string>& resources);

struct ErfSpec {
    std::string resref;
    std::uint16_t type = 0;
    std::string data;
    std::uint16_t reserved = 0;
};
// A module file: 160-byte header, key list at 160, resource list, data.
std::string buildErf(const std::vector<ErfSpec>& entries);

// A talk table whose string reference i holds texts[i]; entries at 20.
std::string buildTlk(const std::vector<std::string>& texts);

// GFF field types used by palettes.
inline constexpr std::uint32_t kGffByte = 0;
inline constexpr std::uint32_t kGffDword = 4;
inline constexpr std::uint32_t kGffExoString = 10;
inline constexpr std::uint32_t kGffResRef = 11;
inline constexpr std::uint32_t kGffList = 15;

class GffWriter {
public:
    // Struct 0, the top-level struct, exists from the start.
    GffWriter();
    std::uint32_t addStruct(std::uint32_t type = 0);
    void addList(std::uint32_t s, std::vector<std::uint32_t> structs, std::string_view label = "LIST",
                 std::uint32_t type = kGffList);
    void addStrRef(std::uint32_t s, std::uint32_t strref, std::string_view label = "STRREF");
    void addName(std::uint32_t s, std::string_view name, std::string_view label = "NAME");
    void addResRef(std::uint32_t s, std::string_view resref, std::string_view label = "RESREF");
    // A field whose data-or-offset is `value` itself.
    void addSimple(std::uint32_t s, std::uint32_t type, std::string_view label, std::uint32_t value);
    std::string build() const;

private:
    struct Field {
        std::uint32_t type;
        std::uint32_t label;
        std::uint32_t value;            // simple fields
        std::string data;               // field-data bytes of strings and resrefs
        std::vector<std::uint32_t> list;
        bool isList = false;
    };
    std::uint32_t labelIndex(std::string_view label);
    std::vector<std::vector<std::uint32_t>> structFields_;
    std::vector<std::uint32_t> structTypes_;
    std::vector<Field> fields_;
    std::vector<std::string> labels_;
};

// Header field offsets of a GFF, for patching.
namespace gff {
inline constexpr std::size_t StructOffset = 8, StructCount = 12, FieldOffset = 16, FieldCount = 20,
                             LabelOffset = 24, LabelCount = 28, FieldDataOffset = 32,
                             FieldDataSize = 36, FieldIndicesOffset = 40, FieldIndicesSize = 44,
                             ListIndicesOffset = 48, ListIndicesSize = 52;
}

}  // namespace lootforge::test
