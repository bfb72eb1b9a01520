// What a screen reader and a keyboard user meet: every showing field,
// button and list of every window has a name, every Alt+letter of the main
// window has one owner, and menu items are read without their shortcut.

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QTextEdit>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "EveryWindow.h"
#include "QtTestPrinters.h"
#include "WidgetWalk.h"
#include "WindowFixture.h"

using namespace lootforge;
using namespace lootforge::test;

namespace {

// A field, button or list: what a screen reader stops at and must name.
bool needsName(QWidget& w) {
    if (qobject_cast<QHeaderView*>(&w)) return false;  // read as part of its view
    // A spin box's text part is read as the spin box.
    if (qobject_cast<QLineEdit*>(&w) && qobject_cast<QAbstractSpinBox*>(w.parentWidget())) return false;
    return qobject_cast<QAbstractButton*>(&w) || qobject_cast<QLineEdit*>(&w) ||
           qobject_cast<QAbstractSpinBox*>(&w) || qobject_cast<QComboBox*>(&w) ||
           qobject_cast<QAbstractItemView*>(&w) || qobject_cast<QTextEdit*>(&w) ||
           qobject_cast<QPlainTextEdit*>(&w);
}

bool hasLetterOrDigit(const QString& text) {
    return std::any_of(text.begin(), text.end(), [](QChar c) { return c.isLetterOrNumber(); });
}

TEST(AccessibilityTest, EveryShowingFieldButtonAndListHasAName) {
    int checked = 0;
    const QString shots = qEnvironmentVariable("LOOTFORGE_SHOTS");
    int shot = 0;
    forEveryWindow([&](const QString& name, QWidget& window) {
        SCOPED_TRACE(name.toStdString());
        if (!shots.isEmpty()) {
            EXPECT_TRUE(window.grab().save(
                QDir(shots).filePath(QStringLiteral("Window%1.png").arg(++shot, 2, 10, QLatin1Char('0')))));
        }
        for (QWidget* w : showingWidgets(window)) {
            if (!needsName(*w)) continue;
            ++checked;
            const QString read = accessibleName(*w);
            EXPECT_TRUE(hasLetterOrDigit(read)) << describe(*w).toStdString() << " is read as \""
                                                << read.toStdString() << '"';
        }
    });
    EXPECT_GT(checked, 100);
}

// The "..." buttons keep their dots and say what they open.
TEST(AccessibilityTest, BrowseButtonsSayWhatTheyOpen) {
    QStringList names;
    forEveryWindow([&](const QString&, QWidget& window) {
        for (QWidget* w : showingWidgets(window)) {
            auto* button = qobject_cast<QAbstractButton*>(w);
            if (button && button->text() == QStringLiteral("...")) names << accessibleName(*button);
        }
    });
    names.removeDuplicates();
    names.sort();
    EXPECT_EQ(names, (QStringList{QStringLiteral("Browse for a creature blueprint"),
                                  QStringLiteral("Browse for a creature or placeable blueprint"),
                                  QStringLiteral("Browse for a placeable blueprint"),
                                  QStringLiteral("Browse for an item blueprint")}));
}

// The Alt+letter keys of the main window and what takes each: the menu
// bar's menus, and the labels (of a field), buttons and group boxes of the
// window and its panels, shown or not.
std::map<QString, QStringList> mnemonicOwners(QMainWindow& window) {
    std::map<QString, QStringList> owners;
    auto take = [&](const QString& text, const QString& owner) {
        const QKeySequence key = QKeySequence::mnemonic(text);
        if (!key.isEmpty()) owners[key.toString()] << owner;
    };
    for (QAction* menu : window.menuBar()->actions()) take(menu->text(), menu->text());
    for (QWidget* w : window.findChildren<QWidget*>()) {
        if (w->window() != &window) continue;  // menus and other popups
        if (auto* label = qobject_cast<QLabel*>(w); label && label->buddy()) take(label->text(), label->text());
        if (auto* button = qobject_cast<QAbstractButton*>(w)) take(button->text(), button->text());
        if (auto* box = qobject_cast<QGroupBox*>(w)) take(box->title(), box->title());
    }
    return owners;
}

TEST(AccessibilityTest, EveryMnemonicOfTheMainWindowHasOneOwner) {
    WindowFixture w;
    const auto owners = mnemonicOwners(w.window);
    EXPECT_GE(owners.size(), 10u);  // the four menus and the Drop Odds fields
    for (const auto& [key, who] : owners)
        EXPECT_EQ(who.size(), 1) << key.toStdString() << ": " << who.join(QStringLiteral(", ")).toStdString();
    EXPECT_EQ(owners.at(QStringLiteral("Alt+F")), QStringList{QStringLiteral("&File")});
}

// Menu items are read by their name alone; the shortcut is read as the
// item's accelerator, and the menu still shows it.
TEST(AccessibilityTest, MenuItemsAreReadWithoutTheirShortcut) {
    WindowFixture w;
    QList<QMenu*> menus{&w.window.treeContextMenu()};
    for (QAction* a : w.window.menuBar()->actions()) menus << a->menu();
    int items = 0;
    for (QMenu* menu : menus) {
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(menu);
        ASSERT_TRUE(face);
        for (int i = 0; i < face->childCount(); ++i) {
            const QString name = face->child(i)->text(QAccessible::Name);
            EXPECT_FALSE(name.contains(QLatin1Char('\t'))) << name.toStdString();
            ++items;
        }
    }
    EXPECT_GT(items, 30);

    QMenu* file = w.window.menuBar()->actions()[0]->menu();
    QAction* save = w.window.actions().action(ui::command::Save);
    QAccessibleInterface* item = QAccessible::queryAccessibleInterface(file)->child(file->actions().indexOf(save));
    ASSERT_TRUE(item);
    EXPECT_EQ(item->text(QAccessible::Name), QStringLiteral("Save"));
    EXPECT_EQ(item->text(QAccessible::Accelerator), QStringLiteral("Ctrl+S"));
    EXPECT_EQ(save->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_S));

    const QString shots = qEnvironmentVariable("LOOTFORGE_SHOTS");
    if (!shots.isEmpty()) {
        file->popup(w.window.mapToGlobal(QPoint(0, 0)));
        QApplication::processEvents();
        EXPECT_TRUE(file->grab().save(QDir(shots).filePath(QStringLiteral("FileMenu.png"))));
        file->hide();
    }
}

}  // namespace
