// Files that fail to load: the one report the user sees, and what is left.

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "DocumentSamples.h"
#include "ScriptedPrompter.h"
#include "TempDir.h"
#include "model/TableDocument.h"
#include "resources/StringTable.h"

namespace lootforge::test {
namespace {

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
    {"table inside table closes early",
     kDecl + "<lootforge-data>\n <Table>\n  <Table>\n  </Table>\n </Table>\n</lootforge-data>\n", kUnexpected, 6, 1},
};

TEST(LoadError, EachErrorIsReportedWithItsPosition) {
    for (const ErrorCase& c : kCases) {
        SCOPED_TRACE(c.label);
        ScriptedPrompter prompter;
        prompter.expect(strings::ParseErrorReport, Answer::Ok);
        TableDocument doc;
        doc.setPrompter(&prompter);
        buildSampleDocument(doc);
        doc.path = "old.xml";
        doc.modified = true;

        EXPECT_FALSE(doc.loadDocumentFrom(c.xml, "in.xml"));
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
