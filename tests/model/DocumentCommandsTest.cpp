// The file commands and the recent-file list, with the dialogs and
// questions answered from a script.

#include <gtest/gtest.h>

#include <deque>
#include <map>

#include "ModelFixture.h"
#include "TempDir.h"
#include "model/DocumentCommands.h"
#include "model/RecentFileList.h"
#include "MapSettings.h"
#include "model/SettingsStore.h"
#include "resources/StringTable.h"

namespace lootforge::test {
namespace {

using S = std::vector<std::string>;

// Drives the file commands and the recent-file list with no window: a test queues answers, calls a
// command, then reads the document, the list and the host's counters. File dialogs draw on the
// host's two queues, questions on the fixture's prompter. Both must be filled before the command
// runs, since it asks while running. An unscripted file dialog fails the test at once, and an
// unused answer fails it at teardown.
class ScriptedHost : public DocumentHost {
public:
    // Answers are used front first; nullopt stands for a cancelled dialog.
    std::deque<std::optional<std::string>> openAnswers, saveAnswers;
    int beeps = 0;
    int listChanges = 0;
    std::optional<std::string> chooseOpenPath() override { return next(openAnswers); }
    std::optional<std::string> chooseSavePath() override { return next(saveAnswers); }
    void recentFilesChanged() override { ++listChanges; }
    void beep() override { ++beeps; }

private:
    // An empty queue records a failure and then answers like a cancel, because front() on an empty
    // deque is undefined and the command still needs a result to go on with.
    static std::optional<std::string> next(std::deque<std::optional<std::string>>& q) {
        EXPECT_FALSE(q.empty()) << "unexpected file dialog";
        if (q.empty()) return std::nullopt;
        auto a = q.front();
        q.pop_front();
        return a;
    }
};

class DocumentCommandsTest : public ::testing::Test, public ModelFixture {
protected:
    void TearDown() override {
        EXPECT_TRUE(prompter.done());
        EXPECT_TRUE(host.openAnswers.empty() && host.saveAnswers.empty());
    }
    ScriptedHost host;
    RecentFileList recent;
    // Declared after host and recent because members are built in order of declaration and this
    // one is handed both.
    DocumentCommands commands{doc, host, recent};
    TempDir dir;
};

TEST_F(DocumentCommandsTest, SaveWithoutPathIsSaveAs) {
    doc.newDocument(true);
    doc.modified = true;
    // Cancelling the dialog keeps the flag, and the save prompt then says no.
    host.saveAnswers.push_back(std::nullopt);
    EXPECT_FALSE(commands.save());
    EXPECT_TRUE(doc.modified);
    prompter.expect(strings::SaveChanges, Answer::Yes);
    // Yes leads into a save that still has no path and so opens the dialog; cancelling there must
    // stop the discard too, or the changes would be lost.
    host.saveAnswers.push_back(std::nullopt);
    EXPECT_FALSE(commands.confirmDiscard());

    std::string file = dir.file("doc.xml");
    host.saveAnswers.push_back(file);
    EXPECT_TRUE(commands.save());
    EXPECT_EQ(doc.path, file);
    EXPECT_FALSE(doc.modified);
    EXPECT_EQ(recent.mostRecentFirst(), (S{file}));
    EXPECT_TRUE(commands.save());  // now it has a path: no dialog
}

TEST_F(DocumentCommandsTest, SavePromptPaths) {
    table("kept");
    doc.modified = true;
    // Cancel stops the command before the document is replaced, so the table and the modified flag
    // both survive, and close() below asks again.
    prompter.expect(strings::SaveChanges, Answer::Cancel);
    commands.newDocument();
    EXPECT_EQ(names(), (S{"kept"}));
    prompter.expect(strings::SaveChanges, Answer::No);
    commands.close();
    EXPECT_EQ(names(), (S{"Profiles"}));
    EXPECT_TRUE(commands.canCloseWindow());  // not modified: nothing asked
}

TEST_F(DocumentCommandsTest, SaveFailureKeepsTheModifiedFlag) {
    doc.modified = true;
    // The test does not create this folder, so the output file cannot be opened.
    doc.path = dir.file("missing-folder/doc.xml");
    prompter.expect(strings::OpenOutputFailed, Answer::Ok);
    EXPECT_FALSE(commands.save());
    EXPECT_TRUE(doc.modified);
    EXPECT_TRUE(recent.empty());
}

TEST_F(DocumentCommandsTest, OpenAndOpenRecent) {
    std::string good = dir.write("good.xml",
                                 "<?xml version=\"1.0\"?><lootforge-data><Table><Name>t</Name></Table></lootforge-data>");
    std::string bad = dir.write("bad.xml", "<lootforge-data>");
    host.openAnswers.push_back(std::nullopt);  // cancelled: nothing happens
    commands.open();
    host.openAnswers.push_back(good);
    commands.open();
    EXPECT_EQ(doc.path, good);
    EXPECT_EQ(names(), (S{"t", "Profiles"}));

    // The list is now bad, good. Positions count from 1, so 9 lies past the end and gives a beep
    // with no question.
    recent.add(bad);
    commands.openRecent(9);
    EXPECT_EQ(host.beeps, 1);
    prompter.expect(strings::ParseErrorReport, Answer::Ok);
    commands.openRecent(1);  // the bad file: it leaves the list
    // A failed load does not bring back the document that was open: what remains has no path and
    // just the profile table.
    EXPECT_TRUE(doc.path.empty());
    EXPECT_EQ(names(), (S{"Profiles"}));
    EXPECT_EQ(recent.mostRecentFirst(), (S{good}));
    commands.openRecent(1);
    EXPECT_EQ(doc.path, good);
}

// The menu reads A, B, C and the untitled document has changes. Choosing B
// and saving the document as S on the way puts S at the top of the list,
// which shifts the entries; B is the file that must open.
TEST_F(DocumentCommandsTest, OpenRecentOpensTheChosenFileThoughTheSavePromptShiftsTheList) {
    // Each file holds one table named after it, so names() shows which file was loaded.
    auto file = [&](const std::string& name) {
        return dir.write(name + ".xml", "<?xml version=\"1.0\"?><lootforge-data><Table><Name>" + name +
                                            "</Name></Table></lootforge-data>");
    };
    const std::string a = file("a"), b = file("b"), c = file("c"), saved = dir.file("s.xml");
    for (const std::string& p : {c, b, a}) recent.add(p);
    ASSERT_EQ(recent.mostRecentFirst(), (S{a, b, c}));
    // The passes must run in this order: the second starts from the list the first one left, and
    // it overwrites b.xml with text that no longer parses.
    for (Answer openable : {Answer::Yes, Answer::No}) {
        SCOPED_TRACE(openable == Answer::Yes ? "loads" : "fails to load");
        doc.newDocument(true);
        table("changed");
        doc.modified = true;
        if (openable == Answer::No) dir.write("b.xml", "<lootforge-data>");  // now it fails to load
        prompter.expect(strings::SaveChanges, Answer::Yes);
        host.saveAnswers.push_back(saved);
        if (openable == Answer::No) prompter.expect(strings::ParseErrorReport, Answer::Ok);
        // The save makes the list s, a, b, c, so position 2 then holds a; the chosen path has to
        // be fixed before the save prompt runs.
        commands.openRecent(2);
        if (openable == Answer::Yes) {
            EXPECT_EQ(doc.path, b);
            EXPECT_EQ(names(), (S{"b", "Profiles"}));
            EXPECT_EQ(recent.mostRecentFirst(), (S{b, saved, a, c}));
        } else {
            EXPECT_TRUE(doc.path.empty());
            EXPECT_EQ(recent.mostRecentFirst(), (S{saved, a, c}));  // b left, a stayed
        }
        recent.add(b);
        recent.add(a);  // a, b, saved, c: b is second again
    }
}

TEST(RecentFileListTest, KeepsTheMostRecentWithoutDuplicates) {
    RecentFileList list;
    for (const char* p : {"a", "b", "c", "d", "e"}) list.add(p);
    EXPECT_EQ(list.mostRecentFirst(), (S{"e", "d", "c", "b"}));
    list.add("c");
    EXPECT_EQ(list.mostRecentFirst(), (S{"c", "e", "d", "b"}));
    // Positions count from 1: in c, e, d, b the third is d.
    list.moveToTop(3);
    EXPECT_EQ(list.mostRecentFirst(), (S{"d", "c", "e", "b"}));
    list.remove(4);
    EXPECT_EQ(list.mostRecentFirst(), (S{"d", "c", "e"}));
    list.removeFile("c");
    EXPECT_EQ(list.mostRecentFirst(), (S{"d", "e"}));
}

// Paths that differ only in case are one file where the file system ignores
// case, and two files elsewhere.
TEST(RecentFileListTest, CaseOfPathsFollowsTheFileSystem) {
    RecentFileList list;
    list.add("/docs/Loot.xml");
    list.add("/docs/loot.xml");
#if defined(_WIN32) || defined(__APPLE__)
    EXPECT_EQ(list.mostRecentFirst(), (S{"/docs/loot.xml"}));
    EXPECT_TRUE(RecentFileList::samePath("C:\\A.xml", "c:\\a.xml"));
#else
    EXPECT_EQ(list.mostRecentFirst(), (S{"/docs/loot.xml", "/docs/Loot.xml"}));
    EXPECT_FALSE(RecentFileList::samePath("/docs/Loot.xml", "/docs/loot.xml"));
#endif
    EXPECT_TRUE(RecentFileList::samePath("/docs/loot.xml", "/docs/loot.xml"));
}

TEST(RecentFileListTest, StoresAndLoadsItsSize) {
    MapSettings settings;
    RecentFileList list;
    list.add("old");
    list.add("new");
    // This entry lies beyond the list's size, as a longer list would have left it; store() has to
    // erase it.
    settings.strings["Recent Document List/Document7"] = "stale";
    list.store(settings);
    // The count stored is the capacity, 4, not the 2 paths held.
    EXPECT_EQ(settings.numbers["Recent Document List/DocumentCount"], 4);
    EXPECT_EQ(settings.strings["Recent Document List/Document1"], "new");
    EXPECT_EQ(settings.strings.count("Recent Document List/Document7"), 0u);

    // A stored size is brought into 2 to 16: 1 becomes 2, 40 becomes 16 and 5 stays, while -1 ends
    // at 16 rather than at the lower limit.
    for (auto [stored, size] : {std::pair{1, 2u}, {40, 16u}, {5, 5u}, {-1, 16u}}) {
        settings.numbers["Recent Document List/DocumentCount"] = stored;
        RecentFileList loaded;
        loaded.load(settings);
        EXPECT_EQ(loaded.maxSize(), size);
        EXPECT_EQ(loaded.mostRecentFirst(), (S{"new", "old"}));
    }
    MapSettings empty;
    RecentFileList none;
    none.load(empty);
    EXPECT_TRUE(none.empty());
    EXPECT_EQ(none.maxSize(), 4u);
}

}  // namespace
}  // namespace lootforge::test
