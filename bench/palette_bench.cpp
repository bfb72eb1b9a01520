// Palette and key-file speed, as ratios against reading the same bytes:
//  - building the tree of a 50,000-node palette (50 categories of 999
//    blueprints) against reading the palette's bytes from its file;
//  - finding the last resref of a 100,000-entry key file against reading
//    the key file's bytes.

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "BenchSupport.h"
#include "game/GameFile.h"
#include "game/GffReader.h"
#include "game/KeyArchive.h"
#include "game/PaletteTree.h"
#include "game/TalkTable.h"

namespace {

namespace fs = std::filesystem;
using lootforge::bench::bestOf;
using lootforge::bench::report;

// Byte buffer that writes integers low byte first whatever the machine's own order, so 0x01020304
// is stored as 04 03 02 01. Its size doubles as the offset of whatever is written next, so offsets
// must be read before the append they describe.
class Out {
public:
    void u8(std::uint8_t v) { s.push_back(static_cast<char>(v)); }
    void u16(std::uint16_t v) {
        u8(static_cast<std::uint8_t>(v & 0xFF));
        u8(static_cast<std::uint8_t>(v >> 8));
    }
    void u32(std::uint32_t v) {
        u16(static_cast<std::uint16_t>(v & 0xFFFF));
        u16(static_cast<std::uint16_t>(v >> 16));
    }
    // Text field of exactly `width` bytes: longer text is cut, shorter text is filled with NULs.
    void fixed(const std::string& t, std::size_t width) {
        std::string f = t.substr(0, width);
        f.resize(width, '\0');
        s += f;
    }
    std::uint32_t size() const { return static_cast<std::uint32_t>(s.size()); }
    std::string s;
};

// A palette of `categories` categories (STRREF, LIST) of `perCategory`
// blueprints (NAME, RESREF) each, listed by the top-level struct.
std::string makePalette(std::uint32_t categories, std::uint32_t perCategory) {
    // Indices into the label block, so the order must match the label list written further down.
    enum { StrRef, List, Name, ResRef, Main };
    Out structs, fields, fieldData, fieldIndices, lists;
    std::uint32_t fieldCount = 0;
    // Appends one 12-byte field and returns its index. For a list, `value` is a byte offset into
    // the list block; for text it is one into the field data.
    auto field = [&](std::uint32_t type, std::uint32_t label, std::uint32_t value) {
        fields.u32(type);
        fields.u32(label);
        fields.u32(value);
        return fieldCount++;
    };
    // Struct 0: one field, MAIN, listing the categories.
    std::uint32_t mainList = lists.size();
    lists.u32(categories);
    // Structs are numbered depth first: each category is followed directly by its blueprints. With
    // 999 per category, category 1 is struct 1001 and its blueprints are 1002 to 2000. The loop
    // below must append structs in this same order.
    for (std::uint32_t c = 0; c < categories; ++c) lists.u32(1 + c * (1 + perCategory));
    structs.u32(0xFFFFFFFF);
    // A struct with a single field stores that field's index itself; the structs with two fields
    // below store a byte offset into the field indices instead.
    structs.u32(field(15, Main, mainList));
    structs.u32(1);
    for (std::uint32_t c = 0; c < categories; ++c) {
        std::uint32_t first = 1 + c * (1 + perCategory);
        // Taken before the count is written, because the LIST field must point at the count, with
        // the struct numbers after it.
        std::uint32_t list = lists.size();
        lists.u32(perCategory);
        for (std::uint32_t b = 0; b < perCategory; ++b) lists.u32(first + 1 + b);
        structs.u32(0);
        structs.u32(fieldIndices.size());
        structs.u32(2);
        // c % 10 stays within the ten strings of the talk table, so category 49 uses string 9.
        fieldIndices.u32(field(4, StrRef, c % 10));
        fieldIndices.u32(field(15, List, list));
        for (std::uint32_t b = 0; b < perCategory; ++b) {
            std::string name = "Blueprint " + std::to_string(c) + "-" + std::to_string(b);
            std::string resref = "bp_" + std::to_string(c) + "_" + std::to_string(b);
            structs.u32(0);
            structs.u32(fieldIndices.size());
            structs.u32(2);
            fieldIndices.u32(field(10, Name, fieldData.size()));
            // NAME carries a 32-bit length before its text, while RESREF below carries a single
            // byte.
            fieldData.u32(static_cast<std::uint32_t>(name.size()));
            fieldData.s += name;
            fieldIndices.u32(field(11, ResRef, fieldData.size()));
            fieldData.u8(static_cast<std::uint8_t>(resref.size()));
            fieldData.s += resref;
        }
    }
    Out labels;
    for (const char* l : {"STRREF", "LIST", "NAME", "RESREF", "MAIN"}) labels.fixed(l, 16);

    Out out;
    // The header is 8 bytes of signature and six offset and count pairs, 8 + 6 * 8 = 56. Each
    // block starts where the previous one ends, so this order must match the concatenation below.
    const std::uint32_t structAt = 56, fieldAt = structAt + structs.size(),
                        labelAt = fieldAt + fields.size(), dataAt = labelAt + labels.size(),
                        indicesAt = dataAt + fieldData.size(), listAt = indicesAt + fieldIndices.size();
    out.fixed("ITP V3.2", 8);
    // Structs, fields and labels are counted in elements; the three blocks after them are counted
    // in bytes.
    out.u32(structAt); out.u32(structs.size() / 12);
    out.u32(fieldAt); out.u32(fieldCount);
    out.u32(labelAt); out.u32(5);
    out.u32(dataAt); out.u32(fieldData.size());
    out.u32(indicesAt); out.u32(fieldIndices.size());
    out.u32(listAt); out.u32(lists.size());
    out.s += structs.s + fields.s + labels.s + fieldData.s + fieldIndices.s + lists.s;
    return out.s;
}

// Ten strings for the category names. The 20-byte header and ten 40-byte entries put the text at
// 420.
std::string makeTalkTable() {
    Out out;
    out.fixed("TLK V3.0", 8);
    out.u32(0);
    out.u32(10);
    out.u32(20 + 10 * 40);
    for (std::uint32_t i = 0; i < 10; ++i) {
        out.u32(1);
        out.fixed("", 16);
        out.u32(0);
        out.u32(0);
        out.u32(i * 12);
        out.u32(12);
        out.u32(0);
    }
    // Each text is padded to the 12 bytes its entry declares, so string i starts at i * 12 within
    // the text.
    for (std::uint32_t i = 0; i < 10; ++i) out.fixed("Category " + std::to_string(i), 12);
    return out.s;
}

// A key file of `count` entries named res000000 ... in one BIF; only the
// last has the palette type.
std::string makeKeyFile(std::uint32_t count) {
    Out out;
    const std::string bif = "data\\templates.bif";
    // The header fills 64 bytes, the one file entry 12 and the BIF name 18 plus its NUL, so the
    // keys start at 64 + 12 + 19 = 95.
    const std::uint32_t fileTable = 64, names = fileTable + 12,
                        keyTable = names + static_cast<std::uint32_t>(bif.size()) + 1;
    out.fixed("KEY V1  ", 8);
    out.u32(1); out.u32(count); out.u32(fileTable); out.u32(keyTable);
    out.fixed("", 40);
    out.u32(0); out.u32(names); out.u16(static_cast<std::uint16_t>(bif.size() + 1)); out.u16(1);
    out.s += bif;
    out.u8(0);
    char name[32];
    for (std::uint32_t i = 0; i < count; ++i) {
        std::snprintf(name, sizeof name, "res%06u", i);
        // A key takes 16 + 2 + 4 = 22 bytes. Six digits keep the names equally long up to a count
        // of 1,000,000.
        out.fixed(name, 16);
        out.u16(static_cast<std::uint16_t>(i + 1 == count ? 2030 : 2029));
        out.u32(i);
    }
    return out.s;
}

// The stream closes on return, so the bytes are flushed before the caller reads the path.
std::string writeFile(const fs::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return path.string();
}

}  // namespace

