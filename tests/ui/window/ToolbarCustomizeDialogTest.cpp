// The toolbar customisation dialog: buttons on offer, the toolbar's buttons,
// Add, Remove, Move Up, Move Down and Reset, and the options panel.

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include "model/ToolbarLayout.h"
#include "ui/window/ToolbarCustomizeDialog.h"

using namespace lootforge;
using namespace lootforge::ui;

namespace {

// Command ids as they appear in a layout vector. A separator has no constant and is written as a
// plain 0, so {New, 0, Delete} is two buttons with a separator between them.
constexpr int New = 57600, Open = 57601, Save = 57603, InsertIn = 40006, Properties = 40001, MoveUp = 40013,
              Delete = 40004, About = 57664;

// Each test builds a real dialog from a layout, drives its child widgets, and reads the outcome
// back through layout() and options(). The widgets are found by object name, so renaming one in
// the dialog breaks these tests even if nothing visible changes.
class ToolbarCustomizeDialogTest : public ::testing::Test {
protected:
    // May be called several times in one test. The new dialog replaces the old one, whose child
    // widgets die with it, so all four pointers are looked up again; a widget pointer kept from
    // before a second call dangles.
    void open(const std::vector<int>& layout, ToolbarOptions options = {}) {
        dialog = std::make_unique<ToolbarCustomizeDialog>(layout, options);
        available = dialog->findChild<QListWidget*>(QStringLiteral("availableList"));
        current = dialog->findChild<QListWidget*>(QStringLiteral("currentList"));
        textCombo = dialog->findChild<QComboBox*>(QStringLiteral("textOptionsCombo"));
        iconCombo = dialog->findChild<QComboBox*>(QStringLiteral("iconOptionsCombo"));
        ASSERT_TRUE(available && current && textCombo && iconCombo);
    }
    // Uses EXPECT rather than ASSERT because googletest's ASSERT macros need a function that
    // returns void. The streamed name tells which lookup failed.
    QPushButton* button(const char* name) const {
        auto* b = dialog->findChild<QPushButton*>(QLatin1String(name));
        EXPECT_TRUE(b) << name;
        return b;
    }
    void click(const char* name) const {
        QPushButton* b = button(name);
        // QPushButton::click() does nothing on a disabled button, so without this check a wrongly
        // disabled button would only show up later as a puzzling layout mismatch.
        ASSERT_TRUE(b->isEnabled()) << name;
        b->click();
    }
    static QStringList texts(const QListWidget* list) {
        QStringList out;
        for (int row = 0; row < list->count(); ++row) out << list->item(row)->text();
        return out;
    }

