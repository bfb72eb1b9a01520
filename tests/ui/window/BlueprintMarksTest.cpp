// View > Check Blueprints Against...: the tree marks the entries whose
// blueprint the game and module lack, with the reason and the nearest names
// in the tooltip, and the choice is remembered for the document's path.

#include <QAction>
#include <QSignalSpy>
#include <QStyle>

#include <gtest/gtest.h>

#include "../../game/BlueprintGame.h"
#include "game/BlueprintIndex.h"
#include "TempDir.h"
#include "WindowFixture.h"
#include "ui/browse/GameBrowser.h"
#include "ui/window/BlueprintCheck.h"

namespace lootforge::test {
namespace {

const char kDocument[] =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<lootforge-data>"
    "<Table><Name>Loot</Name><TableType>0</TableType><Global>1</Global><Number>100</Number>"
    "<Item><Chance>1</Chance><Name>nw_it_torch001</Name></Item>"
    "<Item><Chance>1</Chance><Name>nw_it_torhc001</Name></Item>"
    "<Item><Chance>1</Chance><Name>hak_helm</Name></Item>"
    "<Item><Chance>1</Chance><Name>nw_wolf</Name></Item>"
    "<Item><Chance>0</Chance><Name>mod_ring</Name></Item>"
    "<Gold><Chance>1</Chance></Gold></Table>"
    "<Table><Name>Wolves</Name><TableType>1</TableType><Global>1</Global><Number>101</Number>"
    "<Encounter><Chance>1</Chance><Name>nw_worf</Name></Encounter></Table>"
    "</lootforge-data>";

struct Marks : WindowFixture {
    Marks() {
        game = writeBlueprintGame(dir);
        settings.strings[ui::GameBrowser::kGameFolderKey] = game;
        path = dir.file("loot.xml");
        open(path);
    }
    // Loads the document as Open does: the path is set after the load.
    void open(const std::string& file) {
        EXPECT_TRUE(doc().loadDocumentFrom(kDocument, file));
        doc().path = file;
    }
    // Runs the command with the module (or the game alone) and waits for the tree.
    void checkAgainst(const std::optional<std::string>& module) {
        QSignalSpy checked(&window.blueprintCheck(), &ui::BlueprintCheck::checked);
        ui::MessageBoxes::script({module ? Answer::Yes : Answer::No});
        if (module) ui::FileDialogs::script({QString::fromStdString(*module)});
        window.actions().action(ui::command::CheckBlueprints)->trigger();
        ASSERT_TRUE(checked.wait(30000));
    }
    QModelIndex entry(int table, int row) {
        select({table, 0, row});
        return window.tree().currentIndex();
    }
    std::string tip(const QModelIndex& i) { return i.data(Qt::ToolTipRole).toString().toStdString(); }
    // The warning icon stands where the entry's own icon stood, with the reason in the tooltip.
    bool warned(const QModelIndex& i) {
        const QImage shown = i.data(Qt::DecorationRole).value<QIcon>().pixmap(16).toImage();
        const QImage warning = window.style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(16).toImage();
        const bool missing = tip(i).rfind("Missing: ", 0) == 0;
        EXPECT_EQ(shown == warning, missing) << tip(i);
        return missing;
    }

