#pragma once
// The one door through which the editor asks for a file name. Tests script
// the chosen paths instead of showing a dialog.

#include <QString>
#include <QStringList>

#include <deque>
#include <optional>

class QWidget;

namespace lootforge::ui {

class FileDialogs {
public:
    // The document filters: "Lootforge XML File (*.xml)" and all files.
    static QStringList documentFilters();
    // "All Files" with the pattern that matches every file on this system.
    static QString allFilesFilter();

    // Open dialog for a document; nothing when cancelled.
    static std::optional<QString> openDocument(QWidget* owner);
    // Save dialog for a document: default suffix ".xml", asks before it
    // overwrites a file; nothing when cancelled.
    static std::optional<QString> saveDocument(QWidget* owner);
    // Open dialog for a module file (*.mod); nothing when cancelled.
    static std::optional<QString> openModule(QWidget* owner);
    // Folder dialog titled `title`, opening in `start` (when it exists);
    // the chosen folder, or nothing when cancelled.
    static std::optional<QString> chooseFolder(QWidget* owner, const QString& title,
                                               const QString& start = QString());

    // Test hook: from now on no dialog is shown; each call takes the next
    // scripted path (nothing = Cancel), and with none left it cancels.
    static void script(std::deque<std::optional<QString>> paths);
    static void addPath(std::optional<QString> path);
    static bool scripted();
    // Takes the next scripted answer; for dialogs built elsewhere (export).
    static std::optional<QString> takeScripted();
    // How many dialogs were asked for since the last clear.
    static int askedCount();
    static void clearLog();
};

}  // namespace lootforge::ui
