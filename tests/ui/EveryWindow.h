#pragma once
// Opens the editor's windows one after the other, each shown with a small
// document: the main window (find bar, References and Drop Odds panels
// open), Table Properties, Table Item Properties once per page of every
// table type, Profile Properties, the export's save dialog, Browse,
// Customize Toolbar and About. Each is handed to the visitor while it shows.

#include <QString>

#include <functional>

class QWidget;

namespace lootforge::test {

using WindowVisitor = std::function<void(const QString& name, QWidget& window)>;

void forEveryWindow(const WindowVisitor& visit);

}  // namespace lootforge::test
