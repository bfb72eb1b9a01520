// The writer's exact bytes.

#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>

#include "DocumentSamples.h"
#include "model/TableDocument.h"

namespace lootforge::test {
namespace {

// newDocument(false) adds no table, not even Profiles. An empty root is still written as a start
// and an end tag on separate lines.
TEST(DocumentWriter, EmptyDocumentIsDeclarationAndRoot) {
    TableDocument doc;
    doc.newDocument(false);
    EXPECT_EQ(doc.toXml(), crlfLines({"<?xml version=\"1.0\" encoding=\"UTF-8\"?>", "<lootforge-data>",
                                      "</lootforge-data>"}));
}

// The strings are compared whole, so indentation, line ends, field order and left-out fields are
// all fixed by this one check.
TEST(DocumentWriter, WritesEveryKindAndFieldInItsOrder) {
    TableDocument doc;
    buildSampleDocument(doc);
    EXPECT_EQ(doc.toXml(), sampleDocumentXml());
}

// A one-table document as written, for checking single lines.
std::string tableXml(std::unique_ptr<Table> table) {
    // The document starts without tables, so the result holds just the given one. Ownership moves
    // in and the table dies with the local document: callers must not use it afterwards.
    TableDocument doc;
    doc.newDocument(false);
    doc.addTable(std::move(table));
    return doc.toXml();
}

// Zero and negative numbers, down to INT_MIN, leave the line out altogether instead of writing the
// value.
TEST(DocumentWriter, NumberLineOnlyForPositiveNumbers) {
    struct Case {
        int number;
        bool written;
    };
    for (const Case& c : {Case{-1, false}, Case{0, false}, Case{1, true}, Case{100, true}, Case{INT_MIN, false}}) {
        auto table = std::make_unique<Table>(TableType::Treasure, "t");
        table->Global = true;
        table->Number = c.number;
        // The expected text is built in two parts because the optional line belongs between
        // TableType and the end of the table. Command is not set here and is written with its
        // default of 1.
        std::string header = crlfLines({"<?xml version=\"1.0\" encoding=\"UTF-8\"?>", "<lootforge-data>", " <Table>",
                                        "  <Name>t</Name>", "  <Command>1</Command>", "  <Global>1</Global>",
                                        "  <TableType>0</TableType>"});
        if (c.written) header += "  <Number>" + std::to_string(c.number) + "</Number>\r\n";
        EXPECT_EQ(tableXml(std::move(table)), header + crlfLines({" </Table>", "</lootforge-data>"}))
            << "Number " << c.number;
    }
}

// The notation is fixed, never an exponent: 1e10 is written out with all its digits, and 1e-7 is
// too small for six decimals and becomes 0.000000.
TEST(DocumentWriter, MultiplierHasSixDecimals) {
    struct Case {
        float value;
        const char* text;
    };
    for (const Case& c : {Case{1.0f, "1.000000"}, Case{2.5f, "2.500000"}, Case{0.1f, "0.100000"},
                          Case{-0.25f, "-0.250000"}, Case{1e10f, "10000000000.000000"},
                          Case{1e-7f, "0.000000"}}) {
        auto table = std::make_unique<Table>(TableType::Treasure, "t");
        // The entry keeps a plain pointer to its table. It stays good when the unique_ptr is moved
        // later, because the table's address does not change.
        auto gold = std::make_unique<GoldEntry>(table.get());
        gold->Multiplier = c.value;
        table->entries.push_back(std::move(gold));
        const std::string xml = tableXml(std::move(table));
        // The line breaks and three spaces around the element make the search match a complete
        // line at entry depth, so a number with extra digits would not pass.
        EXPECT_NE(xml.find(std::string("\r\n   <Multiplier>") + c.text + "</Multiplier>\r\n"), std::string::npos)
            << c.text << "\n" << xml;
    }
}

// Only &, <, > and CR are replaced. Quotes stay, since texts stand between tags and not in
// attributes. The text "&amp;" is escaped once more, so that it returns as those five characters
// and not as a lone &.
TEST(DocumentWriter, TextsEscapeMarkupAndKeepOtherBytes) {
    struct Case {
        std::string text;
        std::string written;
    };
    const Case cases[] = {
        {"a&b", "a&amp;b"},
        {"<x>", "&lt;x&gt;"},
        {"]]>", "]]&gt;"},
        {"&amp;", "&amp;amp;"},
        {" \"q\" 'a' ", " \"q\" 'a' "},
        {"caf\xC3\xA9", "caf\xC3\xA9"},
        // A raw CR would come back as LF; LF and tab come back as they are.
        {"a\rb\r\nc\nd", "a&#13;b&#13;\nc\nd"},
        {"\n", "\n"},
        {"\tx\t", "\tx\t"},
        {"", ""},
    };
    for (const Case& c : cases) {
        auto table = std::make_unique<Table>(TableType::Treasure, c.text);
        auto item = std::make_unique<ItemEntry>(table.get());
        item->Name = c.text;
        table->entries.push_back(std::move(item));
        const std::string xml = tableXml(std::move(table));
        // Two spaces find the table's name and three the entry's, so neither can stand in for the
        // other.
        EXPECT_NE(xml.find("\r\n  <Name>" + c.written + "</Name>\r\n"), std::string::npos) << xml;
        EXPECT_NE(xml.find("\r\n   <Name>" + c.written + "</Name>\r\n"), std::string::npos) << xml;
    }
}

TEST(DocumentWriter, EveryTextComesBackAsItWasSaved) {
    // Load, save, load, save: the two saves are the same bytes, and the texts
    // are the file's own.
    const std::string file =
        "<lootforge-data><Table><Name>a&#13;b&#xD;&#10;c&#9;\r\nd\re\n</Name>"
        "<Profile><DeathOpenSound>&#13;</DeathOpenSound></Profile></Table></lootforge-data>";
    // Separate documents are used for the two loads, so the second can get its texts only from the
    // saved bytes.
    TableDocument first;
    ASSERT_TRUE(first.loadDocumentFrom(file, "in.xml"));
    // XML turns a raw CR LF or a lone CR into one LF, but leaves characters given by reference
    // alone. So the CRs after a and b survive, while the line ends before d and e are plain LFs.
    EXPECT_EQ(first.tables().at(0)->Name, "a\rb\r\nc\t\nd\ne\n");
    const std::string saved = first.toXml();
    // Each CR is written as &#13;, also where an LF follows. A raw CR would be lost in the next
    // load by the same rule.
    EXPECT_NE(saved.find("<Name>a&#13;b&#13;\nc\t\nd\ne\n</Name>"), std::string::npos) << saved;
    TableDocument second;
    ASSERT_TRUE(second.loadDocumentFrom(saved, "saved.xml"));
    EXPECT_EQ(second.tables().at(0)->Name, first.tables().at(0)->Name);
    // The unchecked cast is valid because the table's single entry came from a Profile element.
    EXPECT_EQ(static_cast<const ProfileEntry&>(*second.tables().at(0)->entries.at(0)).DeathOpenSound, "\r");
    EXPECT_EQ(second.toXml(), saved);
}

// The file already contains a Profiles table with its default values. Without it the load would
// add one, and the output could not equal the input.
TEST(DocumentWriter, RawLineFeedsAndTabsSaveToTheirOwnBytes) {
    // A file as the editor writes it, with texts holding LF, tab and CR.
    const std::string file = crlfLines({"<?xml version=\"1.0\" encoding=\"UTF-8\"?>", "<lootforge-data>", " <Table>",
                                        "  <Name>two\nlines\tand&#13;more</Name>", "  <Command>0</Command>",
                                        "  <Global>0</Global>", "  <TableType>0</TableType>", " </Table>",
                                        " <Table>", "  <Name>Profiles</Name>", "  <Command>1</Command>",
                                        "  <Global>1</Global>", "  <TableType>3</TableType>", " </Table>",
                                        "</lootforge-data>"});
    TableDocument doc;
    ASSERT_TRUE(doc.loadDocumentFrom(file, "in.xml"));
    EXPECT_EQ(doc.tables().at(0)->Name, "two\nlines\tand\rmore");
    // The lines of the file end in CR LF, but the line feed inside the name stays a single LF:
    // line ends are not converted within texts.
    EXPECT_EQ(doc.toXml(), file);
}

TEST(DocumentWriter, ExtremeIntegersAndUnknownEnumValues) {
    // The casts produce values without a named enumerator. They are written as plain integers, so
    // an odd value is neither dropped nor replaced by a default.
    auto table = std::make_unique<Table>(static_cast<TableType>(7), "t");
    table->Command = static_cast<DecisionMode>(-42);
    auto ref = std::make_unique<TableRefEntry>(table.get());
    // DecisionKey is written as Chance and gets the full int range. The unset name shows that an
    // empty text is written as a start and an end tag, not as a self-closing element.
    ref->DecisionKey = INT_MIN;
    ref->Count = INT_MAX;
    table->entries.push_back(std::move(ref));
    EXPECT_EQ(tableXml(std::move(table)),
              crlfLines({"<?xml version=\"1.0\" encoding=\"UTF-8\"?>", "<lootforge-data>", " <Table>",
                         "  <Name>t</Name>", "  <Command>-42</Command>", "  <Global>0</Global>",
                         "  <TableType>7</TableType>", "  <TableRef>", "   <Chance>-2147483648</Chance>",
                         "   <Name></Name>", "   <Count>2147483647</Count>", "   <Range>0</Range>",
                         "   <Modifier>-1</Modifier>", "   <Specific>-1</Specific>", "  </TableRef>", " </Table>",
                         "</lootforge-data>"}));
}

}  // namespace
}  // namespace lootforge::test
