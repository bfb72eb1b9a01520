// Drag and drop in the table tree, driven by the drag events a real drag
// sends to the view: a drop that reorders, a drop onto a reference, a table
// dropped on a table, a Ctrl-drop that copies, and a drop refused before
// release (a cycle). Each drop is one step of the history.

#include <QAction>
#include <QApplication>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QPixmap>

#include <gtest/gtest.h>

#include <memory>

#include "WindowFixture.h"
#include "model/Entries.h"
#include "ui/odds/DropOddsPanel.h"
#include "ui/window/UndoHistory.h"

using namespace lootforge;
using namespace lootforge::ui;
using lootforge::test::lootGemsCoins;

namespace {


enum class Where { Above, On, Below };

// A drag without a platform drag in progress: the application routes drag
// events only to the target of a real drag, so they go to the view's
// viewport handler, where a real drag's events arrive.
struct ViewportAccess : QAbstractItemView {
    using QAbstractItemView::viewportEvent;
};
void deliver(QAbstractItemView& view, QEvent* event) { (view.*(&ViewportAccess::viewportEvent))(event); }

struct Window : lootforge::test::WindowFixture {
    Window() {
        EXPECT_TRUE(doc().loadDocumentFrom(lootGemsCoins(), "test.xml"));
        window.oddsPanel().hide();  // the tree takes the window's width
        window.resize(420, 300);
    }
    QAction* undo() { return window.history().undoAction(); }
    Table& table(const char* name) { return *doc().findTable(name, TableType::Treasure); }
    std::vector<std::string> names(const char* name) {
        std::vector<std::string> out;
        for (const auto& e : table(name).entries) out.push_back(e->Name);
        return out;
    }

