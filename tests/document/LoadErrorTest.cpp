// Files that fail to load: the one report the user sees, and what is left.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>

#include "DocumentSamples.h"
#include "ScriptedPrompter.h"
#include "TempDir.h"
#include "document/ParserFeed.h"
#include "model/TableDocument.h"
#include "resources/StringTable.h"

namespace lootforge::test {
namespace {

// The doubled quotes around the path are part of the message. The format is repeated here by hand,
// so a changed string resource makes the tests fail.
std::string report(const std::string& path, const std::string& error, int line, int column) {
    return "Error parsing data in \"\"" + path + "\"\".\r\n\r\nError: " + error + "\r\nLine: " +
           std::to_string(line) + "\r\nColumn: " + std::to_string(column);
}

TEST(LoadError, ReportTextNamesFileErrorLineAndColumn) {
    TempDir dir;
    const std::string path = dir.write("bad.xml",
                                       "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
                                       "<lootforge-data>\r\n"
                                       " <Table>\r\n"
                                       "  <Name id=\"1\">x</Name>\r\n"
                                       " </Table>\r\n"
                                       "</lootforge-data>\r\n");
    ScriptedPrompter prompter;
    prompter.expect(strings::ParseErrorReport, Answer::Ok);
    TableDocument doc;
    doc.setPrompter(&prompter);
    EXPECT_FALSE(doc.loadDocument(path));
    ASSERT_TRUE(prompter.done());
    const Prompt& shown = prompter.asked().front();
    EXPECT_EQ(shown.text, "Error parsing data in \"\"" + path +
                              "\"\".\r\n\r\nError: Attributes not allowed on the element\r\nLine: 4\r\nColumn: 2");
    EXPECT_EQ(shown.buttons, Buttons::Ok);
    EXPECT_EQ(shown.owner, PromptOwner::NoOwner);
}

// One broken input with the single error expected for it. The label names the case in test output,
// and xml is a std::string because many inputs are put together at start-up.
struct ErrorCase {
    const char* label;
    std::string xml;
    std::string error;
    int line;
    int column;  // expat counts from 0
};

const std::string kDecl = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
const std::string kAttributes = "Attributes not allowed on the element";
const std::string kUnexpected = "Unknown or unexpected element";
const std::string kTooLong = "A tag or other markup is longer than 65536 bytes";
// At 70000 bytes this exceeds the limit of 65536 on its own, whatever markup surrounds it.
const std::string kHuge(70000, 'a');

// The same ASCII text as UTF-16, little-endian.
std::string utf16(const std::string& ascii) {
    // Each character takes two bytes, and no byte order mark is put in front. The UTF-16 case has
    // only 40000 letters in its attribute, but those are 80000 bytes: the limit counts bytes, not
    // characters.
    std::string out;
    for (char c : ascii) {
        out.push_back(c);
        out.push_back('\0');
    }
    return out;
}

// Every element starts a line, so that positions are easy to read.
const ErrorCase kCases[] = {
    {"empty file", "", "no element found", 1, 0},
    {"declaration only", kDecl, "no element found", 2, 0},
    {"truncated", kDecl + "<lootforge-data>\n <Table>\n  <Name>x</Name>\n", "no element found", 5, 0},
    {"mismatched tag", kDecl + "<lootforge-data>\n <Table>\n </Tab>\n</lootforge-data>\n", "mismatched tag", 4, 3},
    {"not UTF-8", kDecl + "<lootforge-data>\n <Table>\n  <Name>caf\xE9</Name>\n", "not well-formed (invalid token)",
     4, 11},
    {"wrong root", kDecl + "<lootforge>\n</lootforge>\n", kUnexpected, 2, 0},
    {"root attribute", kDecl + "<lootforge-data v=\"2\">\n</lootforge-data>\n", kAttributes, 2, 0},
    {"entry in root", kDecl + "<lootforge-data>\n <Item>\n </Item>\n</lootforge-data>\n", kUnexpected, 3, 1},
    {"unknown table field", kDecl + "<lootforge-data>\n <Table>\n  <Chance>1</Chance>\n </Table>\n</lootforge-data>\n",
     kUnexpected, 4, 2},
    {"name too long", kDecl + "<lootforge-data>\n <Table>\n  <Names>x</Names>\n </Table>\n</lootforge-data>\n",
     kUnexpected, 4, 2},
    {"name too short", kDecl + "<lootforge-data>\n <Table>\n  <Nam>x</Nam>\n </Table>\n</lootforge-data>\n",
     kUnexpected, 4, 2},
    {"table field attribute",
     kDecl + "<lootforge-data>\n <Table>\n  <TableType v=\"1\">1</TableType>\n </Table>\n</lootforge-data>\n",
     kAttributes, 4, 2},
    {"chance in profile",
     kDecl + "<lootforge-data>\n <Table>\n  <Profile>\n   <Chance>1</Chance>\n  </Profile>\n </Table>\n</lootforge-data>\n",
     kUnexpected, 5, 3},
    {"die in item",
     kDecl + "<lootforge-data>\n <Table>\n  <Item>\n   <Die>1</Die>\n  </Item>\n </Table>\n</lootforge-data>\n",
     kUnexpected, 5, 3},
    {"entry field attribute",
     kDecl + "<lootforge-data>\n <Table>\n  <Gold>\n   <Die x=\"\">1</Die>\n  </Gold>\n </Table>\n</lootforge-data>\n",
     kAttributes, 5, 3},
    {"entry inside entry",
     kDecl + "<lootforge-data>\n <Table>\n  <Gold>\n   <None>\n   </None>\n  </Gold>\n </Table>\n</lootforge-data>\n",
     kUnexpected, 5, 3},
    {"first error wins",
     kDecl + "<lootforge-data>\n <Table>\n  <Foo>\n  </Foo>\n  <Name a=\"b\">x</Name>\n </Table>\n</lootforge-data>\n",
     kUnexpected, 4, 2},
    {"parser error outranks an earlier one", kDecl + "<lootforge-data>\n <Table>\n  <Foo>\n  </Foo>\n",
     "no element found", 6, 0},
    {"position beyond the first block",
     kDecl + "<lootforge-data>\n" + std::string(1500, '\n') + " <Table>\n  <Foo/>\n </Table>\n</lootforge-data>\n",
     kUnexpected, 1504, 2},
    // Markup beyond 64 KiB stops the load where it starts, before the parser
    // spends its time on it.
    {"huge attribute", kDecl + "<lootforge-data>\n <Table a=\"" + kHuge + "\">\n", kTooLong, 3, 1},
    {"quoted '>' does not end a tag",
     kDecl + "<lootforge-data>\n  <Table a='" + [] {
         // 700 pieces of 100 bytes make 70000 bytes with a > in each piece. If a quoted > counted
         // as the end of the tag, no stretch would come near the limit and the case would not be
         // stopped.
         std::string s;
         for (int i = 0; i < 700; ++i) s += std::string(99, 'x') + ">";
         return s;
     }() + "'>\n",
     kTooLong, 3, 2},
    {"huge end tag", kDecl + "<lootforge-data>\n</" + kHuge + ">\n", kTooLong, 3, 0},
    {"huge comment", kDecl + "<lootforge-data>\n <!--" + kHuge + "-->\n", kTooLong, 3, 1},
    {"huge processing instruction", kDecl + "<lootforge-data>\n <?pi " + kHuge + "?>\n", kTooLong, 3, 1},
    {"huge declaration", kDecl + "<!DOCTYPE lootforge-data SYSTEM \"" + kHuge + "\">\n", kTooLong, 2, 32},
    {"huge entity reference", kDecl + "<lootforge-data>\n <Table>\n  <Name>x&" + kHuge + ";</Name>\n", kTooLong, 4,
     9},
    {"huge tag in UTF-16", utf16("<?xml version=\"1.0\" encoding=\"UTF-16\"?>\n<lootforge-data>\n <Table a=\"" +
                                 std::string(40000, 'a') + "\">\n"),
     kTooLong, 3, 1},
    {"table inside table closes early",
     kDecl + "<lootforge-data>\n <Table>\n  <Table>\n  </Table>\n </Table>\n</lootforge-data>\n", kUnexpected, 6, 1},
};

// An expat that defers scanning an unfinished token until more data came
// (and forgets its byte index when it moves its buffer) is stopped as well,
// at the start of the long token.
TEST(LoadError, MarkupBoundHoldsWhileTheParserDefers) {
    for (const ErrorCase& c : kCases) {
        // Only the cases about overlong markup matter here; the others depend on the document's
        // own element rules, which a bare parser does not know.
        if (c.error != kTooLong) continue;
        SCOPED_TRACE(c.label);
        // The test drives feedParser directly, without a document, so it can choose the parser
        // settings itself.
        XML_Parser parser = XML_ParserCreate(nullptr);
        ASSERT_NE(parser, nullptr);
#if defined(LOOTFORGE_HAVE_REPARSE_DEFERRAL)
        XML_SetReparseDeferralEnabled(parser, XML_TRUE);
#endif
        std::size_t offset = 0;
        // The callback stands in for a file. It copies as much as fits, advances offset and
        // returns the number of bytes; once the text is used up it returns 0.
        const FeedResult result = feedParser(parser, [&](char* buffer, std::size_t size) -> long {
            const std::size_t got = std::min(size, c.xml.size() - offset);
            std::memcpy(buffer, c.xml.data() + offset, got);
            offset += got;
            return static_cast<long>(got);
        });
        EXPECT_EQ(result, FeedResult::MarkupTooLong);
        // The position is that of the long token, not of the place where reading stopped. Inside a
        // DOCTYPE the quoted system name is a token of its own, so that case gives column 32,
        // where the quote opens. It must be read before the parser is freed.
        EXPECT_EQ(XML_GetCurrentLineNumber(parser), static_cast<XML_Size>(c.line));
        EXPECT_EQ(XML_GetCurrentColumnNumber(parser), static_cast<XML_Size>(c.column));
        XML_ParserFree(parser);
    }
}

// The limit is for single pieces of markup, not for texts or for the file. The entity, comment,
// processing instruction and start tag stay below it one by one, though together they hold 260000
// bytes. The texts are 1048576 bytes long and still load.
TEST(LoadError, LongTextsAndMarkupBelowTheBoundLoad) {
    const std::string longText(1 << 20, 't');
    const std::string nearBound(65000, 'm');
    const std::string xml = kDecl + "<!DOCTYPE lootforge-data [\n<!ENTITY e \"" + nearBound +
                            "\">\n]>\n<lootforge-data>\n<!--" + nearBound + "-->\n<?pi " + nearBound +
                            "?>\n <Table a=\"" + nearBound + "\">\n  <Name>" + longText +
                            "</Name>\n  <Item><Name><![CDATA[" + longText + "]]>&e;</Name></Item>\n"
                            " </Table>\n</lootforge-data>\n";
    TableDocument doc;
    ASSERT_TRUE(doc.loadDocumentFrom(xml, "in.xml"));
    EXPECT_EQ(doc.tables().at(0)->Name, longText.substr(0, 1023));
    // The CDATA section alone fills the 1023 bytes, so nothing from the entity after it may be
    // appended.
    EXPECT_EQ(doc.tables().at(0)->entries.at(0)->Name, longText.substr(0, 1023));
}

TEST(LoadError, EachErrorIsReportedWithItsPosition) {
    for (const ErrorCase& c : kCases) {
        SCOPED_TRACE(c.label);
        ScriptedPrompter prompter;
        prompter.expect(strings::ParseErrorReport, Answer::Ok);
        TableDocument doc;
        doc.setPrompter(&prompter);
        // The document starts full, with a path and the modified flag set, so the checks after the
        // load show that old content is gone as well.
        buildSampleDocument(doc);
        doc.path = "old.xml";
        doc.modified = true;

        EXPECT_FALSE(doc.loadDocumentFrom(c.xml, "in.xml"));
        // Exactly one prompt may appear, even for files with two faults. The check must stop the
        // test, because the next line uses the first prompt.
        ASSERT_EQ(prompter.asked().size(), 1u);
        EXPECT_EQ(prompter.asked()[0].text, report("in.xml", c.error, c.line, c.column));
        // Nothing of the file survives: a new document with its profile table.
        ASSERT_EQ(doc.tables().size(), 1u);
        EXPECT_EQ(doc.tables()[0]->Name, "Profiles");
        EXPECT_TRUE(doc.tables()[0]->entries.empty());
        EXPECT_EQ(doc.path, "");
        EXPECT_FALSE(doc.modified);
    }
}

}  // namespace
}  // namespace lootforge::test
