// The clipboard's XML: what a copy writes reads back as it was, and text
// that is not a copy of this editor's (other XML, a document of several
// tables, too much text, deep nesting, unknown types) is refused.

#include <gtest/gtest.h>

#include <string>

#include "document/ClipboardXml.h"
#include "model/Entries.h"
#include "model/Table.h"
#include "resources/StringTable.h"

namespace lootforge {
namespace {

// Tests the reader of clipboard text against its own writer and against foreign text. A table, or
// one of its entries, is written as XML, read back and compared, while unsuitable text must give
// an error id and no table. Copied entries also arrive inside a table, so both kinds of copy are
// reached through the same member of the Clipping.
std::string wrap(const std::string& tables) {
    return "<?xml version=\"1.0\"?>\n<lootforge-data>" + tables + "</lootforge-data>";
}

TEST(ClipboardXmlTest, ACopyReadsBackAsItWas) {
    Table gems(TableType::Encounter, "gems");
    gems.Command = DecisionMode::PickMultipleFrom;
    auto* orc = new EncounterEntry(&gems);
    orc->Name = "nw_orc";
    orc->Count = 3;
    orc->DecisionKey = 40;
    gems.entries.emplace_back(orc);
    auto* ref = new TableRefEntry(&gems);
    ref->Name = "more";
    gems.entries.emplace_back(ref);

    const Clipping table = readClipping(tableClipXml(gems));
    ASSERT_EQ(table.errorId, 0);
    ASSERT_TRUE(table.holdsTable());
    // Writing the table again and comparing the two texts covers each field the writer puts out,
    // without naming the fields here.
    EXPECT_EQ(tableClipXml(*table.table), tableClipXml(gems));

    const Clipping entries = readClipping(entriesClipXml(gems, {ref}));
    ASSERT_EQ(entries.errorId, 0);
    ASSERT_TRUE(entries.holdsEntries());
    EXPECT_FALSE(entries.holdsTable());
    ASSERT_EQ(entries.entries().size(), 1u);
    EXPECT_EQ(entries.entries()[0]->Name, "more");
    // Copied entries bring along the type and the decision mode of the table they were taken from.
    EXPECT_EQ(entries.table->Type, TableType::Encounter);
    EXPECT_EQ(entries.table->Command, DecisionMode::PickMultipleFrom);
}

TEST(ClipboardXmlTest, TextThatIsNotACopyIsRefused) {
    std::string nested = "<Table><Name>x</Name><Item>";
    for (int i = 0; i < 10000; ++i) nested += "<Count>";
    std::string huge = wrap("<Table><Name>big</Name><Item><Name>");
    // The letters alone reach the limit, and the text before them takes it past. They stand after
    // the closing tag, so this is not well-formed XML either, yet the size is what must be
    // reported.
    huge.append(kMaxClipboardBytes, 'a');
    struct Case {
        const char* what;
        std::string text;
        int error;
    } cases[] = {
        {"plain words", "gems and coins", strings::NothingToPaste},
        {"other XML", "<html><body>hi</body></html>", strings::NothingToPaste},
        {"no tables", wrap(""), strings::NothingToPaste},
        {"two tables", wrap("<Table><Name>a</Name></Table><Table><Name>b</Name></Table>"), strings::NothingToPaste},
        {"an unknown type", wrap("<Table><Name>a</Name><TableType>9</TableType></Table>"), strings::NothingToPaste},
        {"entries that are none", wrap("<Table><Name></Name></Table>"), strings::NothingToPaste},
        {"deep nesting", wrap(nested), strings::NothingToPaste},
        {"too much text", huge, strings::ClipboardTooLarge},
    };
    for (const Case& c : cases) {
        const Clipping clip = readClipping(c.text);
        EXPECT_EQ(clip.errorId, c.error) << c.what;
        EXPECT_FALSE(clip.table) << c.what;
    }
}

}  // namespace
}  // namespace lootforge
