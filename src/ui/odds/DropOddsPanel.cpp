#include "ui/odds/DropOddsPanel.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QSortFilterProxyModel>
#include <QSplitter>
#include <QStackedWidget>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

#include "analysis/DropOdds.h"
#include "analysis/OddsCsv.h"
#include "analysis/OddsSnapshot.h"
#include "model/TableDocument.h"
#include "model/Table.h"
#include "model/TreeNode.h"
#include "ui/odds/CharacterFields.h"
#include "ui/odds/OddsChart.h"
#include "ui/odds/OddsTableModel.h"
#include "ui/tree/DocumentCopies.h"
#include "ui/tree/TableTreeModel.h"
#include "ui/FreeOnWorker.h"
#include "ui/Texts.h"
#include "ui/WorkerPool.h"

namespace lootforge::ui {
namespace {

enum Page { MessagePage, FiguresPage };

// How long a computation runs before the figures it replaces are greyed:
// quick ones do not make the panel flicker.
constexpr int kGreyAfterMs = 150;

// The rows that decide the columns' widths: the longest names of a long
// list are as likely among the first rows as anywhere.
constexpr int kWidthSampleRows = 200;

}  // namespace

// Everything a result shows, made on the worker: the window's thread only
// swaps it in, so a list of ten thousand outcomes costs it no more than a
// short one.
struct DropOddsPanel::PreparedOdds {
    DropOdds odds;
    std::string csv;
    OddsTableModel::Rows rows;
    OddsChart::Bars bars;
};

DropOddsPanel::DropOddsPanel(const TableDocument& doc, TableTreeModel& tree, QItemSelectionModel& selection,
                             QWidget* parent)
    : QDockWidget(tr("Drop Odds"), parent), doc_(doc), tree_(tree), selection_(selection) {
    setObjectName(QStringLiteral("dropOddsDock"));
    auto* body = new QWidget(this);
    auto* layout = new QVBoxLayout(body);
    fields_ = new CharacterFields(body);
    layout->addWidget(fields_);

    pages_ = new QStackedWidget(body);
    message_ = new QLabel(pages_);
    message_->setObjectName(QStringLiteral("oddsMessage"));
    message_->setWordWrap(true);
    message_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    message_->setMargin(12);
    message_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    pages_->addWidget(message_);

    auto* figures = new QWidget(pages_);
    figures_ = figures;
    auto* figuresLayout = new QVBoxLayout(figures);
    figuresLayout->setContentsMargins(0, 0, 0, 0);
    heading_ = new QLabel(figures);
    heading_->setObjectName(QStringLiteral("oddsHeading"));
    heading_->setTextFormat(Qt::PlainText);
    figuresLayout->addWidget(heading_);
    auto* split = new QSplitter(Qt::Vertical, figures);
    chart_ = new OddsChart(split);
    model_ = new OddsTableModel(this);
    sorted_ = new QSortFilterProxyModel(this);
    sorted_->setSourceModel(model_);
    sorted_->setSortRole(Qt::UserRole);
    table_ = new QTableView(split);
    table_->setObjectName(QStringLiteral("oddsTable"));
    table_->setAccessibleName(tr("Outcomes"));
    table_->setModel(sorted_);
    table_->setSortingEnabled(true);
    table_->sortByColumn(-1, Qt::AscendingOrder);  // the list's own order until a header is clicked
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->verticalHeader()->hide();
    table_->verticalHeader()->setDefaultSectionSize(table_->fontMetrics().height() + 6);
    // The widths are worked out once per result (fitColumns), not on every
    // change of the view as ResizeToContents would.
    table_->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    table_->horizontalHeader()->setResizeContentsPrecision(kWidthSampleRows);
    table_->horizontalHeader()->setStretchLastSection(true);  // the table fills the panel's width
    split->addWidget(chart_);
    split->addWidget(table_);
    split->setStretchFactor(0, 3);
    split->setStretchFactor(1, 2);
    split->setChildrenCollapsible(false);
    figuresLayout->addWidget(split, 1);
    pages_->addWidget(figures);
    layout->addWidget(pages_, 1);
    busyBar_ = new QProgressBar(body);
    busyBar_->setObjectName(QStringLiteral("oddsBusy"));
    busyBar_->setRange(0, 0);  // no known end: a moving bar
    busyBar_->setTextVisible(false);
    busyBar_->setMaximumHeight(fontMetrics().height() / 2 + 2);
    busyBar_->setAccessibleName(tr("Computing the drop odds"));
    QSizePolicy keepPlace = busyBar_->sizePolicy();
    keepPlace.setRetainSizeWhenHidden(true);  // the figures do not jump when it shows
    busyBar_->setSizePolicy(keepPlace);
    busyBar_->hide();
    layout->insertWidget(1, busyBar_);
    setWidget(body);

    greyTimer_ = new QTimer(this);
    greyTimer_->setSingleShot(true);
    greyTimer_->setInterval(kGreyAfterMs);
    connect(greyTimer_, &QTimer::timeout, this, [this] {
        figures_->setEnabled(false);
        message_->setEnabled(false);
        busyBar_->show();
    });

    auto* copy = new QAction(tr("Copy as CSV"), table_);
    copy->setObjectName(QStringLiteral("copyCsvAction"));
    copy->setShortcut(QKeySequence::Copy);
    copy->setShortcutContext(Qt::WidgetShortcut);
    connect(copy, &QAction::triggered, this, &DropOddsPanel::copyCsv);
    table_->addAction(copy);
    table_->setContextMenuPolicy(Qt::ActionsContextMenu);

    connect(fields_, &CharacterFields::changed, this, &DropOddsPanel::refreshSoon);
    connect(&selection_, &QItemSelectionModel::selectionChanged, this, &DropOddsPanel::refreshSoon);
    // Every change of the document, also of tables the tree does not show.
    connect(&tree_, &TableTreeModel::documentEdited, this, &DropOddsPanel::refreshSoon);
    connect(&tree_.copies(), &DocumentCopies::ready, this, [this] {
        if (waiting_) refresh();
    });
    refresh();
}

DropOddsPanel::~DropOddsPanel() {
    // The computation owns its snapshot and its result: it only has to stop.
    cancelRunning();
}

bool DropOddsPanel::greyed() const { return !figures_->isEnabled(); }

QSize DropOddsPanel::sizeHint() const { return QDockWidget::sizeHint().expandedTo(QSize(500, 0)); }

QString DropOddsPanel::message() const {
    return pages_->currentIndex() == MessagePage ? message_->text() : QString();
}

QString DropOddsPanel::heading() const { return heading_->text(); }

QString DropOddsPanel::csv() const { return fromAnsi(csv_); }

void DropOddsPanel::copyCsv() {
    if (!csv_.empty()) QApplication::clipboard()->setText(csv());
}

void DropOddsPanel::refreshSoon() {
    if (pending_) return;
    pending_ = true;
    QTimer::singleShot(0, this, [this] {
        if (pending_) refresh();
    });
}

void DropOddsPanel::cancelRunning() {
    waiting_ = false;
    if (cancel_) cancel_->store(true);
    cancel_.reset();
    ++request_;
    setBusy(false);
}

void DropOddsPanel::setBusy(bool busy) {
    running_ = busy;
    if (busy) {
        if (!greyTimer_->isActive() && figures_->isEnabled()) greyTimer_->start();
        return;
    }
    greyTimer_->stop();
    figures_->setEnabled(true);
    message_->setEnabled(true);
    busyBar_->hide();
}

void DropOddsPanel::showEvent(QShowEvent* event) {
    QDockWidget::showEvent(event);
    if (stale_) refreshSoon();
}

const Table* DropOddsPanel::selectedTable() const {
    const QModelIndexList selected = selection_.selectedIndexes();
    if (selected.isEmpty()) return nullptr;
    const TreeNode* node = tree_.nodeAt(selected.front());
    // A table itself, or the target of a reference; profile tables make nothing.
    const Table* table = node ? node->tablePropertiesTarget(doc_) : nullptr;
    return table && table->Type != TableType::Profile ? table : nullptr;
}

void DropOddsPanel::showMessage(const QString& text) {
    csv_.clear();
    freeOnWorker(model_->setRows({}));
    chart_->clear();
    heading_->clear();
    message_->setText(text);
    pages_->setCurrentIndex(MessagePage);
}

void DropOddsPanel::refresh() {
    pending_ = false;
    if (!isVisible()) {
        stale_ = true;
        return;
    }
    stale_ = false;
    const Table* table = selectedTable();
    if (!table) {
        cancelRunning();
        showMessage(tr("Select a treasure, encounter or placeable table, or a reference to one, to see what one "
                       "call of it creates."));
        emit oddsShown();
        return;
    }
    if (cancel_) cancel_->store(true);
    cancel_.reset();
    ++request_;  // what runs is for an older state or character
    setBusy(true);
    // The worker reads only the copies of the document's tables and its
    // copy of the character. While the copies are being taken, the panel
    // waits for them.
    const std::shared_ptr<const DocumentState> state = tree_.copies().current();
    waiting_ = !state;
    if (!state) return;
    const auto position = static_cast<std::size_t>(doc_.indexOf(*table));
    cancel_ = std::make_shared<std::atomic<bool>>(false);
    const quint64 request = request_;
    // The result comes back as a queued call on the window's thread, where
    // the panel is looked up again: it may have been closed meanwhile.
    workerPool().start(
        [state, position, character = fields_->character(), cancel = cancel_,
         panel = QPointer<DropOddsPanel>(this), request] {
            auto prepared = std::make_shared<PreparedOdds>();
            const OddsSnapshot& resolved = state->snapshot();
            if (cancel->load()) return;
            prepared->odds = computeDropOdds(resolved, position, character, cancel.get());
            if (cancel->load()) return;
            if (prepared->odds.cycle.empty()) {
                sortByProbability(prepared->odds);
                prepared->csv = formatOddsCsv(prepared->odds);
                if (cancel->load()) return;
                prepared->rows = OddsTableModel::rowsOf(prepared->odds);
                prepared->bars = OddsChart::barsOf(prepared->odds);
            }
            QMetaObject::invokeMethod(
                qApp,
                [panel, request, prepared]() mutable {
                    if (panel && request == panel->request_) {  // not closed, not superseded
                        panel->cancel_.reset();
                        panel->setBusy(false);
                        panel->showOdds(*prepared);  // takes what it shows, leaves what it replaced
                        emit panel->oddsShown();
                    }
                    freeOnWorker(std::move(prepared));
                },
                Qt::QueuedConnection);
        });
}

void DropOddsPanel::showOdds(PreparedOdds& prepared) {
    const DropOdds& odds = prepared.odds;
    if (!odds.cycle.empty()) {
        QStringList path;
        for (const std::string& name : odds.cycle) path << fromAnsi(name);
        showMessage(tr("The references of %1 run in a circle, so one call of it never ends:\n\n%2")
                        .arg(fromAnsi(odds.table), path.join(QStringLiteral(" \u2192 "))));
        return;
    }
    std::swap(csv_, prepared.csv);
    heading_->setText(tr("One call of %1").arg(fromAnsi(odds.table)));
    chart_->setBars(prepared.bars);
    prepared.rows = model_->setRows(std::move(prepared.rows));
    pages_->setCurrentIndex(FiguresPage);
    fitColumns();
}

void DropOddsPanel::fitColumns() {
    // Every column but the last (which fills the rest) as wide as its widest
    // text among the sample of rows the header's precision allows: figures
    // are never cut short, and a long list costs no more than a short one.
    QHeaderView* header = table_->horizontalHeader();
    for (int column = 0; column + 1 < header->count(); ++column) table_->resizeColumnToContents(column);
}

void DropOddsPanel::setKnownBlueprints(std::shared_ptr<const BlueprintIndex> index) {
    model_->setKnownBlueprints(std::move(index));
}

}  // namespace lootforge::ui
