// The editor's doors and small widgets: scripted message boxes, the settings
// store over QSettings, and the lenient number field.

#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include "model/RecentFileList.h"
#include "ui/MessageBoxes.h"
#include "ui/widgets/NumberEdit.h"
#include "ui/QtPrompter.h"
#include "ui/window/QtSettingsStore.h"

using namespace lootforge;
using namespace lootforge::ui;

// Four prompts meet a script of one answer. The first takes No from the script; the other three
// find it empty and count as unexpected, hence 4 and 3 below.
TEST(MessageBoxesTest, AnswersFromTheScriptAndCountsUnscriptedBoxes) {
    // The log is static and outlives a test, so boxes from earlier tests would otherwise enter the
    // counts.
    MessageBoxes::clearLog();
    MessageBoxes::script({Answer::No});
    QtPrompter prompter;
    EXPECT_EQ(prompter.ask(makePrompt(10017, Buttons::YesNoCancel)), Answer::No);
    // Nothing scripted: the answer that changes nothing, counted as unexpected.
    EXPECT_EQ(prompter.ask(makePrompt(10017, Buttons::YesNoCancel)), Answer::Cancel);
    EXPECT_EQ(prompter.ask(makePrompt(10012, Buttons::YesNo)), Answer::No);
    EXPECT_EQ(prompter.ask(makePrompt(10015, Buttons::Ok)), Answer::Ok);
    EXPECT_EQ(MessageBoxes::shownTexts().size(), 4);
    EXPECT_EQ(MessageBoxes::unexpectedCount(), 3);
    // Keeps the three deliberate unexpected boxes out of later tests' counts.
    MessageBoxes::clearLog();
}

TEST(QtSettingsStoreTest, KeepsStringsAndSignedNumbers) {
    {
        // This store is destroyed at the end of the block, so the values read below cannot come
        // from its own members.
        QtSettingsStore store;
        store.writeString("WindowPlacement2", "0 1 -1 -1 -8 -8 10 20 810 620");
        store.writeNumber("TBTextStyle", -5);
        store.writeNumber("TBIconStyle", 1);
        store.writeString("Bad", "12abc");
    }
    QtSettingsStore store;  // a new store reads what the last one wrote
    EXPECT_EQ(store.readString("WindowPlacement2"), "0 1 -1 -1 -8 -8 10 20 810 620");
    EXPECT_EQ(store.readNumber("TBTextStyle"), -5);
    EXPECT_EQ(store.readNumber("TBIconStyle"), 1);
    // A number must fill the whole string: "12abc" gives nothing, where NumberEdit reads "12z" as
    // 12.
    EXPECT_EQ(store.readNumber("Bad"), std::nullopt);
    EXPECT_EQ(store.readNumber("Missing"), std::nullopt);
    store.remove("TBIconStyle");
    EXPECT_EQ(store.readNumber("TBIconStyle"), std::nullopt);
}

TEST(QtSettingsStoreTest, HoldsTheRecentFileList) {
    QtSettingsStore store;
    RecentFileList list;
    list.setMaxSize(5);
    for (const char* p : {"/m/a.xml", "/m/b.xml", "/m/c.xml"}) list.add(p);
    list.store(store);
    // This list is never told the limit; after load it must still report 5.
    RecentFileList again;
    again.load(store);
    EXPECT_EQ(again.maxSize(), 5u);
    EXPECT_EQ(again.mostRecentFirst(), list.mostRecentFirst());
}

// The range binds stepping, not typing: with 1 to 6 set, typed "-7" and "12z" still read as -7 and
// 12.
TEST(NumberEditTest, ReadsLenientlyAndStepsWithinItsRange) {
    NumberEdit edit;
    edit.setRange(1, 6);
    edit.setMaxLength(3);
    struct Case {
        const char* typed;
        int value;
    } cases[] = {{"4", 4}, {"", 0}, {"x", 0}, {"-7", -7}, {"12z", 12}, {" 3", 3}};
    for (const Case& c : cases) {
        // Typing inserts into the present text, so each case starts from an empty field.
        edit.setText(QString());
        QTest::keyClicks(&edit, QString::fromLatin1(c.typed));
        EXPECT_EQ(edit.value(), c.value) << c.typed;
    }
    edit.setText(QString());
    QTest::keyClicks(&edit, QStringLiteral("12345"));
    EXPECT_EQ(edit.text(), QStringLiteral("123"));  // the character limit
    edit.setValue(6);
    // 6 + 1 would be 7, so the step stays at the upper end.
    edit.stepBy(1);
    EXPECT_EQ(edit.value(), 6);
    edit.setText(QStringLiteral("junk"));
    edit.stepBy(-1);
    EXPECT_EQ(edit.value(), 1);  // 0 is below the range: the arrows bring it back in
    edit.setDigitsOnly(true);
    edit.setText(QString());
    // The minus and the letter are dropped one by one and the digits around them kept. Refused
    // characters do not use up the limit of three.
    QTest::keyClicks(&edit, QStringLiteral("-2a5"));
    EXPECT_EQ(edit.text(), QStringLiteral("25"));
}
