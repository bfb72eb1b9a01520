// The Browse dialog and the game browser over a tiny game built in a
// temporary folder: palettes of the game and of modules, preselection, the
// remembered source, damaged palettes and a game that is not found.

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#if !defined(_WIN32)
#include <sys/stat.h>
#endif

#include "../../game/GameFileWriter.h"
#include "TempDir.h"
#include "game/GameInstall.h"
#include "model/SettingsStore.h"
#include "platform/GamePlatform.h"
#include "resources/StringTable.h"
#include "ui/browse/BrowseDialog.h"
#include "ui/FileDialogs.h"
#include "ui/browse/GameBrowser.h"
#include "ui/MessageBoxes.h"
#include "ui/Texts.h"

using namespace lootforge;
using namespace lootforge::ui;
using test::GffWriter;
using test::TempDir;

namespace {

// Settings held in a map, so a test can seed a string and read back what the browser stored.
// Numbers are not kept: writes are dropped and reads give nullopt.
class MapSettings : public SettingsStore {
public:
    std::map<std::string, std::string> strings;
    std::optional<std::string> readString(const std::string& k) const override {
        auto it = strings.find(k);
        return it == strings.end() ? std::nullopt : std::optional(it->second);
    }
    std::optional<std::int32_t> readNumber(const std::string&) const override { return std::nullopt; }
    void writeString(const std::string& k, const std::string& v) override { strings[k] = v; }
    void writeNumber(const std::string&, std::int32_t) override {}
    void remove(const std::string& k) override { strings.erase(k); }
};

// The system's file operations; no registry, install folders from the test.
class FakePlatform : public platform::GamePlatform {
public:
    // The registry and the user modules folder answer nullopt, so a game installed on the machine
    // running the tests cannot be reported through this platform. Only the candidates given here
    // are.
    explicit FakePlatform(std::vector<std::string> candidates) : candidates_(std::move(candidates)) {}
    std::optional<std::string> registryGameFolder() override { return std::nullopt; }
    std::vector<std::string> candidateGameFolders() override { return candidates_; }
    std::optional<std::string> userModulesFolder() override { return std::nullopt; }

private:
    std::vector<std::string> candidates_;
};

// Talk table: 0 Weapons, 1 Long Sword, 2 Beasts, 3 Furniture.
// Weapons > Swords > Long Sword [nw_wswls001], Sword [gold] [gold_sword];
// Armour > Studded (no resref).
std::string itemPalette() {
    GffWriter g;
    // The structs are all made before lists link them, so a list can name children whose own
    // fields are filled in further down.
    auto weapons = g.addStruct(), swords = g.addStruct(), longSword = g.addStruct(), gold = g.addStruct(),
         armour = g.addStruct(), studded = g.addStruct();
    g.addList(0, {weapons, armour}, "MAIN");
    // This label comes from entry 0 of the talk table, not from the palette. A test that writes
    // another dialog.tlk therefore renames this category and the long sword, while "Swords" and
    // "Armour" stay as they are.
    g.addStrRef(weapons, 0);
    g.addList(weapons, {swords});
    g.addName(swords, "Swords");
    g.addList(swords, {longSword, gold});
    g.addStrRef(longSword, 1);
    g.addResRef(longSword, "nw_wswls001");
    // The name has brackets of its own, so the shown label ends in two bracketed parts, "[gold]
    // [gold_sword]". Code that took the first pair for the resref would return "gold".
    g.addName(gold, "Sword [gold]");
    g.addResRef(gold, "gold_sword");
    g.addName(armour, "Armour");
    g.addList(armour, {studded});
    // Having no resref, this entry is shown without brackets. It counts as a blueprint and enables
    // OK, yet accepting it does not close the dialog.
    g.addName(studded, "Studded");
    return g.build();
}

// One category holding blueprints given as name/resref pairs.
std::string categoryPalette(std::uint32_t strref, std::string_view category,
                            std::vector<std::pair<std::string, std::string>> blueprints) {
    GffWriter g;
    auto root = g.addStruct();
    // An empty category name selects the talk table entry, and otherwise strref is ignored. So (2,
    // {}, ...) is shown as "Beasts", while (0, "Own", ...) is shown as "Own".
    if (category.empty()) g.addStrRef(root, strref);
    else g.addName(root, category);
    std::vector<std::uint32_t> children;
    for (const auto& [name, resref] : blueprints) {
        auto s = g.addStruct();
        g.addName(s, name);
        g.addResRef(s, resref);
        children.push_back(s);
    }
    g.addList(root, children);
    return g.build();
}

// A classic game folder with its palettes, talk table and three modules.
void writeGame(const TempDir& dir, const std::string& folder) {
    // The last number of each key entry is the position of that palette in the list given to
    // buildBif below: items 0, creatures 1, placeables 2. Change both together, or a kind would
    // load another kind's palette.
    dir.write(folder + "/chitin.key",
              test::buildKeyFile({"data\\pal.bif"}, {{"itempalstd", 2030, 0, 0},
                                                     {"creaturepalstd", 2030, 0, 1},
                                                     {"placeablepalstd", 2030, 0, 2}}));
    dir.write(folder + "/data/pal.bif",
              test::buildBif({itemPalette(), categoryPalette(2, {}, {{"Wolf", "nw_wolf"}, {"Bear", "nw_bear"}}),
                              categoryPalette(3, {}, {{"Chest", "plc_chest"}})}));
    // The order matters, because the palettes refer to these strings by position: 0 and 1 in the
    // item palette, 2 for creatures and 3 for placeables.
    dir.write(folder + "/dialog.tlk", test::buildTlk({"Weapons", "Long Sword", "Beasts", "Furniture"}));
    dir.write(folder + "/nwn.ini", "[Alias]\r\nModules=modules\r\n");
    // Holds creature and placeable palettes but none for items, so tests that need a filled tree
    // from this module must browse for one of those two kinds.
    dir.write(folder + "/modules/Custom.mod",
              test::buildErf({{"creaturepalcus", 2030, categoryPalette(0, "Own", {{"Ogre", "cus_ogre"}}), 0},
                              {"placeablepalcus", 2030, categoryPalette(0, "Own", {{"Barrel", "cus_barrel"}}), 0}}));
    // This module lacks a palette altogether, whereas Broken.mod below has an entry of the right
    // name with unusable content. The two reach the same message by different ways.
    dir.write(folder + "/modules/Empty.mod", test::buildErf({}));
    dir.write(folder + "/modules/Broken.mod",
              test::buildErf({{"creaturepalcus", 2030, "GFF V3.2 and then nothing a palette needs", 0}}));
}

// One line per item: two spaces per level, the label, "/" after a category,
// " +" when expanded and " <" when selected.
std::string render(const QTreeWidget& tree) {
    std::string out;
    // A std::function lets the lambda call itself by name. Children are visited whether or not
    // their parent is expanded, so the text shows the whole tree: an expanded "Swords" one level
    // down gives "  Swords/ +".
    std::function<void(QTreeWidgetItem*, int)> visit = [&](QTreeWidgetItem* item, int depth) {
        out += std::string(depth * 2, ' ') + toAnsi(item->text(0));
        // The role decides what a category is, not the number of children, so "Studded" gets no
        // slash although it has no resref.
        if (!item->data(0, BrowseDialog::BlueprintRole).toBool()) out += "/";
        if (item->isExpanded()) out += " +";
        if (item->isSelected()) out += " <";
        out += "\n";
        for (int i = 0; i < item->childCount(); ++i) visit(item->child(i), depth + 1);
    };
    for (int i = 0; i < tree.topLevelItemCount(); ++i) visit(tree.topLevelItem(i), 0);
    return out;
}

QStringList itemsOf(const QComboBox& combo) {
    QStringList out;
    for (int i = 0; i < combo.count(); ++i) out << combo.itemText(i);
    return out;
}

// Searches all levels, collapsed ones included, for the exact label with its bracketed resref.
// Gives null when nothing matches and the first match when several do.
QTreeWidgetItem* findItem(QTreeWidget& tree, const QString& label) {
    const auto found = tree.findItems(label, Qt::MatchExactly | Qt::MatchRecursive);
    return found.isEmpty() ? nullptr : found.front();
}

// The item palette as render writes it with nothing expanded or selected. Comparing against it
// therefore also checks that no " +" or " <" mark appears.
const std::string kItemTree =
    "Weapons/\n"
    "  Swords/\n"
    "    Long Sword [nw_wswls001]\n"
    "    Sword [gold] [gold_sword]\n"
    "Armour/\n"
    "  Studded\n";

// Gives each test its own game folder, settings and browser. The widget pointers always refer to
// the dialog opened last, so a test that opens a second one must not expect them to reach the
// first.
class BrowseTest : public ::testing::Test {
protected:
    void SetUp() override {
        writeGame(dir, "nwn");
        settings.strings[GameBrowser::kGameFolderKey] = dir.file("nwn");
        // The scripts and logs are static and outlive a single test. Without these resets, answers
        // or messages left by an earlier test would turn up in this one.
        MessageBoxes::script({});
        MessageBoxes::clearLog();
        FileDialogs::script({});
        FileDialogs::clearLog();
    }

