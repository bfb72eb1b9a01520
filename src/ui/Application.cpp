/*
 * Runs the editor from the first look at the environment to the end of Qt's event loop. A missing
 * display ends it with exit code 1 before any Qt application object exists; otherwise the result
 * is 0, whatever the event loop returns.
 */
#include "ui/Application.h"

#include <QApplication>

#include <cstdio>

#include "resources/StringTable.h"
#include "ui/Icons.h"
#include "ui/window/MainWindow.h"
#include "ui/window/QtSettingsStore.h"
#include "ui/StandardDialogs.h"
#include "ui/Texts.h"

namespace lootforge::ui {

namespace {

// Qt ends the program with a terse report when it finds no window system;
// say plainly what is missing first.
bool windowSystemAvailable() {
#if defined(Q_OS_LINUX) || defined(Q_OS_FREEBSD)
    // All three must be empty to refuse: QT_QPA_PLATFORM=offscreen alone gets through, as that
    // platform needs no display.
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") &&
        qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        std::fputs("lootforge: no display to show the editor on (neither DISPLAY nor WAYLAND_DISPLAY is set).\n"
                   "Start it from a desktop session, or run lootforge-cli for the command-line tool.\n",
                   stderr);
        return false;
    }
#endif
    return true;
}

}  // namespace

int runEditor(int argc, char** argv) {
    if (!windowSystemAvailable()) return 1;
    QApplication app(argc, argv);
    // QSettings objects built without names derive their storage place from these two, so changing
    // either loses sight of values saved that way.
    QApplication::setOrganizationName(QStringLiteral("Quillmoor"));
    QApplication::setApplicationName(QStringLiteral("lootforge"));
    QApplication::setApplicationDisplayName(text(strings::Caption));
    QApplication::setDesktopFileName(QStringLiteral("lootforge"));
    QApplication::setWindowIcon(applicationIcon());

    // Destruction runs in reverse order: the window goes before the dialogs and settings handed to
    // it, and all three before app.
    QtSettingsStore settings;
    StandardDialogs dialogs(settings);
    MainWindow window(settings, dialogs);
    window.restorePlacement();
    app.exec();
    return 0;
}

}  // namespace lootforge::ui
