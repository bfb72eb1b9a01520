// The export's save dialog: its settings, the style panel below the
// file-type row, the overwrite question, and choose() without a dialog.

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include "QtTestPrinters.h"
#include "ui/dialogs/ExportOptionsDialog.h"
#include "ui/FileDialogs.h"
#include "ui/MessageBoxes.h"

using namespace lootforge;
using namespace lootforge::ui;

namespace {

// Tests the export's save dialog on two paths. Most tests build an ExportOptionsDialog, reach its
// two lists through Panel and compare the list positions with the styles the dialog reports. The
// static choose() is tested without a window: FileDialogs supplies the path and setNextStyles the
// styles. Scripted paths, scripted answers and the message log are static and outlive a test, so
// the tests that fill them empty them again at the end.
QStringList itemsOf(const QComboBox& combo) {
    QStringList out;
    for (int i = 0; i < combo.count(); ++i) out << combo.itemText(i);
    return out;
}

// Looks up the widgets by object name. A missing one gives a null pointer, so tests assert the
// pointers they rely on before using them. The dialog owns the widgets, so a Panel must not be
// used after its dialog is gone.
struct Panel {
    explicit Panel(ExportOptionsDialog& dialog)
        : style(dialog.findChild<QComboBox*>(QStringLiteral("exportStyleCombo"))),
          debug(dialog.findChild<QComboBox*>(QStringLiteral("debugStyleCombo"))),
          styleLabel(dialog.findChild<QLabel*>(QStringLiteral("exportStyleLabel"))),
          debugLabel(dialog.findChild<QLabel*>(QStringLiteral("debugStyleLabel"))),
          typeList(dialog.findChild<QWidget*>(QStringLiteral("fileTypeCombo"))),
          typeLabel(dialog.findChild<QWidget*>(QStringLiteral("fileTypeLabel"))) {}
    QComboBox* style;
    QComboBox* debug;
    QLabel* styleLabel;
    QLabel* debugLabel;
    QWidget* typeList;
    QWidget* typeLabel;
};

}  // namespace

TEST(ExportOptionsDialogTest, IsASaveDialogForScriptsWithBothListsAtTheirFirstItem) {
    ExportOptionsDialog dialog;
    EXPECT_EQ(dialog.acceptMode(), QFileDialog::AcceptSave);
    // The style lists sit inside the dialog's own layout, which is only possible with Qt's widget
    // dialog, not with the platform's.
    EXPECT_TRUE(dialog.testOption(QFileDialog::DontUseNativeDialog));
    EXPECT_EQ(dialog.nameFilters().size(), 2);
    EXPECT_EQ(dialog.nameFilters().front(), QStringLiteral("NWScript (*.nss)"));
    // Only the start is compared, so both "(*)" and "(*.*)" would pass.
    EXPECT_TRUE(dialog.nameFilters().back().startsWith(QStringLiteral("All Files (*")));
    EXPECT_EQ(dialog.selectedNameFilter(), QStringLiteral("NWScript (*.nss)"));
    EXPECT_EQ(dialog.defaultSuffix(), QStringLiteral("nss"));

    Panel p(dialog);
    ASSERT_TRUE(p.style && p.debug && p.styleLabel && p.debugLabel);
    EXPECT_EQ(p.styleLabel->text(), QStringLiteral("Export Style:"));
    EXPECT_EQ(p.debugLabel->text(), QStringLiteral("Debug Style:"));
    EXPECT_EQ(itemsOf(*p.style),
              (QStringList{"Replacement of nw_o2_coninclude.nss", "Gloamreach Style Respawn Script"}));
    EXPECT_EQ(itemsOf(*p.debug),
              (QStringList{"Don't generate treasure debug statements", "Send debug statements to the log file",
                           "Speak debug statements (objects only, no NPCS)"}));
    EXPECT_EQ(p.style->currentIndex(), 0);
    EXPECT_EQ(p.debug->currentIndex(), 0);
    EXPECT_EQ(dialog.exportStyle(), ExportStyle::Replacement);
    EXPECT_EQ(dialog.debugStyle(), DebugStyle::Silent);
}