    // Replaces any earlier browser, so the next open looks for the game afresh. Calling it without
    // candidates leaves the folder in the settings as the place to find the game.
    void makeBrowser(std::vector<std::string> candidates = {}) {
        browser = std::make_unique<GameBrowser>(settings, std::make_unique<FakePlatform>(std::move(candidates)));
    }

    // Makes a browser only when the test has not, so dialogs opened in a row share the located
    // game and the remembered source. The caller owns the dialog and must keep it: tree, source,
    // browseFor and ok are its children and dangle once it is destroyed.
    std::unique_ptr<BrowseDialog> open(BrowseKind kind, const std::string& current = {}) {
        if (!browser) makeBrowser();
        auto dialog = browser->prepare(nullptr, kind, current);
        tree = dialog->findChild<QTreeWidget*>(QStringLiteral("paletteTree"));
        source = dialog->findChild<QComboBox*>(QStringLiteral("sourceCombo"));
        browseFor = dialog->findChild<QComboBox*>(QStringLiteral("browseForCombo"));
        ok = dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok);
        return dialog;
    }

    void selectSource(const QString& text) {
        const int index = source->findText(text);
        // A failed ASSERT returns from this helper only. The calling test goes on with the old
        // source still selected, so later failures may follow from this one.
        ASSERT_GE(index, 0) << text.toStdString();
        source->setCurrentIndex(index);
    }

