// Writes the seed corpus of every fuzz target: small, well-formed files made
// with the test tree's game-file writer, so that no game file is needed.
// Usage: lootforge_fuzz_seeds OUTPUT_FOLDER  (writes OUTPUT_FOLDER/<target>/seed-N)

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "GameFileWriter.h"

namespace {

namespace fs = std::filesystem;
using namespace lootforge::test;

// Each target gets a folder of its own, with files numbered by position in the list: three seeds
// become seed-0 to seed-2. A second run with the same lists writes over the same names.
void writeSeeds(const fs::path& root, const std::string& target, const std::vector<std::string>& seeds) {
    fs::create_directories(root / target);
    for (std::size_t i = 0; i < seeds.size(); ++i) {
        // Binary mode keeps the bytes as built. Text mode may change line ends on some platforms,
        // which would shift the contents of the binary formats and alter the line ends chosen for
        // the XML seeds.
        std::ofstream out(root / target / ("seed-" + std::to_string(i)), std::ios::binary | std::ios::trunc);
        out.write(seeds[i].data(), static_cast<std::streamsize>(seeds[i].size()));
    }
}

std::string smallPalette() {
    GffWriter g;
    auto armour = g.addStruct(), leather = g.addStruct(), studded = g.addStruct();
    // Struct 0 takes a field without an addStruct call here: it is the top struct, and the MAIN
    // list in it leads to all the others.
    g.addList(0, {armour}, "MAIN");
    // The references 0 and 1 used here fall on the texts Armour and Leather of talkTable(), which
    // the fuzz_palette seeds join to this palette.
    g.addStrRef(armour, 0);
    g.addSimple(armour, kGffByte, "ID", 3);
    g.addList(armour, {leather, studded});
    g.addStrRef(leather, 1);
    // The fuzz_palette target passes this same resref to buildPaletteTree, so the seed holds a
    // node that can match.
    g.addResRef(leather, "nw_wswls001");
    g.addName(studded, "Studded");
    return g.build();
}

std::string nestedPalette() {
    GffWriter g;
    auto weapons = g.addStruct(), swords = g.addStruct(), custom = g.addStruct();
    auto a = g.addStruct(), b = g.addStruct(), c = g.addStruct();
    g.addList(0, {weapons, custom}, "MAIN");
    g.addStrRef(weapons, 2);
    g.addList(weapons, {swords});
    g.addName(swords, "Swords");
    g.addList(swords, {a, b});
    g.addResRef(a, "nw_wswls001");
    g.addStrRef(a, 1);
    g.addName(b, "Sword [gold]");
    g.addResRef(b, "gold_sword");
    g.addName(custom, "Custom");
    // The struct swords hangs under both weapons and custom, so a walk over the lists reaches it,
    // and its children a and b, by two paths. No list leads back to a struct above it, so the
    // nesting still ends.
    g.addList(custom, {c, swords});
    // c has a resref but neither a name nor a string reference, unlike a, which has a reference,
    // and b, which has a name.
    g.addResRef(c, "c");
    return g.build();
}

// The order matters, as the palettes refer to the first three texts by position, 0 to 2. The
// 70-letter text is longer than the 63 per text that the fuzz_talk_table limit of 68 * 63 reckons
// with, and the last text is empty.
std::string talkTable() { return buildTlk({"Armour", "Leather", "Weapons", std::string(70, 'L'), ""}); }

}  // namespace

