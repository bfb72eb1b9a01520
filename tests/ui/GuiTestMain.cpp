// main() of the GUI tests: an offscreen QApplication, a private settings
// folder, and message boxes and file dialogs answered by script.

#include <QApplication>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdlib>

#include "ui/FileDialogs.h"
#include "ui/MessageBoxes.h"

int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir home;
    // QSettings writes below XDG_CONFIG_HOME; keep the tests away from the user's settings.
    qputenv("XDG_CONFIG_HOME", home.path().toLocal8Bit());
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Quillmoor"));
    QApplication::setApplicationName(QStringLiteral("lootforge"));
    lootforge::ui::MessageBoxes::script({});
    lootforge::ui::FileDialogs::script({});
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
