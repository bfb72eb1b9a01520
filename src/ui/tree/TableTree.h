#pragma once
// The tree view of the main window. Right-click (or right double-click)
// selects the item under the pointer, or clears the selection, before the
// context menu opens; the Delete key asks for the Delete command.

#include <QTreeView>

class QMenu;

namespace lootforge::ui {

class TableTree : public QTreeView {
    Q_OBJECT
public:
    explicit TableTree(QWidget* parent = nullptr);

    // The menu shown on right-click; not owned.
    void setContextMenu(QMenu* menu) { contextMenu_ = menu; }
    // Items may be dragged (entries, tables) and dropped (on tables and
    // references, between entries), moving by default and copying with Ctrl.
    void enableDragAndDrop();

signals:
    // Before the context menu opens, so that the enabled states are fresh.
    void contextMenuAboutToOpen();
    void deletePressed();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index,
                                                         const QEvent* event) const override;

private:
    void openContextMenu(const QPoint& viewportPos, const QPoint& globalPos);

    QMenu* contextMenu_ = nullptr;
};

}  // namespace lootforge::ui