    // Drags the item at `from` over the item at `to` and, unless told to
    // hold, releases it there. Answers whether the view accepted the drag
    // over the target (the pointer shows the forbidden cursor otherwise)
    // and whether the drop was taken.
    struct Outcome {
        bool accepted = false;
        bool dropped = false;
    };
    Outcome drag(std::initializer_list<int> from, std::initializer_list<int> to, Where where,
                 Qt::KeyboardModifiers keys = Qt::NoModifier, QPixmap* shot = nullptr) {
        const QModelIndex source = select(from);
        std::unique_ptr<QMimeData> data(model().mimeData({source}));
        const QModelIndex target = select(to);
        window.tree().setCurrentIndex(source);
        TableTree& tree = window.tree();
        tree.scrollTo(target);
        tree.doItemsLayout();  // the rows expanded above get their places
        const QRect r = tree.visualRect(target);
        EXPECT_TRUE(r.isValid());
        const QPoint at = where == Where::Above   ? QPoint(r.center().x(), r.top() + 1)
                          : where == Where::Below ? QPoint(r.center().x(), r.bottom() - 1)
                                                  : r.center();
        const Qt::DropActions actions = Qt::MoveAction | Qt::CopyAction;
        const Qt::DropAction action = (keys & Qt::ControlModifier) ? Qt::CopyAction : Qt::MoveAction;
        QDragEnterEvent enter(at, actions, data.get(), Qt::LeftButton, keys);
        enter.setDropAction(action);
        deliver(tree, &enter);
        QDragMoveEvent move(at, actions, data.get(), Qt::LeftButton, keys);
        move.setDropAction(action);
        deliver(tree, &move);
        Outcome outcome;
        outcome.accepted = move.isAccepted();
        if (shot) *shot = window.grab();
        QDropEvent drop(QPointF(at), actions, data.get(), Qt::LeftButton, keys);
        drop.setDropAction(action);
        deliver(tree, &drop);
        outcome.dropped = drop.isAccepted();
        return outcome;
    }
};

TEST(TreeDragDropTest, ADropWithinItsTableReordersAsOneStep) {
    Window w;
    const std::string before = w.doc().toXml();
    // opal above ruby, both inside Loot's reference to Gems.
    const auto outcome = w.drag({0, 1, 0, 1}, {0, 1, 0, 0}, Where::Above);
    EXPECT_TRUE(outcome.accepted);
    EXPECT_TRUE(outcome.dropped);
    EXPECT_EQ(w.names("Gems"), (std::vector<std::string>{"opal", "ruby"}));
    EXPECT_EQ(w.undo()->text(), QStringLiteral("&Undo Move"));
    w.undo()->trigger();
    EXPECT_EQ(w.doc().toXml(), before);
}

TEST(TreeDragDropTest, ADropOntoAReferenceMovesIntoItsTable) {
    Window w;
    // sword onto Loot's reference to Gems.
    const auto outcome = w.drag({0, 1, 1}, {0, 1, 0}, Where::On);
    EXPECT_TRUE(outcome.accepted);
    EXPECT_EQ(w.names("Gems"), (std::vector<std::string>{"ruby", "opal", "sword"}));
    EXPECT_EQ(w.names("Loot"), std::vector<std::string>{"Gems"});
    EXPECT_EQ(w.label(w.select({0, 1, 0, 2})), "Chance 3 - sword");  // shown inside the reference
}

TEST(TreeDragDropTest, ACtrlDropCopiesAndATableDropAddsAReference) {
    Window w;
    // ruby, with Ctrl, onto Coins: copied.
    auto outcome = w.drag({0, 1, 0, 0}, {0, 0}, Where::On, Qt::ControlModifier);
    EXPECT_TRUE(outcome.dropped);
    EXPECT_EQ(w.names("Coins"), std::vector<std::string>{"ruby"});
    EXPECT_EQ(w.names("Gems"), (std::vector<std::string>{"ruby", "opal"}));
    EXPECT_EQ(w.undo()->text(), QStringLiteral("&Undo Copy"));

    // Coins onto Loot: Loot now runs Coins, which leaves its root.
    outcome = w.drag({0, 0}, {0, 1}, Where::On);
    EXPECT_TRUE(outcome.dropped);
    EXPECT_EQ(w.names("Loot"), (std::vector<std::string>{"Gems", "sword", "Coins"}));
    EXPECT_EQ(w.table("Coins").referenceCount, 1);
    EXPECT_EQ(w.model().rowCount(w.model().rootIndex(TableType::Treasure)), 1);
    EXPECT_EQ(w.undo()->text(), QStringLiteral("&Undo Add Reference"));
}

TEST(TreeDragDropTest, ADropThatWouldCloseACycleIsRefusedBeforeRelease) {
    Window w;
    const std::string before = w.doc().toXml();
    // Loot onto its own reference to Gems: Gems would run Loot, which runs Gems.
    QPixmap shot;
    const auto outcome = w.drag({0, 1}, {0, 1, 0}, Where::On, Qt::NoModifier, &shot);
    EXPECT_FALSE(outcome.accepted);
    EXPECT_FALSE(outcome.dropped);
    EXPECT_EQ(w.doc().toXml(), before);
    EXPECT_FALSE(w.undo()->isEnabled());
}

// With LOOTFORGE_SHOTS set to a folder, saves a picture of a drop in
// progress there: the indicator between two entries of a table.
TEST(TreeDragDropTest, PictureOfADropInProgress) {
    Window w;
    w.select({0, 1, 0, 1});
    w.select({0, 0});
    QPixmap shot;
    // sword, on its way to stand between ruby and opal.
    const auto outcome = w.drag({0, 1, 1}, {0, 1, 0, 1}, Where::Above, Qt::NoModifier, &shot);
    EXPECT_TRUE(outcome.accepted);
    EXPECT_FALSE(shot.isNull());
    const QString folder = qEnvironmentVariable("LOOTFORGE_SHOTS");
    if (!folder.isEmpty()) shot.save(folder + QStringLiteral("/drag-drop.png"));
    EXPECT_EQ(w.names("Gems"), (std::vector<std::string>{"ruby", "sword", "opal"}));
}

}  // namespace