int main(int argc, char** argv) {
    // The program's name is argument 0, so a count of 2 means exactly one folder. With any other
    // count nothing is written.
    if (argc != 2) {
        std::fputs("usage: lootforge_fuzz_seeds OUTPUT_FOLDER\n", stderr);
        return 1;
    }
    const fs::path root = argv[1];
    using lootforge::fuzz::joinInput;

    const std::string palette = smallPalette();
    // Every seed here is a key file and a BIF joined into one input, since a target receives a
    // single block of bytes. The last pairs a key file without entries with an empty second part.
    writeSeeds(root, "fuzz_key_bif",
               {joinInput(buildKeyFile({"data\\a.bif"}, {{"itempalstd", 2030, 0, 0}, {"other", 2029, 0, 1}}),
                          buildBif({palette, "second"})),
                joinInput(buildKeyFile({"data\\A.BIF", "data\\b.bif"},
                                       {{"creaturepalstd", 2030, 1, 0}, {"itempalstd", 2030, 0, 2}}),
                          buildBif({"r0", "r1", "r2"})),
                joinInput(buildKeyFile({}, {}), "")});
    // The target looks palettes up by name and then reads the entries by position. The second
    // archive mixes a one-byte palette with an entry of another type, and the third has no
    // entries, so its read loop does nothing.
    writeSeeds(root, "fuzz_module",
               {buildErf({{"itempalcus", 2030, palette, 0}, {"creaturepalcus", 2030, nestedPalette(), 0}}),
                buildErf({{"placeablepalcus", 2030, "x", 1}, {"module", 2014, "ifo", 0}}),
                buildErf({})});
    // The last seed is a GFF with nothing added to its top struct, so it has no MAIN list, and its
    // talk table part is empty. The target ignores the result of loading the talk table, so the
    // palette code still runs.
    writeSeeds(root, "fuzz_palette",
               {joinInput(palette, talkTable()), joinInput(nestedPalette(), talkTable()),
                joinInput(GffWriter().build(), "")});
    // The target reads references 0 to 63 and four large ones, so five, zero and one texts all
    // include reads past the end of the table.
    writeSeeds(root, "fuzz_talk_table", {talkTable(), buildTlk({}), buildTlk({"one"})});

    const std::string crlf = "\r\n";
    // The three tables are linked: Treasure has a TableRef to Sub, and the entry in Profiles names
    // Treasure as its TreasureTable. Renaming one of them here means changing the names that refer
    // to it.
    std::string doc = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>" + crlf + "<lootforge-data>" + crlf +
                      " <Table>" + crlf + "  <Name>Treasure</Name>" + crlf + "  <Command>1</Command>" +
                      crlf + "  <Global>1</Global>" + crlf + "  <TableType>0</TableType>" + crlf +
                      "  <Number>100</Number>" + crlf + "  <Gold>" + crlf + "   <Chance>10</Chance>" +
                      crlf + "   <Count>2</Count>" + crlf + "   <Die>4</Die>" + crlf +
                      "   <Multiplier>1.500000</Multiplier>" + crlf + "  </Gold>" + crlf + "  <Item>" +
                      crlf + "   <Chance>5</Chance>" + crlf + "   <Name>nw_wswls001</Name>" + crlf +
                      "   <Count>1</Count>" + crlf + "   <Range>0</Range>" + crlf + "  </Item>" + crlf +
                      "  <TableRef>" + crlf + "   <Chance>1</Chance>" + crlf + "   <Name>Sub</Name>" +
                      crlf + "   <Count>1</Count>" + crlf + "   <Range>0</Range>" + crlf +
                      "   <Modifier>-1</Modifier>" + crlf + "   <Specific>-1</Specific>" + crlf +
                      "  </TableRef>" + crlf + " </Table>" + crlf + " <Table>" + crlf +
                      "  <Name>Sub</Name>" + crlf + "  <Command>2</Command>" + crlf +
                      "  <Global>0</Global>" + crlf + "  <TableType>0</TableType>" + crlf + "  <None>" +
                      crlf + "   <Chance>50</Chance>" + crlf + "  </None>" + crlf + " </Table>" + crlf +
                      " <Table>" + crlf + "  <Name>Profiles</Name>" + crlf + "  <Command>1</Command>" +
                      crlf + "  <Global>1</Global>" + crlf + "  <TableType>3</TableType>" + crlf +
                      "  <Profile>" + crlf + "   <Name>orc*</Name>" + crlf +
                      "   <RespawnType>1</RespawnType>" + crlf + "   <RespawnTime>300</RespawnTime>" + crlf +
                      "   <RespawnName>nw_orc</RespawnName>" + crlf +
                      "   <DeathOpenSpawn></DeathOpenSpawn>" + crlf +
                      "   <DeathOpenSound></DeathOpenSound>" + crlf +
                      "   <DeathOpenDamage>0</DeathOpenDamage>" + crlf +
                      "   <TreasureTable>Treasure</TreasureTable>" + crlf + "  </Profile>" + crlf +
                      " </Table>" + crlf + "</lootforge-data>" + crlf;
    // A complete document with a declaration and a root element but no table.
    std::string empty = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>" + crlf + "<lootforge-data>" + crlf +
                        "</lootforge-data>" + crlf;
    // Texts with line ends, tabs and markup; numbers at their edges; every
    // decision mode's export; other encodings and a document type.
    const std::string edges =
        "<lootforge-data><Table><Name>a&#13;b&#10;c\td &amp; &lt;e&gt;</Name><Global>1</Global>"
        "<Number>2147483647</Number><Gold><Chance>-2147483648</Chance><Multiplier>inf</Multiplier></Gold>"
        "<Gold><Multiplier>-nan</Multiplier></Gold><Gold><Multiplier>1e-7</Multiplier></Gold>"
        "<Gold><Multiplier>-0</Multiplier></Gold><Gold><Multiplier>3.4028235e38</Multiplier></Gold>"
        "<Item><Name><![CDATA[x<y]]></Name><Count>99999999999</Count></Item></Table>"
        "<Table><Name>modes</Name><Command>3</Command><Global>1</Global><Number>101</Number>"
        "<None><Chance>2</Chance></None><TableRef><Chance>1</Chance><Name>sub</Name></TableRef></Table>"
        "<Table><Name>sub</Name><Command>1</Command><Item><Chance>9999</Chance><Name>nw_it_gem001</Name>"
        "</Item><Gold><Chance>2147483647</Chance></Gold></Table></lootforge-data>";
    // Built by hand as UTF-16 with the low byte first and no byte order mark. This works because
    // each character is a single byte: '<' becomes 3C 00, and the byte E9 becomes E9 00, which is
    // U+00E9.
    std::string utf16;
    for (char c : std::string("<?xml version=\"1.0\" encoding=\"UTF-16\"?><lootforge-data><Table><Name>\xE9"
                              "</Name></Table></lootforge-data>")) {
        utf16.push_back(c);
        utf16.push_back('\0');
    }
    // The entity's replacement text is a whole table, so the table e exists only for a reader that
    // expands &t;. A comment and a processing instruction follow it inside the root element.
    const std::string doctype =
        "<!DOCTYPE lootforge-data [<!ENTITY t \"<Table><Name>e</Name></Table>\">]>"
        "<lootforge-data>&t;<!-- c --><?pi x?></lootforge-data>";
    // These are plain texts without joinInput, stored as seed-0 to seed-5. The third has its tag
    // names in other letter cases and an empty gold element.
    writeSeeds(root, "fuzz_document",
               {doc, empty, "<LOOTFORGE-DATA><table><name>a</name><gold/></table></LOOTFORGE-DATA>", edges, utf16,
                doctype});
    return 0;
}
