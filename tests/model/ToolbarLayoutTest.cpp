// The toolbar's layout text and options as the settings keep them.

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "MapSettings.h"
#include "model/SettingsStore.h"
#include "model/ToolbarLayout.h"

namespace lootforge {
namespace {

// Checks how a toolbar layout travels between the text kept in the settings and a list of command
// ids, in which 0 is a separator. Parsing refuses malformed text but merely skips well-formed
// numbers that are no toolbar command. A second step replaces a refused, missing or buttonless
// layout with the default, and loading from the settings gives that same result. The default is
// spelled out here as numbers, so a change to the default layout or its text form makes a test
// fail.
const std::vector<int> kDefault{57600, 57601, 57603, 0, 40006, 40010, 40016, 0, 40001, 40003, 0, 40004, 0, 40013, 40014};

TEST(ToolbarLayoutTest, ButtonTableHasEveryImageOnce) {
    // The set drops repeats and sorts, so its size counts distinct images and its two ends are the
    // lowest and highest.
    std::set<int> images;
    for (const ToolbarButton& b : toolbarButtons()) {
        images.insert(b.image);
        // Compares addresses, so the lookup must return the table's own element. It also proves
        // the ids unique, since of two buttons sharing an id only one could be found.
        EXPECT_EQ(findToolbarButton(b.commandId), &b);
    }
    EXPECT_EQ(images.size(), 12u);
    EXPECT_EQ(*images.begin(), 0);
    EXPECT_EQ(*images.rbegin(), kToolbarImageCount - 1);
    EXPECT_EQ(toolbarButtons().front().commandId, 57600);  // New first, About last
    EXPECT_EQ(toolbarButtons().back().commandId, 57664);
    EXPECT_EQ(findToolbarButton(40001)->image, 5);
    EXPECT_EQ(findToolbarButton(57602), nullptr);  // Close cannot stand on the toolbar
    EXPECT_EQ(findToolbarButton(0), nullptr);
    EXPECT_EQ(defaultToolbarLayout(), kDefault);
}

TEST(ToolbarLayoutTest, ParsesLayouts) {
    using Layout = std::optional<std::vector<int>>;
    struct Case {
        const char* text;
        // nullopt means the text was refused; an empty vector means it was accepted but held no
        // usable button.
        Layout layout;
    };
    // Blanks may surround a number but cannot replace the comma. The limit is that of 32 unsigned
    // bits: 4294967295 is read and then skipped as unknown, while 4294967296 refuses the whole
    // text.
    const Case cases[] = {
        {"57600,57601,0,40004", std::vector<int>{57600, 57601, 0, 40004}},
        {"0", std::vector<int>{0}},
        {"", std::vector<int>{}},
        {"  \t ", std::vector<int>{}},
        {" 57600 , 0 ,\t40001 ", std::vector<int>{57600, 0, 40001}},
        {"57600,", std::vector<int>{57600}},        // a comma may end the text
        {"057601", std::vector<int>{57601}},        // leading zeros
        {"57600,57602,12,40001", std::vector<int>{57600, 40001}},  // not toolbar commands: skipped
        {"57602", std::vector<int>{}},
        {"4294967295,57600", std::vector<int>{57600}},  // the largest number, no command
        {"57600,57600", std::vector<int>{57600, 57600}},
        {"4294967296", std::nullopt},  // overflow
        {"99999999999999999999999", std::nullopt},
        {"57600,x", std::nullopt},
        {"576a00", std::nullopt},
        {"57600 57601", std::nullopt},
        {",57600", std::nullopt},
        {"57600,,57601", std::nullopt},
        {"-1", std::nullopt},
        {"+57600", std::nullopt},
        {"57600;57601", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(parseToolbarLayout(c.text), c.layout) << '"' << c.text << '"';
}

TEST(ToolbarLayoutTest, TakesAtMostAHundredButtons) {
    std::string text;
    // 60 rounds of two items make 120, past the limit of 100. Separators count towards it, and
    // parsing stops before the tail, which would otherwise refuse the text.
    for (int i = 0; i < 60; ++i) text += "57600,0,";
    auto layout = parseToolbarLayout(text + "junk");  // never read
    ASSERT_TRUE(layout);
    EXPECT_EQ(layout->size(), kMaxToolbarButtons);
    // Skipped ids do not count.
    std::string skipped;
    // 150 unknown ids exceed the limit, yet the button after them is still taken.
    for (int i = 0; i < 150; ++i) skipped += "1,";
    EXPECT_EQ(parseToolbarLayout(skipped + "57600"), std::vector<int>{57600});
}

TEST(ToolbarLayoutTest, FormatsWhatItParses) {
    EXPECT_EQ(formatToolbarLayout(kDefault), kDefaultToolbarLayout);
    EXPECT_EQ(formatToolbarLayout({0}), "0");
    EXPECT_EQ(formatToolbarLayout({}), "");
    // Neighbouring separators must survive the round trip; they are not merged.
    const std::vector<int> layout{40014, 0, 0, 57664};
    EXPECT_EQ(parseToolbarLayout(formatToolbarLayout(layout)), layout);
}

TEST(ToolbarLayoutTest, FallsBackToTheDefaultLayout) {
    struct Case {
        std::optional<std::string> stored;
        std::vector<int> layout;
    };
    // A single real button is enough to keep a stored layout, including a separator in front of
    // it.
    const Case cases[] = {
        {std::nullopt, kDefault},
        {"", kDefault},
        {"57602,12", kDefault},  // no button left
        {"57600,4x", kDefault},  // a letter
        {"0", kDefault},          // separators alone press nothing
        {"0, 0,57602,0", kDefault},
        {"0,57664", {0, 57664}},
        {"40004,57602", {40004}},
    };
    for (const Case& c : cases) EXPECT_EQ(toolbarLayoutOrDefault(c.stored), c.layout) << c.stored.value_or("(missing)");
}

TEST(ToolbarLayoutTest, OptionsAndLayoutInTheSettings) {
    test::MapSettings settings;
    EXPECT_EQ(loadToolbarOptions(settings), (ToolbarOptions{1, 1}));  // show text labels, large icons
    EXPECT_EQ(loadToolbarLayout(settings), kDefault);

    storeToolbarOptions(settings, {2, 0});
    storeToolbarLayout(settings, {0, 57664});
    // Reads the raw keys, since settings already saved are found only under these names.
    EXPECT_EQ(settings.numbers["TBTextStyle"], 2);
    EXPECT_EQ(settings.numbers["TBIconStyle"], 0);
    EXPECT_EQ(settings.strings["TBButtons"], "0,57664");
    EXPECT_EQ(loadToolbarOptions(settings), (ToolbarOptions{2, 0}));
    EXPECT_EQ(loadToolbarLayout(settings), (std::vector<int>{0, 57664}));

    // One bad item discards the whole text: the valid 57600 in front of it is not kept.
    settings.strings["TBButtons"] = "57600,abc";
    EXPECT_EQ(loadToolbarLayout(settings), kDefault);
}

TEST(ToolbarLayoutTest, OptionsOutOfRangeActAsOptionZero) {
    struct Case {
        ToolbarOptions options;
        ToolbarText text;
        ToolbarIcons icons;
    };
    // Text styles run from 0 to 2 and icon styles from 0 to 1. In {3, 2} both lie one past the
    // end, so both act as 0.
    const Case cases[] = {
        {{0, 0}, ToolbarText::NoLabels, ToolbarIcons::Small},
        {{1, 1}, ToolbarText::ShowLabels, ToolbarIcons::Large},
        {{2, 1}, ToolbarText::SelectiveRight, ToolbarIcons::Large},
        {{3, 2}, ToolbarText::NoLabels, ToolbarIcons::Small},
        {{-1, -1}, ToolbarText::NoLabels, ToolbarIcons::Small},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.options.textOption(), c.text) << c.options.text;
        EXPECT_EQ(c.options.iconOption(), c.icons) << c.options.icons;
    }
}

}  // namespace
}  // namespace lootforge
