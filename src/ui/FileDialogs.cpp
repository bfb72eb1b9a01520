/*
 * Asks for a file or folder through a Qt file dialog, or answers from a queue of prepared paths
 * once scripting is on. Each asking method checks scripted() first and builds no dialog in that
 * mode; otherwise it sets one up and hands it to run(). The flag, queue and counter are shared by
 * all callers without locking, and no method here turns the flag off again.
 */
#include "ui/FileDialogs.h"

#include <QCoreApplication>
#include <QFileDialog>

namespace lootforge::ui {
namespace {

struct Script {
    bool active = false;
    std::deque<QString> paths;  // a null string cancels
    int asked = 0;
};

// Built on the first call, so it is ready even for code that runs during static initialisation.
Script& state() {
    static Script s;
    return s;
}

// Blocks until the dialog closes. Accepting with nothing selected counts as a cancel.
std::optional<QString> run(QFileDialog& dialog) {
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return dialog.selectedFiles().front();
}

// The suffix is added to a typed name that has none: "loot" becomes "loot.xml".
void prepare(QFileDialog& dialog) {
    dialog.setNameFilters(FileDialogs::documentFilters());
    dialog.setDefaultSuffix(QStringLiteral("xml"));
}

}  // namespace

QString FileDialogs::allFilesFilter() {
    // "*.*" misses files without a dot outside Windows.
#ifdef Q_OS_WIN
    return QCoreApplication::translate("lootforge::ui::FileDialogs", "All Files (*.*)");
#else
    return QCoreApplication::translate("lootforge::ui::FileDialogs", "All Files (*)");
#endif
}

QStringList FileDialogs::documentFilters() {
    return {QCoreApplication::translate("lootforge::ui::FileDialogs", "Lootforge XML File (*.xml)"),
            allFilesFilter()};
}

std::optional<QString> FileDialogs::openDocument(QWidget* owner) {
    if (scripted()) return takeScripted();
    QFileDialog dialog(owner);
    prepare(dialog);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    return run(dialog);
}

std::optional<QString> FileDialogs::openModule(QWidget* owner) {
    if (scripted()) return takeScripted();
    QFileDialog dialog(owner);
    dialog.setWindowTitle(QObject::tr("Module"));
    dialog.setNameFilters({QObject::tr("Module (*.mod)"), allFilesFilter()});
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    return run(dialog);
}

std::optional<QString> FileDialogs::saveDocument(QWidget* owner) {
    if (scripted()) return takeScripted();
    QFileDialog dialog(owner);
    prepare(dialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // AnyFile lets the user name a file that does not exist yet, which ExistingFile would refuse.
    dialog.setFileMode(QFileDialog::AnyFile);
    return run(dialog);
}

std::optional<QString> FileDialogs::chooseFolder(QWidget* owner, const QString& title,
                                                const QString& start) {
    if (scripted()) return takeScripted();
    QFileDialog dialog(owner, title, start);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    return run(dialog);
}

// Drops answers left from an earlier script but keeps the asked count, which clearLog resets.
void FileDialogs::script(std::deque<std::optional<QString>> paths) {
    state().active = true;
    state().paths.clear();
    for (auto& path : paths) addPath(std::move(path));
}

// A cancel is stored as a null string. An empty but non-null string, such as QString(""), is a
// real answer and comes back as a path.
void FileDialogs::addPath(std::optional<QString> path) {
    state().active = true;
    state().paths.push_back(path ? *path : QString());
}

bool FileDialogs::scripted() { return state().active; }

// The count rises before the queue is read, so cancelled and unanswered requests are counted too.
// Dialogs really shown never reach this point and leave it unchanged.
std::optional<QString> FileDialogs::takeScripted() {
    Script& s = state();
    ++s.asked;
    if (s.paths.empty()) return std::nullopt;
    // Copied, because pop_front destroys the element.
    const QString path = s.paths.front();
    s.paths.pop_front();
    if (path.isNull()) return std::nullopt;
    return path;
}

int FileDialogs::askedCount() { return state().asked; }
void FileDialogs::clearLog() { state().asked = 0; }

}  // namespace lootforge::ui
