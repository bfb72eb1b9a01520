#include "ui/Application.h"

#include <QApplication>
#include <QMainWindow>

#include "resources/StringTable.h"
#include "ui/Texts.h"

namespace lootforge::ui {

int runEditor(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Quillmoor"));
    QApplication::setApplicationName(QStringLiteral("lootforge"));
    QApplication::setApplicationDisplayName(text(strings::Caption));
    QMainWindow window;
    window.setWindowTitle(text(strings::Caption));
    window.show();
    app.exec();
    return 0;
}

}  // namespace lootforge::ui