    TempDir dir;
    // Declared before browser and therefore destroyed after it, which matters because the browser
    // is constructed with a reference to these settings.
    MapSettings settings;
    std::unique_ptr<GameBrowser> browser;
    QTreeWidget* tree = nullptr;
    QComboBox* source = nullptr;
    QComboBox* browseFor = nullptr;
    QPushButton* ok = nullptr;
};

TEST_F(BrowseTest, OpensWithTheGamesPaletteCollapsedInPaletteOrder) {
    auto dialog = open(BrowseKind::Items);
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Browse..."));
    EXPECT_EQ(itemsOf(*browseFor), QStringList{QStringLiteral("Browse for Items")});
    // A single kind leaves nothing to choose, so the combo is disabled with its label.
    // CreaturesOrPlaceables gives two entries and an enabled combo.
    EXPECT_FALSE(browseFor->isEnabled());
    EXPECT_FALSE(dialog->findChild<QLabel*>(QStringLiteral("browseForLabel"))->isEnabled());
    // Module files sorted by byte value, after the game's own palettes.
    EXPECT_EQ(itemsOf(*source), (QStringList{QStringLiteral("Neverwinter Nights"), QStringLiteral("Broken.mod"),
                                            QStringLiteral("Custom.mod"), QStringLiteral("Empty.mod")}));
    EXPECT_EQ(source->currentIndex(), 0);
    EXPECT_EQ(render(*tree), kItemTree);
    EXPECT_FALSE(ok->isEnabled());
    EXPECT_EQ(dialog->focusWidget(), tree);
    EXPECT_TRUE(MessageBoxes::shownTexts().isEmpty());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);  // every wait cursor put back
}

