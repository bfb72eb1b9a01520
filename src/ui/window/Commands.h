#pragma once
// The editor's commands as data: id, menu text, shortcut and toolbar image.
// The menus, the toolbar, the tree's context menu and the enabling refresh
// are all built from this one table.

#include <QKeySequence>
#include <QList>
#include <QObject>

#include <functional>
#include <map>
#include <span>

class QAction;
class QIcon;

namespace lootforge::ui {

namespace command {
inline constexpr int New = 57600;
inline constexpr int Open = 57601;
inline constexpr int Close = 57602;
inline constexpr int Save = 57603;
inline constexpr int SaveAs = 57604;
inline constexpr int ExportScript = 40002;
inline constexpr int Exit = 57665;
inline constexpr int InsertNewIn = 40006;
inline constexpr int InsertNewAfter = 40010;
inline constexpr int InsertTable = 40016;
inline constexpr int Properties = 40001;
inline constexpr int TableProperties = 40003;
inline constexpr int MoveUp = 40013;
inline constexpr int MoveDown = 40014;
inline constexpr int Delete = 40004;
inline constexpr int About = 57664;
inline constexpr int Customize = 40015;
inline constexpr int Find = 57636;
inline constexpr int FindNext = 57640;
inline constexpr int FindPrevious = 40020;
inline constexpr int FindReferences = 40021;
inline constexpr int GoToTable = 40022;
inline constexpr int CheckBlueprints = 40023;
inline constexpr int Cut = 57635;
inline constexpr int Copy = 57634;
inline constexpr int Paste = 57637;
inline constexpr int Duplicate = 40030;
inline constexpr int FirstRecentFile = 57616;  // 57616 + n - 1 opens recent file n
}  // namespace command

struct CommandSpec {
    int id;
    const char* menuText;  // with its mnemonic; the shortcut text follows a tab
    const char* objectName;
};

// Every command in menu order.
std::span<const CommandSpec> commandTable();
// The Edit commands in menu order, 0 where a separator stands; the Edit menu
// and the tree's context menu both hold exactly these.
std::span<const int> editMenuLayout();
// The Find commands, which follow the Edit commands in the Edit menu, and
// the where-used commands, which follow them in both the Edit menu and the
// tree's context menu, each group after a separator.
std::span<const int> findMenuLayout();
std::span<const int> whereUsedMenuLayout();

// Cut, Copy, Paste and Duplicate, whose keys work where the tree has focus.
bool isClipboardCommand(int id);

// One QAction per command, with the status-bar text (first part of the
// command's string), the tooltip (second part) and the button label (third
// part). Commands that can stand on the toolbar show its image.
class CommandActions : public QObject {
    Q_OBJECT
public:
    explicit CommandActions(QObject* parent = nullptr);

    QAction* action(int id) const;

signals:
    // A command was chosen from a menu, the toolbar or a shortcut.
    void triggered(int id);

private:
    std::map<int, QAction*> actions_;
};

}  // namespace lootforge::ui
