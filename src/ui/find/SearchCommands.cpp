/*
 * Keeps the rows that match the bar's text and moves the tree's current item among them. Typing
 * starts a timer that ends in searchNow(), while Find Next and Find Previous go to step(); both
 * bring the matches up to date, reveal a row and then write the count. The cached matches belong
 * to one text and one generation of the navigator, and updateMatches() is where they are renewed.
 * The reference commands lead from the selected node to a table, then to the panel or to the
 * table's own row, and a row chosen in the panel leads back to the tree.
 */
#include "ui/find/SearchCommands.h"

#include <QApplication>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QShortcut>
#include <QTreeView>
#include <QTreeWidget>

#include <algorithm>

#include "model/Entries.h"
#include "model/Table.h"
#include "model/TableDocument.h"
#include "model/TreeOutline.h"
#include "model/TreeSearch.h"
#include "ui/window/Commands.h"
#include "ui/find/FindBar.h"
#include "ui/find/ReferencesPanel.h"
#include "ui/tree/TableTreeModel.h"
#include "ui/Texts.h"

namespace lootforge::ui {

// The document, model, tree, bar and panel are held by reference and must outlive this object.
SearchCommands::SearchCommands(const TableDocument& doc, TableTreeModel& model, QTreeView& tree, FindBar& bar,
                               ReferencesPanel& panel, QObject* parent)
    : QObject(parent), doc_(doc), model_(model), tree_(tree), bar_(bar), panel_(panel),
      navigator_(doc, model, tree) {
    typing_.setSingleShot(true);
    // An interval of zero lets the event loop work off what is waiting before the search runs, and
    // a further start() begins the wait anew.
    typing_.setInterval(0);
    connect(&typing_, &QTimer::timeout, this, &SearchCommands::searchNow);
    connect(&bar_, &FindBar::textChanged, this, [this] {
        typing_.start();
        // Sent at once rather than after the search, so listeners can follow hasFindText() without
        // waiting for the timer.
        emit findTextChanged();
    });
    connect(&bar_, &FindBar::nextRequested, this, [this] { step(1); });
    connect(&bar_, &FindBar::previousRequested, this, [this] { step(-1); });
    connect(&bar_, &FindBar::closeRequested, this, &SearchCommands::closeBar);
    // Esc in the tree closes an open find bar too.
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), &tree_, nullptr, nullptr, Qt::WidgetShortcut);
    connect(escape, &QShortcut::activated, this, [this] {
        if (bar_.isVisible()) closeBar();
    });
    connect(&navigator_, &TreeNavigator::changed, this, &SearchCommands::documentChanged);
    connect(&panel_, &ReferencesPanel::referenceChosen, this, &SearchCommands::showReference);
    // The count tells whether the current item is a match ("3 of 17").
    connect(tree_.selectionModel(), &QItemSelectionModel::currentChanged, this, [this] {
        // Matches of an older generation hold row numbers that may no longer fit, so the count
        // waits until they are renewed.
        if (matchesValid_ && matchedGeneration_ == navigator_.generation()) showCount();
    });
}

const Table* SearchCommands::tableOf(const TableDocument& doc, const TreeNode* node) {
    if (!node) return nullptr;
    if (const Table* table = node->asTable()) return table;
    const TableEntry* entry = node->asEntry();
    return entry ? referencedTable(doc, *entry) : nullptr;
}

void SearchCommands::run(int id) {
    switch (id) {
    case command::Find: openBar(); break;
    // Stepping works with the bar hidden too, since closing it keeps the text.
    case command::FindNext: step(1); break;
    case command::FindPrevious: step(-1); break;
    case command::FindReferences: findReferences(); break;
    case command::GoToTable: goToTable(); break;
    default: break;
    }
}

bool SearchCommands::hasFindText() const { return !bar_.text().isEmpty(); }

const TreeNode* SearchCommands::selectedNode() const {
    const QModelIndexList selected = tree_.selectionModel()->selectedIndexes();
    // A selected row can give several indexes, one for each column; the first is enough to find
    // the node. Callers have to expect null when nothing is selected.
    return selected.isEmpty() ? nullptr : model_.nodeAt(selected.front());
}

// Find bar ----------------------------------------------------------------------------

void SearchCommands::openBar() {
    bar_.open();
    // The texts are read now rather than at the first keystroke.
    navigator_.search();
    // A text left from the last time is counted again but nothing is revealed, so opening the bar
    // does not move the current item.
    if (hasFindText()) {
        updateMatches();
        showCount();
    }
}

void SearchCommands::closeBar() {
    bar_.hide();
    tree_.setFocus(Qt::OtherFocusReason);
}

