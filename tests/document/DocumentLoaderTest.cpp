// Reading document files: what a successful load builds.

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <string_view>
#include <vector>

#include "DocumentSamples.h"
#include "ScriptedPrompter.h"
#include "TempDir.h"
#include "model/TableDocument.h"
#include "resources/StringTable.h"

namespace lootforge::test {
namespace {

constexpr std::string_view kDeclaration = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n";

// The fixture gives each test a fresh document and prompter. A test that ends by checking that
// asked() is empty proves that the load raised no prompt. The document keeps a pointer to the
// prompter, so prompter is declared before doc and outlives it: members are destroyed in reverse
// order.
class DocumentLoad : public ::testing::Test {
protected:
    DocumentLoad() { doc.setPrompter(&prompter); }

    // Loads a file whose root holds `body`.
    bool loadBody(std::string_view body) {
        // The body goes in unescaped, so a caller passes markup and must write & and < in texts as
        // entities. The name "test.xml" only labels the input; the data comes from the string. A
        // second call in one test replaces what the first one loaded.
        std::string xml(kDeclaration);
        xml += "<lootforge-data>";
        xml += body;
        xml += "</lootforge-data>\r\n";
        return doc.loadDocumentFrom(xml, "test.xml");
    }

    // at() throws for an index past the end, so a missing table fails the test instead of reading
    // stray memory. Take the reference again after another load, because loading replaces the
    // tables.
    Table& table(std::size_t i) { return *doc.tables().at(i); }