TEST_F(BrowseTest, OkIsEnabledExactlyWhileABlueprintIsSelected) {
    auto dialog = open(BrowseKind::Items);
    struct Case {
        const char* label;  // nothing selected when null
        bool enabled;
    };
    // The cases run in one dialog and switch between blueprint and category, so OK has to go off
    // again as well as on. The null label comes last and clears the selection.
    const Case cases[] = {{"Long Sword [nw_wswls001]", true}, {"Swords", false}, {"Studded", true},
                          {"Weapons", false},                {nullptr, false}};
    for (const Case& c : cases) {
        if (c.label) tree->setCurrentItem(findItem(*tree, QString::fromLatin1(c.label)));
        else tree->clearSelection();
        EXPECT_EQ(ok->isEnabled(), c.enabled) << (c.label ? c.label : "(none)");
    }
    // OK on a blueprint without a resref and on a category leaves the dialog open.
    for (const char* label : {"Studded", "Weapons"}) {
        tree->setCurrentItem(findItem(*tree, QString::fromLatin1(label)));
        dialog->accept();
        // A new dialog's result is already Rejected, so a refused accept shows as no change.
        // "Studded" is the telling case, since its OK button is enabled.
        EXPECT_EQ(dialog->result(), QDialog::Rejected) << label;
    }
    // A double-click on a category opens it and returns nothing.
    dialog->show();
    QTreeWidgetItem* armour = findItem(*tree, QStringLiteral("Armour"));
    // The rectangle is in viewport coordinates, which is why the mouse events go to the viewport
    // and not to the tree. The dialog is shown first so that its rows are laid out.
    const QPoint at = tree->visualItemRect(armour).center();
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(tree->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseRelease(tree->viewport(), Qt::LeftButton, {}, at);
    EXPECT_TRUE(armour->isExpanded());
    EXPECT_TRUE(dialog->isVisible());
}

TEST_F(BrowseTest, PreselectsTheCallersBlueprintOnceAndOnlyWhereTheSourceHoldsIt) {
    struct Case {
        const char* what;
        BrowseKind kind;
        std::string current;
        std::string expected;  // the tree as it opens
    };
    const Case cases[] = {
        {"found without regard to case, its categories opened", BrowseKind::Items, "NW_WSWLS001",
         "Weapons/ +\n  Swords/ +\n    Long Sword [nw_wswls001] <\n    Sword [gold] [gold_sword]\nArmour/\n"
         "  Studded\n"},
        {"not in the palette", BrowseKind::Items, "nw_missing", kItemTree},
        {"an empty field", BrowseKind::Items, "", kItemTree},
        {"a creature", BrowseKind::Creatures, "nw_bear", "Beasts/ +\n  Wolf [nw_wolf]\n  Bear [nw_bear] <\n"},
    };
    for (const Case& c : cases) {
        auto dialog = open(c.kind, c.current);
        EXPECT_EQ(render(*tree), c.expected) << c.what;
        // The selection mark in the expected tree doubles as the flag for a match, so a new case
        // needs no separate field.
        const bool found = c.expected.find('<') != std::string::npos;
        EXPECT_EQ(ok->isEnabled(), found) << c.what;
        // The wanted name is dropped once it is matched and kept while it is not. "nw_bear"
        // therefore leaves resref() empty, whereas "nw_missing" leaves it filled.
        EXPECT_EQ(dialog->resref().empty(), found || c.current.empty()) << c.what;
    }

    // After a match the dialog preselects nothing more: away and back.
    auto dialog = open(BrowseKind::Items, "nw_wswls001");
    selectSource(QStringLiteral("Custom.mod"));
    selectSource(QStringLiteral("Neverwinter Nights"));
    EXPECT_EQ(render(*tree), kItemTree);
    EXPECT_FALSE(ok->isEnabled());
}

TEST_F(BrowseTest, APreselectedBlueprintFarDownIsScrolledIntoView) {
    std::vector<std::pair<std::string, std::string>> many;
    for (int i = 0; i < 300; ++i) many.emplace_back("Creature " + std::to_string(i), "c" + std::to_string(i));
    dir.write("nwn/modules/Big.mod", test::buildErf({{"creaturepalcus", 2030, categoryPalette(0, "All", many), 0}}));
    makeBrowser();
    // Called only so that game() has a located game; the dialog it returns is destroyed at once.
    // Big.mod is written before this.
    browser->prepare(nullptr, BrowseKind::Items, {});
    // Built directly because prepare has no parameter for the starting source, while this
    // constructor takes the module's name.
    auto dialog = std::make_unique<BrowseDialog>(browser->game(), BrowseKind::Creatures, "c250",
                                                 QStringLiteral("Big.mod"));
    dialog->show();
    QTreeWidget* view = dialog->findChild<QTreeWidget*>(QStringLiteral("paletteTree"));
    ASSERT_NE(view->currentItem(), nullptr);
    EXPECT_EQ(view->currentItem()->text(0), QStringLiteral("Creature 250 [c250]"));
    // The whole row must lie inside the viewport. With 300 rows, number 250 is far below the first
    // screenful, so this holds only if the dialog scrolled to it.
    EXPECT_TRUE(view->viewport()->rect().contains(view->visualItemRect(view->currentItem())));
}

TEST_F(BrowseTest, SwitchingKindAndSourceReloadsTheTree) {
    auto dialog = open(BrowseKind::CreaturesOrPlaceables, "cus_barrel");
    EXPECT_EQ(itemsOf(*browseFor), (QStringList{QStringLiteral("Browse for Creatures and NPCs"),
                                               QStringLiteral("Browse for Placeables")}));
    EXPECT_TRUE(browseFor->isEnabled());
    struct Step {
        int kind;             // "Browse For" entry
        const char* source;
        std::string expected;
    };
    // The wanted placeable is not found among creatures, so it stays wanted
    // until the custom placeables hold it.
    const Step steps[] = {
        {0, "Neverwinter Nights", "Beasts/\n  Wolf [nw_wolf]\n  Bear [nw_bear]\n"},
        {1, "Neverwinter Nights", "Furniture/\n  Chest [plc_chest]\n"},
        {0, "Custom.mod", "Own/\n  Ogre [cus_ogre]\n"},
        {1, "Custom.mod", "Own/ +\n  Barrel [cus_barrel] <\n"},
        {0, "Custom.mod", "Own/\n  Ogre [cus_ogre]\n"},
        {1, "Custom.mod", "Own/\n  Barrel [cus_barrel]\n"},
    };
    // Kind is set before source, and setting an unchanged index reloads nothing, so the first step
    // checks the tree as it opened. The fourth step finds "cus_barrel" and uses it up, which is
    // why the sixth shows the same palette collapsed and unselected.
    for (const Step& s : steps) {
        browseFor->setCurrentIndex(s.kind);
        selectSource(QString::fromLatin1(s.source));
        EXPECT_EQ(render(*tree), s.expected) << s.kind << " " << s.source;
    }
    EXPECT_TRUE(MessageBoxes::shownTexts().isEmpty());
}

TEST_F(BrowseTest, AModuleWithoutAUsablePaletteShowsOneMessageAndAnEmptyTree) {
#if !defined(_WIN32)
    // A pipe in the place of a module file must not hold the dialog up.
    ASSERT_EQ(mkfifo(dir.file("nwn/modules/Pipe.mod").c_str(), 0600), 0);
#endif
    auto dialog = open(BrowseKind::Creatures);
    const QString failed = text(strings::PaletteLoadFailed);
    std::vector<const char*> sources = {"Empty.mod", "Broken.mod"};
#if !defined(_WIN32)
    sources.push_back("Pipe.mod");
#endif
    for (const char* name : sources) {
        // Cleared for each source, so the comparison with a one-element list proves exactly one
        // message per failed load and not a running total.
        MessageBoxes::clearLog();
        selectSource(QString::fromLatin1(name));
        EXPECT_EQ(MessageBoxes::shownTexts(), QStringList{failed}) << name;
        EXPECT_EQ(tree->topLevelItemCount(), 0) << name;
        EXPECT_FALSE(ok->isEnabled()) << name;
    }
    MessageBoxes::clearLog();
    // A failed load must leave the dialog usable: a good module chosen afterwards fills the tree
    // without another message.
    selectSource(QStringLiteral("Custom.mod"));
    EXPECT_EQ(render(*tree), "Own/\n  Ogre [cus_ogre]\n");
    EXPECT_TRUE(MessageBoxes::shownTexts().isEmpty());
}

TEST_F(BrowseTest, ReturnsTheResrefOfANameWithBracketsAndRemembersTheSource) {
    {
        // Enter in the tree is OK.
        auto dialog = open(BrowseKind::Items);
        dialog->show();
        tree->setCurrentItem(findItem(*tree, QStringLiteral("Sword [gold] [gold_sword]")));
        ASSERT_TRUE(ok->isEnabled());
        // The key goes to the tree, not to the OK button, so this checks that the dialog acts on
        // Return while the tree has the focus.
        QTest::keyClick(tree, Qt::Key_Return);
        EXPECT_EQ(dialog->result(), QDialog::Accepted);
        EXPECT_EQ(browser->conclude(*dialog), std::optional<std::string>("gold_sword"));
        EXPECT_EQ(browser->lastSource(), QStringLiteral("Neverwinter Nights"));
    }
    {
        // A double-click on a blueprint is OK.
        auto dialog = open(BrowseKind::Creatures);
        selectSource(QStringLiteral("Custom.mod"));
        QTreeWidgetItem* ogre = findItem(*tree, QStringLiteral("Ogre [cus_ogre]"));
        ASSERT_NE(ogre, nullptr);
        // A row under a collapsed category has no rectangle on screen, so the categories are
        // opened before the click point is worked out.
        tree->expandAll();
        dialog->show();
        // A double-click as the system delivers it: press, release, double-click, release.
        const QPoint at = tree->visualItemRect(ogre).center();
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(tree->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseRelease(tree->viewport(), Qt::LeftButton, {}, at);
        EXPECT_EQ(dialog->result(), QDialog::Accepted);
        EXPECT_EQ(browser->conclude(*dialog), std::optional<std::string>("cus_ogre"));
        EXPECT_EQ(browser->lastSource(), QStringLiteral("Custom.mod"));
    }
    {
        // The next dialog of the run opens on that module; Cancel returns nothing.
        auto dialog = open(BrowseKind::Placeables);
        EXPECT_EQ(source->currentText(), QStringLiteral("Custom.mod"));
        EXPECT_EQ(render(*tree), "Own/\n  Barrel [cus_barrel]\n");
        dialog->reject();
        // Cancelling gives no resref and leaves the remembered module as it was.
        EXPECT_EQ(browser->conclude(*dialog), std::nullopt);
        EXPECT_EQ(browser->lastSource(), QStringLiteral("Custom.mod"));
    }
    // The browser still remembers Custom.mod, but the next dialog no longer lists it and falls
    // back to entry 0, the game's own palettes.
    std::filesystem::remove(dir.file("nwn/modules/Custom.mod"));
    auto dialog = open(BrowseKind::Placeables);
    EXPECT_EQ(source->currentIndex(), 0);  // the module has gone
}

TEST_F(BrowseTest, LastSourceIsMatchedWithoutRegardToCase) {
    makeBrowser();
    browser->prepare(nullptr, BrowseKind::Items, {});  // locates the game
    const struct {
        const char* last;
        int index;
    } cases[] = {{"", 0}, {"custom.MOD", 2}, {"Empty.mod", 3}, {"Gone.mod", 0}, {"Custom", 0}};
    // The indexes follow the sorted list: 0 the game, 1 Broken.mod, 2 Custom.mod, 3 Empty.mod.
    // Only case is ignored, so "Custom" without its extension does not match and gives 0, as an
    // empty or vanished name does.
    for (const auto& c : cases) {
        BrowseDialog dialog(browser->game(), BrowseKind::Creatures, {}, QString::fromLatin1(c.last));
        EXPECT_EQ(dialog.findChild<QComboBox*>(QStringLiteral("sourceCombo"))->currentIndex(), c.index) << c.last;
    }
}

TEST_F(BrowseTest, GameNotFoundNamesTheFoldersAndOffersToChooseOne) {
    // SetUp stored a valid game folder, which would be found without a question.
    settings.strings.clear();
    writeGame(dir, "elsewhere");
    dir.write("unreadable/chitin.key", "");  // a key file, but no game in it
    // Neither folder is created, so both candidates fail and have to be named in the message.
    const std::string steam = dir.file("steam"), gog = dir.file("gog");
    struct Case {
        const char* what;
        std::string setting;
        std::deque<Answer> answers;
        std::deque<std::optional<QString>> folders;
        std::vector<std::string> listed;  // folders the first message names
        int messages;
        bool found;
    };
    const QString good = QString::fromStdString(dir.file("elsewhere"));
    // In the fourth case the stored folder fails, Yes leads to "none2", which fails too, and the
    // second question is declined: two messages and one folder dialog. In the last case the key
    // file exists but is empty, so that folder is also reported as not found.
    const Case cases[] = {
        {"declined", "", {Answer::No}, {}, {steam, gog}, 1, false},
        {"folder chosen", "", {Answer::Yes}, {good}, {steam, gog}, 1, true},
        {"folder dialog cancelled", "", {Answer::Yes}, {std::nullopt}, {steam, gog}, 1, false},
        {"a wrong folder, then declined", dir.file("none"), {Answer::Yes, Answer::No},
         {QString::fromStdString(dir.file("none2"))}, {dir.file("none"), steam, gog}, 2, false},
        {"a folder whose files cannot be read, then the right one", dir.file("unreadable"), {Answer::Yes},
         {good}, {dir.file("unreadable") + "/"}, 1, true},
    };
    for (const Case& c : cases) {
        // A case that finds the game stores its folder in the settings. Without this reset, the
        // case after "folder chosen" would find the game and ask nothing.
        if (c.setting.empty()) settings.strings.clear();
        else settings.strings[GameBrowser::kGameFolderKey] = c.setting;
        MessageBoxes::script(c.answers);
        MessageBoxes::clearLog();
        FileDialogs::script(c.folders);
        FileDialogs::clearLog();
        makeBrowser({steam, gog});
        // The questions are asked while the dialog is being prepared, so both scripts have to be
        // in place before this call.
        auto dialog = open(BrowseKind::Items);
        const QStringList shown = MessageBoxes::shownTexts();
        ASSERT_EQ(shown.size(), c.messages) << c.what;
        EXPECT_TRUE(shown.front().startsWith(QStringLiteral("Unable to locate NWN."))) << c.what;
        for (const std::string& folder : c.listed)
            EXPECT_TRUE(shown.front().contains(QString::fromStdString(folder))) << c.what << " " << folder;
        EXPECT_EQ(MessageBoxes::unexpectedCount(), 0) << c.what;
        // Every scripted folder answer must have been asked for, so an unused one fails the case
        // just as an extra question would.
        EXPECT_EQ(FileDialogs::askedCount(), static_cast<int>(c.folders.size())) << c.what;
        if (c.found) {
            EXPECT_EQ(settings.readString(GameBrowser::kGameFolderKey), dir.file("elsewhere")) << c.what;
            EXPECT_EQ(render(*tree), kItemTree) << c.what;
            // The game's own entry plus the three modules that writeGame puts in the folder.
            EXPECT_EQ(source->count(), 4) << c.what;
        } else {
            // Empty: nothing to pick, only Cancel closes it.
            EXPECT_EQ(source->count(), 0) << c.what;
            EXPECT_EQ(tree->topLevelItemCount(), 0) << c.what;
            EXPECT_FALSE(ok->isEnabled()) << c.what;
        }
    }
}

TEST_F(BrowseTest, AGameNotFoundIsLookedForAgainAtTheNextBrowse) {
    settings.strings.clear();
    MessageBoxes::script({Answer::No});
    makeBrowser();
    open(BrowseKind::Items);
    EXPECT_EQ(MessageBoxes::shownTexts().size(), 1);
    // The same browser is used again and only the setting has changed, so a remembered failure
    // would show here as a second message or an empty tree.
    settings.strings[GameBrowser::kGameFolderKey] = dir.file("nwn");
    MessageBoxes::clearLog();
    auto dialog = open(BrowseKind::Items);
    EXPECT_TRUE(MessageBoxes::shownTexts().isEmpty());
    EXPECT_EQ(render(*tree), kItemTree);
}

// Talk tables and palettes are Windows-1252: 0x92 is a right single
// quotation mark (a C1 control in Latin-1), 0xE9 an e acute.
TEST_F(BrowseTest, GameTextsAreReadAsWindows1252) {
    // Replaces the talk table from SetUp before a browser reads it, keeping four entries so that
    // the palettes' references still fit. The hex escapes end where they do only because "l" and
    // "s" are not hex digits; a letter from a to f there would be read as part of the number.
    dir.write("nwn/dialog.tlk",
              test::buildTlk({"Armes de l'\xE9lite", "Greater Archer\x92s Belt", "Beasts", "Furniture"}));
    auto dialog = open(BrowseKind::Items);
    ASSERT_EQ(tree->topLevelItemCount(), 2);
    EXPECT_EQ(tree->topLevelItem(0)->text(0), QStringLiteral("Armes de l'\u00e9lite"));
    tree->expandAll();
    QTreeWidgetItem* belt = findItem(*tree, QStringLiteral("Greater Archer\u2019s Belt [nw_wswls001]"));
    ASSERT_NE(belt, nullptr) << render(*tree);
    tree->setCurrentItem(belt);
    dialog->resize(420, 360);
    dialog->show();
    const QString folder = qEnvironmentVariable("LOOTFORGE_SHOTS");
    // The picture is written only when the variable names a folder, so an ordinary run leaves no
    // file behind.
    if (!folder.isEmpty()) dialog->grab().save(QDir(folder).filePath(QStringLiteral("browse-game-texts.png")));
}

TEST_F(BrowseTest, BrowseDialogScreenshot) {
    // The preselected creature opens its category, so the picture shows an expanded branch, a
    // selected row and both combos enabled.
    auto dialog = open(BrowseKind::CreaturesOrPlaceables, "nw_bear");
    dialog->show();
    const QPixmap shot = dialog->grab();
    EXPECT_FALSE(shot.isNull());
    const QString folder = qEnvironmentVariable("LOOTFORGE_SHOTS");
    if (!folder.isEmpty()) {
        EXPECT_TRUE(shot.save(QDir(folder).filePath(QStringLiteral("browse-dialog.png"))));
    }
}

}  // namespace