void SearchCommands::updateMatches() {
    const std::string text = toAnsi(bar_.text());
    const bool current = matchesValid_ && matchedGeneration_ == navigator_.generation();
    if (current && text == matchedText_) return;
    const TreeSearch& search = navigator_.search();
    // A longer text that holds the previous one matches a subset of its rows.
    if (current && !matchedText_.empty() && foldCase(text).find(foldCase(matchedText_)) != std::string::npos)
        matches_ = search.narrow(matches_, text);
    else
        matches_ = search.find(text);
    matchedText_ = text;
    matchedGeneration_ = navigator_.generation();
    matchesValid_ = true;
}

void SearchCommands::searchNow() {
    typing_.stop();
    updateMatches();
    if (!matches_.empty()) {
        // The current item stays while it still matches the longer text.
        const auto from = navigator_.currentRow();
        // The matches must be in ascending order for this search. With matches 3, 8 and 15,
        // current row 8 stays, 9 goes to 15, and 16 finds nothing further and wraps to 3.
        auto it = from ? std::lower_bound(matches_.begin(), matches_.end(), *from) : matches_.begin();
        navigator_.reveal(it == matches_.end() ? matches_.front() : *it);
    }
    showCount();
}

void SearchCommands::step(int direction) {
    // A waiting search is dropped, as updateMatches() below already takes the newest text.
    typing_.stop();
    if (!hasFindText()) return;
    updateMatches();
    if (matches_.empty()) {
        showCount();
        QApplication::beep();
        return;
    }
    const auto from = navigator_.currentRow();
    std::size_t row;
    if (direction > 0) {
        // upper_bound passes over the current row itself: among 3, 8 and 15, row 8 leads to 15,
        // and 15 wraps to 3.
        auto it = from ? std::upper_bound(matches_.begin(), matches_.end(), *from) : matches_.begin();
        row = it == matches_.end() ? matches_.front() : *it;
    } else {
        // lower_bound finds the first match not before the current row, and the one ahead of it is
        // wanted: row 8 leads to 3, and 3 wraps to 15. Without a current row the step goes to the
        // last match.
        auto it = from ? std::lower_bound(matches_.begin(), matches_.end(), *from) : matches_.end();
        row = it == matches_.begin() ? matches_.back() : *std::prev(it);
    }
    navigator_.reveal(row);
    // Comes after reveal() because the count depends on the current row. With a single match that
    // row may not change, and then no currentChanged signal would update the count.
    showCount();
}

void SearchCommands::showCount() {
    if (!hasFindText()) {
        bar_.setCount(QString());
        return;
    }
    if (matches_.empty()) {
        bar_.setCount(tr("No matches"));
        return;
    }
    const QString total = QString::number(matches_.size());
    const auto current = navigator_.currentRow();
    const auto at = current ? std::lower_bound(matches_.begin(), matches_.end(), *current) : matches_.end();
    // With matches 3, 8 and 15, current row 8 is found at index 1 and shows "2 of 3"; current row
    // 9 is no match and shows "3 matches".
    if (at != matches_.end() && *at == *current)
        bar_.setCount(tr("%1 of %2").arg(at - matches_.begin() + 1).arg(total));
    else
        bar_.setCount(matches_.size() == 1 ? tr("1 match") : tr("%1 matches").arg(total));
}

void SearchCommands::documentChanged() {
    // While the bar is open the texts are read again right after the change,
    // so that no keystroke waits for them, and the count follows the document.
    if (bar_.isVisible()) {
        navigator_.search();
        if (hasFindText()) {
            updateMatches();
            showCount();
        }
    }
    // Runs whether or not the bar is open. With the bar closed the matches are left as they are,
    // and the changed generation makes the next step search again.
    panel_.refresh();
}

// Where used --------------------------------------------------------------------------

void SearchCommands::findReferences() {
    const Table* table = tableOf(doc_, selectedNode());
    if (!table) return;
    panel_.showReferences(*table);
    panel_.list().setFocus(Qt::OtherFocusReason);
}

void SearchCommands::goToTable() {
    const TreeNode* node = selectedNode();
    // tableOf() would return a selected table itself, so the kind is checked first to let only
    // references through.
    if (!node || node->getKind() != NodeKind::TableRef) return;
    const Table* target = tableOf(doc_, node);
    if (!target) return;
    if (auto row = navigator_.outline().rowOf(*target)) navigator_.reveal(*row);
}

void SearchCommands::showReference(const TableRefEntry& reference) {
    // The focus moves to the tree only if the outline has a row for the reference; otherwise it
    // stays in the panel.
    if (auto row = navigator_.outline().rowOf(reference)) {
        navigator_.reveal(*row);
        tree_.setFocus(Qt::OtherFocusReason);
    }
}

}  // namespace lootforge::ui