TEST(ExportOptionsDialogTest, ListsGiveTheChosenStylesAndANewDialogStartsAgainAtZero) {
    {
        ExportOptionsDialog dialog;
        Panel p(dialog);
        struct Case {
            int style, debug;
        } cases[] = {{1, 0}, {1, 2}, {0, 1}, {0, 0}, {1, 1}};
        for (const Case& c : cases) {
            p.style->setCurrentIndex(c.style);
            p.debug->setCurrentIndex(c.debug);
            // The casts tie the enum values to the list positions: reordering either the list or
            // the enum breaks this. Position 0 is Replacement and Silent.
            EXPECT_EQ(dialog.exportStyle(), static_cast<ExportStyle>(c.style));
            EXPECT_EQ(dialog.debugStyle(), static_cast<DebugStyle>(c.debug));
        }
        // Through the keyboard as well.
        p.debug->setFocus();
        // The last case left the debug list at position 1, so one step down reaches 2, which is
        // Speak. A change to the last case changes this result.
        QTest::keyClick(p.debug, Qt::Key_Down);
        EXPECT_EQ(dialog.debugStyle(), DebugStyle::Speak);
    }
    // Built after the first dialog, whose last styles were both other than zero, is gone; a choice
    // remembered anywhere would show up here.
    ExportOptionsDialog again;
    EXPECT_EQ(again.exportStyle(), ExportStyle::Replacement);
    EXPECT_EQ(again.debugStyle(), DebugStyle::Silent);
    EXPECT_EQ(Panel(again).style->currentIndex(), 0);
}

TEST(ExportOptionsDialogTest, ListsStayUnderAndAsWideAsTheFileTypeList) {
    ExportOptionsDialog dialog;
    Panel p(dialog);
    // These two names belong to widgets of Qt's own file dialog, so this fails cleanly if Qt ever
    // names them differently.
    ASSERT_TRUE(p.typeList && p.typeLabel);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    // The first size is followed by a larger and a smaller one, so the alignment must hold when
    // the dialog grows and when it shrinks.
    for (QSize size : {QSize(640, 420), QSize(980, 640), QSize(520, 380)}) {
        dialog.resize(size);
        // The layout reacts to the resize through events; without this the geometry read below
        // could still be the old one.
        QApplication::processEvents();
        const QRect type = p.typeList->geometry();
        for (QWidget* list : {static_cast<QWidget*>(p.style), static_cast<QWidget*>(p.debug)}) {
            // geometry() is relative to the parent widget, so these comparisons count on the lists
            // sharing a parent with the file-type list.
            EXPECT_EQ(list->geometry().left(), type.left());
            EXPECT_EQ(list->geometry().width(), type.width());
            EXPECT_GT(list->geometry().top(), type.top());
        }
        EXPECT_EQ(p.styleLabel->geometry().left(), p.typeLabel->geometry().left());
        EXPECT_EQ(p.debugLabel->geometry().left(), p.typeLabel->geometry().left());
        EXPECT_GT(p.debug->geometry().top(), p.style->geometry().top());
    }
}

