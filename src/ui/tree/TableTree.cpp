#include "ui/tree/TableTree.h"

#include <QContextMenuEvent>
#include <QHeaderView>
#include <QMenu>
#include <QMouseEvent>

namespace lootforge::ui {

TableTree::TableTree(QWidget* parent) : QTreeView(parent) {
    setObjectName(QStringLiteral("tableTree"));
    setHeaderHidden(true);
    setRootIsDecorated(true);
    setUniformRowHeights(true);  // fast layout of large roots
    // Several entries may be selected (Ctrl, Shift) to be copied or dragged together.
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setExpandsOnDoubleClick(true);
    setContextMenuPolicy(Qt::DefaultContextMenu);
    setAccessibleName(tr("Tables"));
}

void TableTree::enableDragAndDrop() {
    setDragEnabled(true);
    setAcceptDrops(true);
    setDropIndicatorShown(true);
    setDragDropMode(QAbstractItemView::DragDrop);
    setDefaultDropAction(Qt::MoveAction);
}

QItemSelectionModel::SelectionFlags TableTree::selectionCommand(const QModelIndex& index,
                                                                const QEvent* event) const {
    // The program's own moves of the current item (find, undo, a paste)
    // select just that item, whatever keys happen to be held.
    if (!event) return QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows;
    return QTreeView::selectionCommand(index, event);
}

void TableTree::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::RightButton) {
        openContextMenu(event->position().toPoint(), event->globalPosition().toPoint());
        event->accept();
        return;
    }
    QTreeView::mousePressEvent(event);
}

void TableTree::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() == Qt::RightButton) {
        openContextMenu(event->position().toPoint(), event->globalPosition().toPoint());
        event->accept();
        return;
    }
    QTreeView::mouseDoubleClickEvent(event);
}

void TableTree::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::RightButton) {  // the press opened the menu
        event->accept();
        return;
    }
    QTreeView::mouseReleaseEvent(event);
}

void TableTree::contextMenuEvent(QContextMenuEvent* event) {
    // The mouse opens the menu on press; this is the keyboard's menu key.
    if (event->reason() == QContextMenuEvent::Mouse) return;
    const QRect rect = visualRect(currentIndex());
    const QPoint at = rect.isValid() ? rect.center() : QPoint(0, 0);
    if (contextMenu_) {
        emit contextMenuAboutToOpen();
        contextMenu_->popup(viewport()->mapToGlobal(at));
    }
}

void TableTree::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Delete && !(event->modifiers() & Qt::AltModifier)) {
        emit deletePressed();
        event->accept();
        return;
    }
    QTreeView::keyPressEvent(event);
}

void TableTree::openContextMenu(const QPoint& viewportPos, const QPoint& globalPos) {
    const QModelIndex hit = indexAt(viewportPos);
    if (hit.isValid())
        setCurrentIndex(hit);
    else
        selectionModel()->clear();
    if (!contextMenu_) return;
    emit contextMenuAboutToOpen();
    contextMenu_->popup(globalPos);
}

}  // namespace lootforge::ui
