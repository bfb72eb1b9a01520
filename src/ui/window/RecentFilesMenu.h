#pragma once
// The "Recent &Files" submenu: one item per recent file, most recent first,
// "&1 path" and so on; a disabled "(empty)" when there are none.

#include <QMenu>

namespace lootforge {
class RecentFileList;
}

namespace lootforge::ui {

class RecentFilesMenu : public QMenu {
    Q_OBJECT
public:
    RecentFilesMenu(const RecentFileList& list, QWidget* parent = nullptr);

    // Builds the items again from the list.
    void rebuild();

signals:
    // Entry n (from 1, the most recent) was chosen.
    void fileChosen(std::size_t n);

private:
    const RecentFileList& list_;
};

}  // namespace lootforge::ui
