#pragma once
// One walk over a window as its user meets it, shared by the accessibility
// and text tests: the showing widgets of a window, the actions of its menus,
// toolbars and buttons, and every text a user reads or hears on them.

#include <QList>
#include <QString>
#include <QStringList>

#include <vector>

class QAction;
class QObject;
class QWidget;

namespace lootforge::test {

// Every showing widget of `window`, the window first, parents before their
// children.
QList<QWidget*> showingWidgets(QWidget& window);

// The actions of `window`'s showing widgets and of every menu of the window
// (menu bar, context and button menus, their submenus), each once.
QList<QAction*> reachableActions(QWidget& window);

struct ShownText {
    QString where;  // the widget or action, and which of its texts
    QString text;
};

// The texts a user reads or hears on `window`: window and panel titles,
// labels, buttons, group boxes, placeholders, spin box affixes, header and
// list items, the items of fixed lists, tooltips, status tips and
// accessible names and descriptions, and the texts of every reachable
// action. Field contents and texts without a letter (numbers, "...") are
// left out. Lists whose items are document data are named in `dataLists`
// (object names) and left out as well.
std::vector<ShownText> shownTexts(QWidget& window, const QStringList& dataLists = {});

// The object's class and name with those of its parents, for messages.
QString describe(const QObject& object);

// The accessible name a screen reader reads for `widget`.
QString accessibleName(QWidget& widget);

}  // namespace lootforge::test
