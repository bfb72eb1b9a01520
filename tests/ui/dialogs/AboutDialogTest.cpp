// The About box: its texts, the icon when the application has one, and the
// keys that close it.

#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include "QtTestPrinters.h"
#include "resources/Version.h"
#include "ui/dialogs/AboutDialog.h"
#include "ui/MessageBoxes.h"

using namespace lootforge::ui;

namespace {

// Checks the About box through its child widgets, found by object name, and through the keys and
// the click that close it. Tests that need a real window call QDialog's own show(), while the
// static AboutDialog::show() is tested on its own, with message boxes scripted so that it only
// counts. The window icon belongs to the whole application, so a test that changes it saves the
// old one first and puts it back as its last step.
QIcon sampleIcon() {
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::darkYellow);
    QPainter painter(&pixmap);
    painter.fillRect(8, 8, 16, 16, Qt::darkRed);
    return QIcon(pixmap);
}

}  // namespace

TEST(AboutDialogTest, ShowsNameVersionAndTheIconWhenThereIsOne) {
    const QIcon before = QApplication::windowIcon();
    // The icon is set before the dialog is built, and each dialog lives in its own block, so
    // neither sees the icon meant for the other.
    QApplication::setWindowIcon(QIcon());
    {
        AboutDialog dialog;
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("About"));
        auto* version = dialog.findChild<QLabel*>(QStringLiteral("versionLabel"));
        ASSERT_TRUE(version);
        // The length is passed along with the data, so the conversion does not rely on a
        // terminating zero.
        EXPECT_EQ(version->text(), QStringLiteral("Lootforge Editor Version ") +
                                      QString::fromUtf8(lootforge::programVersion().data(), qsizetype(lootforge::programVersion().size())));
        EXPECT_EQ(dialog.findChild<QLabel*>(QStringLiteral("iconLabel")), nullptr);
        auto* buttons = dialog.findChild<QDialogButtonBox*>();
        ASSERT_TRUE(buttons);
        EXPECT_EQ(buttons->buttons().size(), 1);
        EXPECT_TRUE(buttons->button(QDialogButtonBox::Ok));
    }
    QApplication::setWindowIcon(sampleIcon());
    {
        AboutDialog dialog;
        auto* icon = dialog.findChild<QLabel*>(QStringLiteral("iconLabel"));
        ASSERT_TRUE(icon);
        EXPECT_FALSE(icon->pixmap().isNull());
    }
    QApplication::setWindowIcon(before);
}

TEST(AboutDialogTest, OkEnterAndEscapeCloseIt) {
    struct Case {
        const char* what;
        Qt::Key key;  // Qt::Key_unknown: click OK
    } cases[] = {{"click OK", Qt::Key_unknown}, {"Enter", Qt::Key_Return}, {"Escape", Qt::Key_Escape}};
    for (const Case& c : cases) {
        AboutDialog dialog;
        // AboutDialog declares a show() of its own that hides the inherited one; the qualified
        // call reaches the plain, non-blocking show.
        dialog.QDialog::show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
        if (c.key == Qt::Key_unknown)
            QTest::mouseClick(dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok), Qt::LeftButton);
        else
            QTest::keyClick(&dialog, c.key);
        EXPECT_FALSE(dialog.isVisible()) << c.what;
    }
}

TEST(AboutDialogTest, ShowIsOnlyCountedWhileBoxesAreScripted) {
    // An assertion, so that without scripting the test ends here and never reaches the call below.
    ASSERT_TRUE(MessageBoxes::scripted());
    // The count is shared by all dialogs and may already be above zero, so only the difference is
    // checked.
    const int before = AboutDialog::shownCount();
    AboutDialog::show(nullptr);  // would block if it were shown
    EXPECT_EQ(AboutDialog::shownCount(), before + 1);
}

TEST(AboutDialogTest, Screenshot) {
    const QIcon before = QApplication::windowIcon();
    // The sample stands in only when the application has no icon, so that the picture shows one
    // either way.
    if (before.isNull()) QApplication::setWindowIcon(sampleIcon());
    AboutDialog dialog;
    dialog.QDialog::show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    const QPixmap shot = dialog.grab();
    EXPECT_FALSE(shot.isNull());
    const QString folder = qEnvironmentVariable("LOOTFORGE_SHOTS");
    if (!folder.isEmpty()) {
        EXPECT_TRUE(shot.save(QDir(folder).filePath(QStringLiteral("AboutDialog.png"))));
    }
    QApplication::setWindowIcon(before);
}
