#pragma once
// The editor's artwork: the tree's node icons, the toolbar's button images and
// the application icon, drawn from the SVG files of icons.qrc. Each icon holds
// pixmaps at 16, 24, 32 and 48 pixels (the application icon up to 256).

#include <QIcon>

namespace lootforge::ui {

// The icon of a tree node's ImageKind (0 table reference or referenced table,
// 1 treasure root and item, 2 encounter root and encounter, 3 gold, 4 none,
// 5 unreferenced table, 6 global table, 7 placeable root and placeable,
// 8 profile root and profile). Any other value shows the encounter icon.
QIcon treeIcon(int imageKind);

// Image `imageNumber` of the toolbar's image strip (0 Open, 1 New, 2 Delete,
// 3 Move Down, 4 Save, 5 Properties, 6 Insert Table, 7 Insert New In,
// 8 Table Properties, 9 Insert New After, 10 Move Up, 11 About); a null icon
// for any other number.
QIcon toolbarIcon(int imageNumber);

// A thin vertical rule standing for a toolbar separator in lists.
QIcon toolbarSeparatorIcon();

// The program's icon: a gem over an anvil.
QIcon applicationIcon();

}  // namespace lootforge::ui