    ScriptedPrompter prompter;
    TableDocument doc;
};

// The document is loaded from its own output while it still holds the sample. Tables left over
// from before the load would show up as a longer list or as different XML.
TEST_F(DocumentLoad, SampleLoadsIntoTheSameDocument) {
    buildSampleDocument(doc);
    const std::string xml = doc.toXml();
    // Both fields get values that a load must reset. With their defaults, the checks below would
    // pass even if the load left them alone.
    doc.path = "old.xml";
    doc.modified = true;

    ASSERT_TRUE(doc.loadDocumentFrom(xml, "sample.xml"));
    EXPECT_EQ(doc.toXml(), xml);
    EXPECT_EQ(doc.path, "");
    EXPECT_FALSE(doc.modified);
    ASSERT_EQ(doc.tables().size(), 4u);
    EXPECT_EQ(table(0).referenceCount, 1);  // loot, from gems
    EXPECT_EQ(table(1).referenceCount, 1);  // gems, from loot
    // Entries are held through their base type, so the cast also proves that the Profile element
    // built a ProfileEntry. The null check has to stop the test before the pointer is used.
    auto* profile = dynamic_cast<ProfileEntry*>(table(3).entries.at(0).get());
    ASSERT_NE(profile, nullptr);
    // The sample sets 99 here, but a Profile element has no Chance line, so the value is lost on
    // saving and the loaded entry has 0.
    EXPECT_EQ(profile->DecisionKey, 0);  // never written
    EXPECT_TRUE(prompter.asked().empty());
}

// The tags of a file with their names changed by `change`; texts stay.
template <class Change>
std::string changeTagNames(std::string xml, Change change) {
    // Tells element names from texts while walking the bytes once. It relies on tags without
    // attributes and on texts whose < and > are escaped, as in the sample.
    bool inTag = false;
    for (std::size_t i = 0; i < xml.size(); ++i) {
        // The declaration opens with <? and is left as it is, since XML wants its keywords in
        // lower case. A < at the very end is no problem: std::string yields a null character at
        // index size().
        if (xml[i] == '<') inTag = xml[i + 1] != '?';
        else if (xml[i] == '>') inTag = false;
        else if (inTag) xml[i] = change(xml[i]);
    }
    return xml;
}

TEST_F(DocumentLoad, EveryElementNameIsReadInAnyCase) {
    const std::string canonical = sampleDocumentXml();
    // ASCII letters of the two cases lie 32 apart, and the range test lets the slash and hyphen
    // through: lootforge-data becomes LOOTFORGE-DATA.
    const std::string upper = changeTagNames(canonical, [](char c) { return c >= 'a' && c <= 'z' ? char(c - 32) : c; });
    const std::string lower = changeTagNames(canonical, [](char c) { return c >= 'A' && c <= 'Z' ? char(c + 32) : c; });
    // Without these two checks, a helper that changed nothing would let the test pass on the
    // canonical text.
    ASSERT_NE(upper, canonical);
    ASSERT_NE(lower, canonical);
    for (const std::string& xml : {upper, lower}) {
        ASSERT_TRUE(doc.loadDocumentFrom(xml, "case.xml"));
        // Names are written in their canonical spelling, whatever spelling was read.
        EXPECT_EQ(doc.toXml(), canonical);
    }
}

// A hand-edited file: names in any case, attributes on table and entry
// elements, fields missing, repeated and out of order, lenient numbers,
// entities, an entry kind that the table type does not offer.
constexpr std::string_view kHandWritten =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<LOOTFORGE-DATA>\n"
    "<table kind=\"x\"><tabletype>1</tabletype><NAME>enc</NAME>\n"
    "  <gold><Die>8</Die><chance>  -12abc</chance></gold>\n"
    "  <GOLD><multiplier> 2.5x</multiplier><COUNT>3</COUNT></GOLD>\n"
    "  <encounter a=\"b\"><name> spaced &amp; &lt;odd&gt; </name><RANGE>3</RANGE><Count>+2</Count></encounter>\n"
    "  <Global>2</Global><Command>42</Command>\n"
    "</table>\n"
    "<Table><Name>a</Name><Name>b</Name>\n"
    "  <TableRef><Name>enc</Name></TableRef>\n"
    "  <TABLEREF><Specific>1</Specific><Name>b</Name><Modifier>x</Modifier></TABLEREF>\n"
    "  <Number>  7 </Number><Global>abc</Global>\n"
    "</Table>\n"
    "</LOOTFORGE-DATA>\n";

// What each oddity of kHandWritten turns into. "  -12abc" gives Chance -12, and Global 2 becomes 1
// while "abc" becomes 0. Of the names a and b the later one wins. Missing fields take defaults:
// Count 1, Die 6, Multiplier 1, Chance 0, Command 1. A missing Modifier is -1, but the unreadable
// "x" is 0. Gold stays in the encounter table, fields return to the writer's order, and a Profiles
// table is added at the end.
const std::string kHandWrittenSaved = crlfLines({
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>",
    "<lootforge-data>",
    " <Table>",
    "  <Name>enc</Name>",
    "  <Command>42</Command>",
    "  <Global>1</Global>",
    "  <TableType>1</TableType>",
    "  <Gold>",
    "   <Chance>-12</Chance>",
    "   <Count>1</Count>",
    "   <Die>8</Die>",
    "   <Multiplier>1.000000</Multiplier>",
    "  </Gold>",
    "  <Gold>",
    "   <Chance>0</Chance>",
    "   <Count>3</Count>",
    "   <Die>6</Die>",
    "   <Multiplier>2.500000</Multiplier>",
    "  </Gold>",
    "  <Encounter>",
    "   <Chance>0</Chance>",
    "   <Name> spaced &amp; &lt;odd&gt; </Name>",
    "   <Count>2</Count>",
    "   <Range>3</Range>",
    "  </Encounter>",
    " </Table>",
    " <Table>",
    "  <Name>b</Name>",
    "  <Command>1</Command>",
    "  <Global>0</Global>",
    "  <TableType>0</TableType>",
    "  <Number>7</Number>",
    "  <TableRef>",
    "   <Chance>0</Chance>",
    "   <Name>enc</Name>",
    "   <Count>1</Count>",
    "   <Range>0</Range>",
    "   <Modifier>-1</Modifier>",
    "   <Specific>-1</Specific>",
    "  </TableRef>",
    "  <TableRef>",
    "   <Chance>0</Chance>",
    "   <Name>b</Name>",
    "   <Count>1</Count>",
    "   <Range>0</Range>",
    "   <Modifier>0</Modifier>",
    "   <Specific>1</Specific>",
    "  </TableRef>",
    " </Table>",
    " <Table>",
    "  <Name>Profiles</Name>",
    "  <Command>1</Command>",
    "  <Global>1</Global>",
    "  <TableType>3</TableType>",
    " </Table>",
    "</lootforge-data>",
});

// The first save turns the free-form file into the canonical form, and the second shows that this
// form is stable: loading and saving it again changes no byte.
TEST_F(DocumentLoad, HandWrittenFileSavesCanonicallyAndRoundTrips) {
    TempDir dir;
    const std::string in = dir.write("in.xml", kHandWritten);
    const std::string first = dir.file("first.xml");
    const std::string second = dir.file("second.xml");

    ASSERT_TRUE(doc.loadDocument(in));
    // Index 2 is the encounter, after the two gold entries. In memory the entities are decoded and
    // the outer spaces kept; only the saved text is escaped again.
    EXPECT_EQ(doc.tables().at(0)->entries.at(2)->Name, " spaced & <odd> ");
    ASSERT_TRUE(doc.saveDocument(first));
    EXPECT_EQ(readFile(first), kHandWrittenSaved);

    ASSERT_TRUE(doc.loadDocument(first));
    ASSERT_TRUE(doc.saveDocument(second));
    EXPECT_EQ(readFile(second), kHandWrittenSaved);
    EXPECT_TRUE(prompter.asked().empty());
}

TEST_F(DocumentLoad, HandWrittenFileCountsOnlyResolvingReferences) {
    ASSERT_TRUE(doc.loadDocumentFrom(kHandWritten, "in.xml"));
    // The file has two tables; the third is the added Profiles table.
    ASSERT_EQ(doc.tables().size(), 3u);
    EXPECT_EQ(table(0).referenceCount, 0);  // "enc" is named from a treasure table
    EXPECT_EQ(table(1).referenceCount, 1);  // "b" refers to itself
}

// The references stand before the tables they name, so the counts can only be right if names are
// resolved after those tables exist. A name without a table, here "missing", does not make the
// load fail.
TEST_F(DocumentLoad, ReferenceCountsAreRebuilt) {
    ASSERT_TRUE(loadBody(
        "<Table><Name>a</Name>"
        "<TableRef><Name>t</Name></TableRef><TableRef><Name>t</Name></TableRef>"
        "<TableRef><Name>e</Name></TableRef><TableRef><Name>missing</Name></TableRef></Table>"
        "<Table><Name>t</Name></Table>"
        "<Table><Name>t</Name></Table>"
        "<Table><Name>e</Name><TableType>1</TableType></Table>"));
    // Four tables come from the body and the fifth is the added Profiles table.
    ASSERT_EQ(doc.tables().size(), 5u);
    EXPECT_EQ(table(0).referenceCount, 0);
    // Both references to t count, and both go to the earlier of the two tables with that name.
    EXPECT_EQ(table(1).referenceCount, 2);  // the first table named t
    EXPECT_EQ(table(2).referenceCount, 0);
    EXPECT_EQ(table(3).referenceCount, 0);  // another type
}

// The type decides, not the name: Spawns has type 3 and suffices, while a treasure table called
// Profiles does not.
TEST_F(DocumentLoad, ProfilesTableIsAddedOnlyWhenNoProfileTableExists) {
    ASSERT_TRUE(loadBody("<Table><Name>Spawns</Name><TableType>3</TableType></Table>"));
    ASSERT_EQ(doc.tables().size(), 1u);
    EXPECT_EQ(table(0).Name, "Spawns");

    ASSERT_TRUE(loadBody("<Table><Name>Profiles</Name></Table>"));  // a treasure table
    // The added table goes last and may share its name with a table from the file.
    ASSERT_EQ(doc.tables().size(), 2u);
    EXPECT_EQ(table(1).Name, "Profiles");
    EXPECT_EQ(table(1).Type, TableType::Profile);
    EXPECT_TRUE(table(1).Global);
    // With -1 no Number line is written, so the added table saves with its four header lines
    // alone.
    EXPECT_EQ(table(1).Number, -1);
}

// A root without tables is a valid document, not an error, and gets the same added table.
TEST_F(DocumentLoad, EmptyRootLoadsAsDocumentWithProfilesOnly) {
    ASSERT_TRUE(loadBody(""));
    ASSERT_EQ(doc.tables().size(), 1u);
    EXPECT_EQ(table(0).Name, "Profiles");
}

// Texts keep at most 1023 bytes and never end in part of a UTF-8 character.
TEST_F(DocumentLoad, LongTextsAreCutAtACharacter) {
    // These take two, three and four bytes in UTF-8, so a cut at a fixed byte count can fall
    // inside each of them.
    const std::string e2 = "\xC3\xA9";              // é
    const std::string e3 = "\xE2\x82\xAC";          // €
    const std::string e4 = "\xF0\x9F\x98\x80";      // an emoji
    const std::string a = "a";
    auto as = [](std::size_t n) { return std::string(n, 'a'); };
    // text goes into the XML as it stands, entities included; loaded is the decoded and cut
    // result.
    struct Case {
        std::string text;
        std::string loaded;
    };
    // The limit counts bytes. 1021 letters and a two-byte character make 1023 and fit. With 1022
    // letters the sum is 1024, so the whole character goes and 1022 bytes remain. The "a" after it
    // would fit into the free byte but must not move up, or the text would lose a character from
    // its middle.
    const Case cases[] = {
        {as(2000), as(1023)},
        {as(1023), as(1023)},
        {as(1021) + e2, as(1021) + e2},
        {as(1022) + e2 + a, as(1022)},
        {as(1022) + e2 + "&amp;b", as(1022)},  // nothing joins a text once cut
        {as(1021) + e3, as(1021)},
        {as(1020) + e3, as(1020) + e3},
        {as(1020) + e4, as(1020)},
        {as(1019) + e4 + a, as(1019) + e4},
        {as(1000) + e2 + e2 + e2 + e2 + as(20), as(1000) + e2 + e2 + e2 + e2 + as(15)},
        {" " + as(1021) + e2, " " + as(1021)},
        {"\t x \t", "\t x \t"},
    };
    // The padding moves the text across the parser's 1024-byte blocks.
    for (std::size_t pad = 0; pad < 4; ++pad) {
        // Four shifts, one for each byte of the longest UTF-8 character, let a block end at
        // different places inside it.
        for (const Case& c : cases) {
            SCOPED_TRACE("length " + std::to_string(c.text.size()) + ", pad " + std::to_string(pad));
            // The same text serves as table name and entry name, so both reading paths are held to
            // the same limit.
            ASSERT_TRUE(loadBody(std::string(pad, ' ') + "<Table><Name>" + c.text + "</Name><Item><Name>" + c.text +
                                 "</Name></Item></Table>"));
            EXPECT_EQ(table(0).Name, c.loaded);
            EXPECT_EQ(table(0).entries.at(0)->Name, c.loaded);
            // What was loaded saves into a file that loads again.
            const std::string saved = doc.toXml();
            // The parser rejects malformed UTF-8, so a text cut inside a character would fail
            // here.
            ASSERT_TRUE(doc.loadDocumentFrom(saved, "saved.xml"));
            EXPECT_EQ(doc.toXml(), saved);
        }
    }
}

#if !defined(_WIN32)  // named pipes and POSIX file modes
TEST_F(DocumentLoad, MissingOrUnreadableFileIsReportedAloneWithItsReason) {
    TempDir dir;
    const std::string fifo = dir.file("pipe.xml");
    // The pipe exists but has no writer, and a plain blocking open for reading would hang the
    // test.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string locked = dir.write("locked.xml", "<lootforge-data/>");
    ::chmod(locked.c_str(), 0);
    // Apart from "not a regular file", the reasons are the system's own error texts. The 304-byte
    // name exceeds the 255 bytes that common file systems allow.
    struct Case {
        std::string path;
        std::string reason;
    };
    std::vector<Case> cases = {
        {dir.file("missing.xml"), "No such file or directory"},
        {dir.path(), "Is a directory"},
        // Opening a pipe that nobody writes to must not wait for a writer.
        {fifo, "not a regular file"},
        {"/dev/null", "not a regular file"},
        {dir.file(std::string(300, 'n') + ".xml"), "File name too long"},
    };
    // The superuser reads a file whatever its mode.
    if (::geteuid() != 0) cases.push_back({locked, "Permission denied"});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        // The document is filled again for each case, so the empty table list below proves that
        // the failed open cleared it.
        buildSampleDocument(doc);
        prompter.expect(strings::OpenFileFailed, Answer::Ok);
        EXPECT_FALSE(doc.loadDocument(c.path));
        EXPECT_TRUE(prompter.done());
        // One prompter serves all the cases, so the prompt of the current case is the last one in
        // the list.
        EXPECT_EQ(prompter.asked().back().owner, PromptOwner::NoOwner);
        EXPECT_EQ(prompter.asked().back().text, "Unable to open the specified file.");
        EXPECT_EQ(prompter.asked().back().detail, c.path + ": " + c.reason);
        // No table is left, not even Profiles. A file that opens but fails to parse leaves a
        // Profiles table instead.
        EXPECT_TRUE(doc.tables().empty());
        EXPECT_EQ(doc.path, "");
    }
}
#endif

}  // namespace
}  // namespace lootforge::test