TEST(ExportOptionsDialogTest, AsksBeforeReplacingAnExistingFile) {
    QTemporaryDir dir;
    QFile existing(dir.filePath(QStringLiteral("treasure.nss")));
    // Opening for writing creates the file; it stays empty, as its existence alone brings up the
    // question.
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    existing.close();

    struct Case {
        const char* typed;
        std::deque<Answer> answers;
        bool asked;
        bool accepted;
        const char* chosen;
    } cases[] = {
        {"treasure.nss", {Answer::No}, true, false, ""},
        {"treasure.nss", {Answer::Yes}, true, true, "treasure.nss"},
        {"treasure", {Answer::Yes}, true, true, "treasure.nss"},  // the default extension is added
        {"fresh", {}, false, true, "fresh.nss"},
    };
    // Typing "treasure" shows that the suffix is added before the check for an existing file: it
    // becomes treasure.nss, which exists, so the question comes. "fresh" becomes fresh.nss, which
    // does not exist, so no answer is scripted for it.
    for (const Case& c : cases) {
        MessageBoxes::script(c.answers);
        // Cleared for each case, so that the texts compared below come from this accept() alone.
        MessageBoxes::clearLog();
        ExportOptionsDialog dialog;
        dialog.setDirectory(dir.path());
        dialog.selectFile(QString::fromLatin1(c.typed));
        dialog.accept();
        EXPECT_EQ(MessageBoxes::shownTexts(),
                  c.asked ? QStringList{QStringLiteral("treasure.nss already exists.\nDo you want to replace it?")}
                          : QStringList{})
            << c.typed;
        // After the answer No the dialog is not finished, and result() keeps its initial value,
        // Rejected.
        EXPECT_EQ(dialog.result() == QDialog::Accepted, c.accepted) << c.typed;
        if (c.accepted) {
            EXPECT_EQ(dialog.selectedFiles(), QStringList{dir.filePath(QString::fromLatin1(c.chosen))});
        }
    }
    MessageBoxes::script({});
    MessageBoxes::clearLog();
}

TEST(ExportOptionsDialogTest, ChooseTakesTheScriptedPathAndStylesWithoutShowingAnything) {
    // One entry for each of the first three choose() calls, used in order; std::nullopt plays the
    // user cancelling.
    FileDialogs::script({QStringLiteral("/mod/treasure.nss"), QStringLiteral("/mod/again.nss"), std::nullopt});
    // Applies to the next choose() only: the first call gets Respawn and Log, the second is back
    // at the defaults.
    ExportOptionsDialog::setNextStyles(ExportStyle::Respawn, DebugStyle::Log);
    auto first = ExportOptionsDialog::choose(nullptr);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->outputPath, "/mod/treasure.nss");
    EXPECT_EQ(first->style, ExportStyle::Respawn);
    EXPECT_EQ(first->debug, DebugStyle::Log);

    // Nothing is kept between exports.
    auto second = ExportOptionsDialog::choose(nullptr);
    ASSERT_TRUE(second);
    EXPECT_EQ(second->outputPath, "/mod/again.nss");
    EXPECT_EQ(second->style, ExportStyle::Replacement);
    EXPECT_EQ(second->debug, DebugStyle::Silent);

    // Cancelled: nothing, and the styles set for it do not reach a later export.
    ExportOptionsDialog::setNextStyles(ExportStyle::Respawn, DebugStyle::Speak);
    EXPECT_FALSE(ExportOptionsDialog::choose(nullptr));
    // The three scripted entries are used up by now, so this path answers the next call.
    FileDialogs::addPath(QStringLiteral("/mod/third.nss"));
    auto third = ExportOptionsDialog::choose(nullptr);
    ASSERT_TRUE(third);
    EXPECT_EQ(third->style, ExportStyle::Replacement);
    EXPECT_EQ(third->debug, DebugStyle::Silent);
    FileDialogs::script({});
}

TEST(ExportOptionsDialogTest, Screenshot) {
    QTemporaryDir dir;
    // Empty files that give the folder some content for the picture; module.xml does not match the
    // selected *.nss filter.
    for (const char* name : {"nw_o2_coninclude.nss", "gr_respawn.nss", "module.xml"}) {
        QFile f(dir.filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    QDir(dir.path()).mkdir(QStringLiteral("backup"));
    ExportOptionsDialog dialog;
    dialog.setDirectory(dir.path());
    dialog.selectFile(QStringLiteral("treasure.nss"));
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    dialog.resize(700, 440);
    QApplication::processEvents();
    // Qt reads the folder's contents in the background, so the file list needs a moment to fill
    // before the picture is taken.
    QTest::qWait(50);
    const QPixmap shot = dialog.grab();
    EXPECT_FALSE(shot.isNull());
    const QString folder = qEnvironmentVariable("LOOTFORGE_SHOTS");
    // Without the variable the test still checks that the dialog can be drawn, but writes no file.
    if (!folder.isEmpty()) {
        EXPECT_TRUE(shot.save(QDir(folder).filePath(QStringLiteral("ExportOptionsDialog.png"))));
    }
}
