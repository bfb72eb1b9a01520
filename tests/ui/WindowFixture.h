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