int main() {
    using namespace lootforge;
    const fs::path folder = fs::temp_directory_path() / "lootforge-palette-bench";
    fs::create_directories(folder);

    const std::string palettePath = writeFile(folder / "itempalstd.itp", makePalette(50, 999));
    TalkTable talk;
    talk.loadFromMemory([] {
        std::string t = makeTalkTable();
        return ResourceBlock(t.begin(), t.end());
    }());
    const ResourceBlock paletteBytes = *readWholeGameFile(palettePath);
    std::size_t nodes = 0;
    double readPalette = bestOf(15, [&] { readWholeGameFile(palettePath); });
    // Works on bytes already in memory, so the time covers parsing and building but no file
    // access. The resref asked for belongs to the last blueprint of the last category.
    double buildTree = bestOf(15, [&] {
        GffReader reader(paletteBytes);
        auto tree = buildPaletteTree(reader, talk, "BP_49_998");
        // Reset on each run, or the total would add up over all the repeats.
        nodes = 0;
        // Counts two levels, the categories and their blueprints: 50 * (1 + 999) = 50,000.
        for (const PaletteNode& root : tree->roots) nodes += 1 + root.children.size();
    });
    std::printf("palette: %zu nodes, %zu bytes\n", nodes, paletteBytes.size());
    report("read palette bytes (baseline)", readPalette, readPalette);
    report("build 50,000-node palette tree", buildTree, readPalette);

    const std::string keyPath = writeFile(folder / "chitin.key", makeKeyFile(100000));
    KeyArchive keys;
    keys.load(keyPath);
    double readKey = bestOf(15, [&] { readWholeGameFile(keyPath); });
    // A fresh archive for each run, whereas the lookup below uses the one loaded beforehand and so
    // times the search alone.
    double loadKey = bestOf(15, [&] { KeyArchive k; k.load(keyPath); });
    bool found = false;
    double findLast = bestOf(15, [&] { found = keys.find("res099999", 2030).has_value(); });
    std::printf("key file: 100,000 entries, %llu bytes, found: %s\n",
                static_cast<unsigned long long>(fs::file_size(keyPath)), found ? "yes" : "no");
    report("read key file bytes (baseline)", readKey, readKey);
    report("load key file", loadKey, readKey);
    report("find last resref of 100,000 entries", findLast, readKey);

    std::error_code ec;
    // With an error code a failed cleanup neither throws nor changes the exit status.
    fs::remove_all(folder, ec);
    // The exit status checks the results, not the speed: a slow run still returns 0.
    return found && nodes == 50000 ? 0 : 1;
}
