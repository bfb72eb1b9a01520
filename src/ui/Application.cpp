#include "ui/Application.h"

#include <QApplication>

#include "resources/StringTable.h"
#include "ui/Icons.h"
#include "ui/MainWindow.h"
#include "ui/QtSettingsStore.h"
#include "ui/StandardDialogs.h"
#include "ui/Texts.h"

namespace lootforge::ui {

int runEditor(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Quillmoor"));
    QApplication::setApplicationName(QStringLiteral("lootforge"));
    QApplication::setApplicationDisplayName(text(strings::Caption));
    QApplication::setDesktopFileName(QStringLiteral("lootforge"));
    QApplication::setWindowIcon(applicationIcon());

    QtSettingsStore settings;
    StandardDialogs dialogs(settings);
    MainWindow window(settings, dialogs);
    window.restorePlacement();
    app.exec();
    return 0;
}

}  // namespace lootforge::ui