    std::unique_ptr<ToolbarCustomizeDialog> dialog;
    QListWidget* available = nullptr;
    QListWidget* current = nullptr;
    QComboBox* textCombo = nullptr;
    QComboBox* iconCombo = nullptr;
};

TEST_F(ToolbarCustomizeDialogTest, OffersTheSeparatorAndTheButtonsNotOnTheToolbar) {
    open(defaultToolbarLayout());
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Customize Toolbar"));
    // The default toolbar holds every command on offer except About, and the separator is on offer
    // whatever the toolbar holds.
    EXPECT_EQ(texts(available), (QStringList{"Separator", "About"}));
    EXPECT_EQ(texts(current),
              (QStringList{"New", "Open", "Save", "Separator", "Create In", "Create After", "Create Table", "Separator",
                           "Properties", "Table Properties", "Separator", "Delete", "Separator", "Move Up",
                           "Move Down"}));
    for (int row = 0; row < current->count(); ++row) EXPECT_FALSE(current->item(row)->icon().isNull()) << row;
    // The dialog's layout() returns the toolbar's ids as a vector, not the QLayout that
    // QWidget::layout() would give. An untouched dialog returns what it was given.
    EXPECT_EQ(dialog->layout(), defaultToolbarLayout());

    // An empty toolbar: everything on offer in the table's order; ids that
    // are not toolbar commands are left out.
    open({12345, 57602});
    EXPECT_EQ(texts(available), (QStringList{"Separator", "New", "Open", "Save", "Create In", "Create After",
                                             "Create Table", "Properties", "Table Properties", "Move Up",
                                             "Move Down", "Delete", "About"}));
    EXPECT_EQ(current->count(), 0);
    // With no rows on the toolbar there is nothing to remove or move, so all three buttons must be
    // disabled.
    EXPECT_FALSE(button("removeButton")->isEnabled());
    EXPECT_FALSE(button("moveUpButton")->isEnabled());
    EXPECT_FALSE(button("moveDownButton")->isEnabled());
    EXPECT_TRUE(dialog->layout().empty());
}

TEST_F(ToolbarCustomizeDialogTest, AddsAfterTheCurrentButtonAndRemoves) {
    open({New, Save});
    current->setCurrentRow(0);
    // New and Save are on the toolbar, so the offered list starts Separator, Open, Create In.
    available->setCurrentRow(1);  // Open
    ASSERT_EQ(available->currentItem()->text(), QStringLiteral("Open"));
    click("addButton");
    EXPECT_EQ(dialog->layout(), (std::vector<int>{New, Open, Save}));
    // The added button becomes the current one, so repeated adds line up in the order they were
    // clicked instead of reversing.
    EXPECT_EQ(current->currentRow(), 1);
    // The next button on offer takes Open's place; adding it goes after Open.
    EXPECT_EQ(available->currentItem()->text(), QStringLiteral("Create In"));
    click("addButton");
    available->setCurrentRow(0);
    click("addButton");  // a separator stays on offer
    click("addButton");
    // Create In went after Open at row 2, then the two separators followed at rows 3 and 4, each
    // after the one added before it. Save was pushed to the end.
    EXPECT_EQ(dialog->layout(), (std::vector<int>{New, Open, InsertIn, 0, 0, Save}));
    EXPECT_EQ(available->item(0)->text(), QStringLiteral("Separator"));

    // Nothing current on the toolbar: the button goes to the end.
    current->setCurrentRow(-1);
    // About comes last in the table's order, so the last offered row is About whatever else has
    // been taken.
    available->setCurrentRow(available->count() - 1);  // About
    click("addButton");
    EXPECT_EQ(dialog->layout().back(), About);

    current->setCurrentRow(2);  // Create In
    click("removeButton");
    EXPECT_EQ(dialog->layout(), (std::vector<int>{New, Open, 0, 0, Save, About}));
    EXPECT_EQ(available->currentItem()->text(), QStringLiteral("Create In"));  // back on offer, in table order
    // New and Open are still on the toolbar, so Create In is the first command on offer, right
    // below the separator at row 0.
    EXPECT_EQ(available->row(available->currentItem()), 1);
    // The selection stays at row 2, which now holds the first separator; the next click on Remove
    // therefore takes that separator.
    EXPECT_EQ(current->currentRow(), 2);
    click("removeButton");  // a separator goes without coming on offer twice
    EXPECT_EQ(dialog->layout(), (std::vector<int>{New, Open, 0, Save, About}));
    EXPECT_EQ(texts(available).count(QStringLiteral("Separator")), 1);
}

TEST_F(ToolbarCustomizeDialogTest, MovesButtonsWithinTheToolbar) {
    open({New, 0, Delete});
    current->setCurrentRow(0);
    EXPECT_FALSE(button("moveUpButton")->isEnabled());
    // New trades places with its neighbour at each click: {0, New, Delete}, then {0, Delete, New}.
    // The second click works only because the selection moves along with the button.
    click("moveDownButton");
    click("moveDownButton");
    EXPECT_EQ(dialog->layout(), (std::vector<int>{0, Delete, New}));
    EXPECT_EQ(current->currentRow(), 2);
    EXPECT_FALSE(button("moveDownButton")->isEnabled());
    click("moveUpButton");
    EXPECT_EQ(dialog->layout(), (std::vector<int>{0, New, Delete}));
    EXPECT_TRUE(button("moveUpButton")->isEnabled());
    EXPECT_TRUE(button("moveDownButton")->isEnabled());
}

TEST_F(ToolbarCustomizeDialogTest, ResetGivesTheDefaultLayout) {
    open({Properties, MoveUp});
    click("resetButton");
    EXPECT_EQ(dialog->layout(), defaultToolbarLayout());
    EXPECT_EQ(texts(available), (QStringList{"Separator", "About"}));
}

TEST_F(ToolbarCustomizeDialogTest, ShowsAndReturnsTheOptions) {
    struct Case {
        ToolbarOptions given;
        const char* text;
        const char* icons;
        ToolbarOptions returned;
    };
    // The combo box index is the option's value, so {2, 1} selects the third text entry and the
    // second icon entry.
    const Case cases[] = {
        {{1, 1}, "Show text labels", "Large icons", {1, 1}},
        {{0, 0}, "No text labels", "Small icons", {0, 0}},
        {{2, 1}, "Selective text on right", "Large icons", {2, 1}},
        {{7, -3}, "No text labels", "Small icons", {0, 0}},  // out of range: shown and kept as 0
    };
    for (const Case& c : cases) {
        open({New}, c.given);
        EXPECT_EQ(textCombo->currentText(), QLatin1String(c.text)) << c.given.text;
        EXPECT_EQ(iconCombo->currentText(), QLatin1String(c.icons)) << c.given.icons;
        EXPECT_EQ(dialog->options(), c.returned);
    }
    EXPECT_EQ(textCombo->count(), 3);
    EXPECT_EQ(textCombo->itemText(1), QStringLiteral("Show text labels"));
    EXPECT_EQ(textCombo->itemText(2), QStringLiteral("Selective text on right"));
    EXPECT_EQ(iconCombo->count(), 2);

    // The dialog left by the last case shows 0 and 0, so both calls really change the selection.
    textCombo->setCurrentIndex(2);
    iconCombo->setCurrentIndex(1);
    EXPECT_EQ(dialog->options(), (ToolbarOptions{2, 1}));
    EXPECT_EQ(current->iconSize(), QSize(24, 24));  // the lists follow the icon option
    iconCombo->setCurrentIndex(0);
    EXPECT_EQ(current->iconSize(), QSize(16, 16));
}

TEST_F(ToolbarCustomizeDialogTest, ClosingKeepsTheChangesWhicheverWay) {
    open({New, Open});
    current->setCurrentRow(1);
    click("removeButton");
    textCombo->setCurrentIndex(0);
    dialog->show();
    QTest::keyClick(dialog.get(), Qt::Key_Escape);
    // Escape normally rejects a QDialog. Here it must give Accepted like the Close button, so that
    // a caller checking the result keeps the changes.
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_EQ(dialog->layout(), std::vector<int>{New});
    EXPECT_EQ(dialog->options().text, 0);

    open({New});
    dialog->show();
    click("closeButton");
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_FALSE(dialog->isVisible());
}

TEST_F(ToolbarCustomizeDialogTest, UsableFromTheKeyboard) {
    open(defaultToolbarLayout());
    for (const QLabel* label : dialog->findChildren<QLabel*>()) EXPECT_TRUE(label->buddy()) << label->text().toStdString();
    dialog->show();
    dialog->activateWindow();
    // Keyboard focus exists only in an active window; until then QApplication::focusWidget() would
    // not follow the Tab keys.
    ASSERT_TRUE(QTest::qWaitForWindowActive(dialog.get()));

    // Tab goes through the lists and buttons, then the options panel, then Close.
    const std::vector<QWidget*> chain{available,
                                      button("addButton"),
                                      button("removeButton"),
                                      current,
                                      button("moveUpButton"),
                                      button("moveDownButton"),
                                      button("resetButton"),
                                      textCombo,
                                      iconCombo,
                                      button("closeButton")};
    // Tab skips disabled widgets. A row that is neither first nor last enables both move buttons,
    // so the whole chain can be reached.
    current->setCurrentRow(1);  // Move Up and Move Down enabled
    available->setFocus();
    for (std::size_t i = 1; i < chain.size(); ++i) {
        // The key goes to whichever widget has the focus now, so each step starts where the
        // previous one ended. The loop begins at 1 because chain[0] was focused by hand.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), chain[i]) << i;
    }

    // Mnemonics reach the options and the buttons.
    QTest::keyClick(dialog.get(), Qt::Key_N, Qt::AltModifier);
    // A combo box has no mnemonic of its own; the key reaches it through its label's buddy, which
    // is why every label was checked for one above.
    EXPECT_EQ(QApplication::focusWidget(), iconCombo);
    QTest::keyClick(dialog.get(), Qt::Key_V, Qt::AltModifier);
    EXPECT_EQ(QApplication::focusWidget(), available);
    available->setCurrentRow(1);  // About
    // A mnemonic clicks its button after a short press animation.
    QTest::keyClick(dialog.get(), Qt::Key_A, Qt::AltModifier);
    // The default layout has 15 entries, so 16 means About has arrived. Checking at once could
    // read the layout before the click happens.
    EXPECT_TRUE(QTest::qWaitFor([&] { return dialog->layout().size() == 16; }));
    // Row 1, Open, was still current on the toolbar, so About lands at index 2.
    EXPECT_EQ(dialog->layout()[2], About);
    QTest::keyClick(dialog.get(), Qt::Key_E, Qt::AltModifier);
    EXPECT_TRUE(QTest::qWaitFor([&] { return dialog->layout() == defaultToolbarLayout(); }));

    // The Delete key takes the current button off the toolbar.
    current->setFocus();
    current->setCurrentRow(0);
    QTest::keyClick(current, Qt::Key_Delete);
    // New was at row 0; with it gone, Open is first.
    EXPECT_EQ(dialog->layout().front(), Open);
}

TEST_F(ToolbarCustomizeDialogTest, ToolbarCustomizeDialogScreenshot) {
    open(defaultToolbarLayout());  // large icons, as the toolbar starts
    current->setCurrentRow(4);
    dialog->show();
    const QPixmap shot = dialog->grab();
    EXPECT_FALSE(shot.isNull());
    // The picture is written only when this variable names a folder. Otherwise the test just
    // checks that the dialog can be rendered.
    const QString folder = qEnvironmentVariable("LOOTFORGE_SHOTS");
    if (!folder.isEmpty()) {
        EXPECT_TRUE(shot.save(QDir(folder).filePath(QStringLiteral("ToolbarCustomizeDialog.png"))));
    }
}

}  // namespace
