/*
 * Shows who refers to a table and reports the reference the user picks. fill() writes rows_ and
 * the visible list in the same order, so a row number is the link between them. An activated row
 * goes from that number to the stored name, type and position, and from there through the document
 * to the entry that is emitted. The target too is kept by name and type, which lets refresh() find
 * it again after a change.
 */
#include "ui/find/ReferencesPanel.h"

#include <QHeaderView>
#include <QLabel>
#include <QMainWindow>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

#include "model/Entries.h"
#include "model/Table.h"
#include "model/TableDocument.h"
#include "ui/Texts.h"

namespace lootforge::ui {

ReferencesPanel::ReferencesPanel(const TableDocument& doc, QWidget* parent)
    : QDockWidget(tr("References"), parent), doc_(doc) {
    setObjectName(QStringLiteral("referencesDock"));
    // DockWidgetFloatable is left out, so the dock can be moved and closed but not detached from
    // the window.
    setFeatures(QDockWidget::DockWidgetClosable | QDockWidget::DockWidgetMovable);
    auto* body = new QWidget(this);
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(4, 2, 4, 4);
    column->setSpacing(2);
    summary_ = new QLabel(body);
    summary_->setObjectName(QStringLiteral("referencesSummary"));
    list_ = new QTreeWidget(body);
    list_->setObjectName(QStringLiteral("referencesList"));
    list_->setColumnCount(2);
    list_->setHeaderLabels({tr("Table"), tr("Entry")});
    list_->setRootIsDecorated(false);
    list_->setUniformRowHeights(true);
    list_->setAllColumnsShowFocus(true);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    list_->setAccessibleName(tr("References"));
    list_->header()->setStretchLastSection(true);
    column->addWidget(summary_);
    column->addWidget(list_);
    setWidget(body);
    // indexOfTopLevelItem() gives a row that fits rows_ as long as the list is not sorted on its
    // own; turning on sorting would break that link.
    connect(list_, &QTreeWidget::itemActivated, this,
            [this](QTreeWidgetItem* item) { activateRow(list_->indexOfTopLevelItem(item)); });
}

QString ReferencesPanel::summary() const { return summary_->text(); }

QSize ReferencesPanel::sizeHint() const {
    const QSize full = QDockWidget::sizeHint();
    const int rows = list_->header()->sizeHint().height() + 6 * list_->fontMetrics().height();
    // Takes the list's own wish out of the dock's height and puts the header, six text lines and
    // the frame in its place. With a full height of 300, a list of 192, a header of 24, lines of
    // 16 and a frame of 1, that is 300 - 192 + 120 + 2 = 230.
    return {full.width(), full.height() - list_->sizeHint().height() + rows + 2 * list_->frameWidth()};
}

void ReferencesPanel::showReferences(const Table& target) {
    // Stored before fill() runs, because the summary is written from targetName_ and not from the
    // table passed in.
    targetName_ = target.Name;
    targetType_ = target.Type;
    hasTarget_ = true;
    fill(&target);
    const bool first = !shownOnce_;
    shownOnce_ = true;
    show();
    raise();
    // The first time the panel takes a few rows' height; later, what the user left it.
    if (auto* window = qobject_cast<QMainWindow*>(parentWidget()); window && first)
        window->resizeDocks({this}, {sizeHint().height()}, Qt::Vertical);
}

void ReferencesPanel::refresh() {
    if (!hasTarget_) return;
    // A table that is not found comes back as null, which fill() accepts: the list is then emptied
    // and the summary says there are no references.
    fill(doc_.findTable(targetName_, targetType_));
}

void ReferencesPanel::fill(const Table* target) {
    rows_.clear();
    list_->clear();
    QList<QTreeWidgetItem*> items;
    if (target) {
        for (const TableRefEntry* reference : doc_.referencesTo(*target)) {
            const Table& owner = *reference->table;
            rows_.push_back({owner.Name, owner.Type, static_cast<std::size_t>(owner.indexOf(*reference))});
            items << new QTreeWidgetItem({fromAnsi(owner.Name), fromAnsi(reference->getLabel(doc_))});
        }
    }
    list_->addTopLevelItems(items);
    // A current first row gives the arrow keys and Enter a place to start when the list gets the
    // focus.
    if (!items.isEmpty()) {
        list_->setCurrentItem(items.front());
        list_->resizeColumnToContents(0);
        // The column is at least as wide as its header needs, plus a gap of 16: contents of 90
        // under a header of 60 give 106.
        list_->setColumnWidth(0, std::max(list_->columnWidth(0), list_->header()->sectionSizeHint(0)) + 16);
    }
    const QString name = fromAnsi(targetName_);
    // In the plural the number goes in before the name, so that a "%1" or "%2" within a table's
    // name is not taken for a place to fill.
    if (rows_.empty())
        summary_->setText(tr("No references to %1").arg(name));
    else if (rows_.size() == 1)
        summary_->setText(tr("1 reference to %1").arg(name));
    else
        summary_->setText(tr("%1 references to %2").arg(rows_.size()).arg(name));
}

void ReferencesPanel::activateRow(int row) {
    if (row < 0 || static_cast<std::size_t>(row) >= rows_.size()) return;
    const Row& r = rows_[static_cast<std::size_t>(row)];
    // The row is looked up afresh: the document may have changed since it was listed.
    const Table* owner = doc_.findTable(r.table, r.type);
    // The table may have lost entries since: position 4 in a table that now has 4 entries is past
    // the end.
    if (!owner || r.entry >= owner->entries.size()) return;
    const TableEntry& entry = *owner->entries[r.entry];
    // The position may now hold an entry of another kind; this check is what makes the cast below
    // valid.
    if (entry.getKind() != NodeKind::TableRef) return;
    emit referenceChosen(static_cast<const TableRefEntry&>(entry));
}

}  // namespace lootforge::ui
