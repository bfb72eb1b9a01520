/*
 * Fills the submenu from the recent file list and reports a chosen entry by its number. The list
 * is held by reference, so its owner must call rebuild after changing it.
 */
#include "ui/window/RecentFilesMenu.h"

#include <QFile>

#include "model/RecentFileList.h"
#include "ui/window/Commands.h"
#include "ui/Texts.h"

namespace lootforge::ui {

RecentFilesMenu::RecentFilesMenu(const RecentFileList& list, QWidget* parent)
    : QMenu(tr("Recent &Files"), parent), list_(list) {
    setObjectName(QStringLiteral("recentFilesMenu"));
    rebuild();
}

void RecentFilesMenu::rebuild() {
    clear();
    if (list_.empty()) {
        QAction* empty = addAction(tr("(empty)"));
        empty->setEnabled(false);
        return;
    }
    const std::vector<std::string> paths = list_.mostRecentFirst();
    for (std::size_t n = 1; n <= paths.size(); ++n) {
        // An ampersand in a path is shown, not taken as a mnemonic.
        QString path = fromNativePath(paths[n - 1]);
        path.replace(QLatin1Char('&'), QStringLiteral("&&"));
        // The path goes in last, so a "%1" within it is left alone.
        QAction* item = addAction(QStringLiteral("&%1 %2").arg(n).arg(path));
        item->setData(static_cast<int>(command::FirstRecentFile + n - 1));
        item->setStatusTip(commandPart(command::FirstRecentFile, 0));
        // Each item captures its own n by value; the item for paths[0] emits 1.
        connect(item, &QAction::triggered, this, [this, n] { emit fileChosen(n); });
    }
}

}  // namespace lootforge::ui