    TempDir dir;
    std::string game, path;
};

TEST(BlueprintMarksTest, MarksExactlyTheMissingBlueprintsWithTheirSuggestions) {
    Marks w;
    w.checkAgainst(w.dir.file("nwn/modules/quest.mod"));
    EXPECT_EQ(w.settings.strings[ui::BlueprintCheck::settingsKey(w.path)], w.dir.file("nwn/modules/quest.mod"));
    struct Case {
        int table, row;
        std::string tip;
    };
    const Case cases[] = {
        {0, 0, ""},
        {0, 1,
         "Missing: Item blueprint nw_it_torhc001 (.uti) not found; did you mean nw_it_torch001, nw_it_torch002 or "
         "nw_it_torch010?"},
        {0, 2, ""},
        {0, 3,
         "Missing: Item blueprint nw_wolf (.uti) not found; it is a creature blueprint (.utc); did you mean "
         "hak_helm, ovr_sword or mod_ring?"},
        {0, 5, ""},
        {1, 0, "Missing: Creature blueprint nw_worf (.utc) not found; did you mean nw_wolf, nw_orc or hak_troll?"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        const QModelIndex i = w.entry(c.table, c.row);
        EXPECT_EQ(w.tip(i), c.tip);
        EXPECT_EQ(w.warned(i), !c.tip.empty());
    }
    // An entry that never acts keeps its grey reason; found, it has no warning.
    EXPECT_EQ(w.tip(w.entry(0, 4)).rfind("Never acts", 0), 0u) << w.tip(w.entry(0, 4));

    if (const QByteArray shots = qgetenv("LOOTFORGE_SHOTS"); !shots.isEmpty()) {
        w.window.resize(760, 420);
        w.select({0, 0, 1});
        EXPECT_TRUE(w.window.grab().save(QString::fromLocal8Bit(shots) + QStringLiteral("/blueprint-warnings.png")));
    }

    // Against the game alone the module's and its hak's blueprints are missing too.
    w.checkAgainst(std::nullopt);
    EXPECT_EQ(w.settings.strings[ui::BlueprintCheck::settingsKey(w.path)], "");
    EXPECT_TRUE(w.warned(w.entry(0, 2)));
    EXPECT_TRUE(w.warned(w.entry(0, 4)));
}

TEST(BlueprintMarksTest, AnEditedEntryAndAReopenedDocumentAreCheckedAgain) {
    Marks w;
    w.checkAgainst(w.dir.file("nwn/modules/quest.mod"));
    const QModelIndex typo = w.entry(0, 1);
    ASSERT_TRUE(w.warned(typo));
    w.doc().tables()[0]->entries[1]->Name = "nw_it_torch002";
    w.model().labelsChanged();
    EXPECT_FALSE(w.warned(w.entry(0, 1)));

    // Opening the same path again brings back the module chosen for it.
    QSignalSpy checked(&w.window.blueprintCheck(), &ui::BlueprintCheck::checked);
    w.open(w.path);
    ASSERT_TRUE(checked.wait(30000));
    EXPECT_TRUE(w.warned(w.entry(0, 1)));
    EXPECT_FALSE(w.warned(w.entry(0, 2)));  // in the module's hak
    // Another document has no choice: no marks.
    w.open(w.dir.file("other.xml"));
    QCoreApplication::processEvents();
    EXPECT_FALSE(w.warned(w.entry(0, 1)));
}

// The module whose blueprints the Browse dialog showed when one was chosen is
// the module the document is for: remembered for its path and checked. The
// dialogs get the same index as the tree, for their blueprint fields.
TEST(BlueprintMarksTest, TheModuleChosenInTheBrowseDialogIsTheDocumentsModule) {
    Marks w;
    const std::string module = w.dir.file("nwn/modules/quest.mod");
    QSignalSpy checked(&w.window.blueprintCheck(), &ui::BlueprintCheck::checked);
    w.select({0, 0, 1});
    w.dialogs.onEditEntry = [&](TableEntry&) {
        w.dialogs.chosenModule = module;
        return false;
    };
    w.window.runCommand(ui::command::Properties);
    ASSERT_TRUE(checked.wait(30000));
    EXPECT_EQ(w.settings.strings[ui::BlueprintCheck::settingsKey(w.path)], module);
    EXPECT_TRUE(w.warned(w.entry(0, 1)));
    EXPECT_FALSE(w.warned(w.entry(0, 2)));  // in the module's hak
    ASSERT_TRUE(w.dialogs.known);
    EXPECT_EQ(w.dialogs.known.get(), w.model().blueprintIndex());
    EXPECT_TRUE(w.dialogs.known->contains("HAK_HELM", BlueprintKind::Item));

    // The same module again builds nothing new.
    w.dialogs.onEditEntry = [&](TableEntry&) {
        w.dialogs.chosenModule = module;
        return false;
    };
    w.window.runCommand(ui::command::Properties);
    EXPECT_FALSE(w.window.blueprintCheck().isBusy());

    // Another document has no choice: the dialogs lose the index with the tree.
    w.open(w.dir.file("other.xml"));
    QCoreApplication::processEvents();
    EXPECT_FALSE(w.dialogs.known);
}

}  // namespace
}  // namespace lootforge::test
