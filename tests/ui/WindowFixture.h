#pragma once
// A main window for tests: in-memory settings, scripted dialogs, shown, with
// helpers to select tree items by rows. Message boxes nobody scripted fail
// the test; a changed document is let go without the save prompt.

#include <QAction>

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "MapSettings.h"
#include "ScriptedDialogs.h"
#include "ui/window/Commands.h"
#include "ui/FileDialogs.h"
#include "ui/window/MainWindow.h"
#include "ui/MessageBoxes.h"
#include "ui/tree/TableTree.h"
#include "ui/tree/TableTreeModel.h"

namespace lootforge::test {

// Document text with CR LF line ends, as the editor writes it.
inline std::string crlf(std::initializer_list<const char*> lines) {
    std::string out;
    for (const char* l : lines) out += std::string(l) + "\r\n";
    return out;
}

// Loot (global, number 100) runs Gems and drops a sword; Gems holds two
// items; Coins stands alone and empty.
inline const std::string& lootGemsCoins() {
    static const std::string text = crlf({
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>", "<lootforge-data>",
    " <Table>", "  <Name>Loot</Name>", "  <Command>1</Command>", "  <Global>1</Global>",
    "  <TableType>0</TableType>", "  <Number>100</Number>",
    "  <TableRef>", "   <Chance>1</Chance>", "   <Name>Gems</Name>", "  </TableRef>",
    "  <Item>", "   <Chance>3</Chance>", "   <Name>sword</Name>", "  </Item>",
    " </Table>",
    " <Table>", "  <Name>Gems</Name>", "  <Command>1</Command>", "  <TableType>0</TableType>",
    "  <Item>", "   <Chance>10</Chance>", "   <Name>ruby</Name>", "  </Item>",
    "  <Item>", "   <Chance>20</Chance>", "   <Name>opal</Name>", "  </Item>",
    " </Table>",
    " <Table>", "  <Name>Coins</Name>", "  <Command>1</Command>", "  <TableType>0</TableType>",
    " </Table>",
    "</lootforge-data>",
});
    return text;
}

// Loot (global, number 100) refers to Gems twice; Gems holds two items;
// Coins stands alone and empty.
inline const std::string& lootGemsTwiceCoins() {
    static const std::string text = crlf({
    "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>", "<lootforge-data>",
    " <Table>", "  <Name>Loot</Name>", "  <Command>1</Command>", "  <Global>1</Global>",
    "  <TableType>0</TableType>", "  <Number>100</Number>",
    "  <TableRef>", "   <Chance>1</Chance>", "   <Name>Gems</Name>", "  </TableRef>",
    "  <TableRef>", "   <Chance>2</Chance>", "   <Name>Gems</Name>", "  </TableRef>",
    " </Table>",
    " <Table>", "  <Name>Gems</Name>", "  <Command>1</Command>", "  <TableType>0</TableType>",
    "  <Item>", "   <Chance>10</Chance>", "   <Name>ruby</Name>", "  </Item>",
    "  <Item>", "   <Chance>20</Chance>", "   <Name>opal</Name>", "  </Item>",
    " </Table>",
    " <Table>", "  <Name>Coins</Name>", "  <Command>1</Command>", "  <TableType>0</TableType>",
    " </Table>",
    "</lootforge-data>",
});
    return text;
}

struct WindowFixture {
    WindowFixture() : window(settings, dialogs) {
        ui::MessageBoxes::clearLog();
        ui::FileDialogs::clearLog();
        window.show();
    }
    ~WindowFixture() {
        window.document().modified = false;  // no save prompt on the way out
        EXPECT_EQ(ui::MessageBoxes::unexpectedCount(), 0)
            << ui::MessageBoxes::shownTexts().join(QLatin1Char('|')).toStdString();
    }

    TableDocument& doc() { return window.document(); }
    ui::TableTreeModel& model() { return window.treeModel(); }
    // Expands and selects the item at the path of rows from the roots.
    QModelIndex select(std::initializer_list<int> rows) {
        QModelIndex at;
        for (int r : rows) {
            if (model().canFetchMore(at)) model().fetchMore(at);
            window.tree().expand(at);
            at = model().index(r, 0, at);
        }
        window.tree().setCurrentIndex(at);
        window.refreshCommandStates();
        return at;
    }
    bool enabled(int id) { return window.actions().action(id)->isEnabled(); }
    std::string label(const QModelIndex& i) { return i.data().toString().toStdString(); }

    MapSettings settings;
    ScriptedDialogs dialogs;
    ui::MainWindow window;
};

}  // namespace lootforge::test
