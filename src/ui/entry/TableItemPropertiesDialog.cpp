/*
 * Runs one dialog for both editing an entry and creating one. The chosen action decides which page
 * is shown; pages are built on first display and kept, so switching actions back and forth loses
 * no input. When editing, the page works on the caller's entry itself; when creating, each kind
 * gets its own draft entry in newEntries_. On OK the decision key is checked first, then the page,
 * and for a new entry the matching draft moves to result_, from where create() hands it to the
 * caller.
 */
#include "ui/entry/TableItemPropertiesDialog.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFontMetrics>
#include <QFormLayout>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <algorithm>

#include "model/Entries.h"
#include "model/Table.h"
#include "model/TableDocument.h"
#include "ui/entry/CreaturePage.h"
#include "ui/entry/EntryActions.h"
#include "ui/entry/GoldPage.h"
#include "ui/entry/ItemPage.h"
#include "ui/MessageBoxes.h"
#include "ui/entry/PlaceablePage.h"
#include "ui/entry/TableRefPage.h"
#include "ui/Texts.h"

namespace lootforge::ui {
namespace {

// The dialog's first size, 230 x 180 dialog units of its font.
QSize dialogUnits(const QFontMetrics& fm, int x, int y) {
    // A horizontal unit is a quarter of the average character width, a vertical one an eighth of
    // the font height: with 8 x 16 pixels, 230 x 180 units give 460 x 360. Multiplying first keeps
    // the precision; at width 7 the result is 402, whereas 7 / 4 taken first would round to 1 and
    // give 230.
    return {x * fm.averageCharWidth() / 4, y * fm.height() / 8};
}

}  // namespace

TableItemPropertiesDialog::TableItemPropertiesDialog(TableDocument& doc, Table& table, TableEntry* entry,
                                                     BlueprintBrowser& browser, QWidget* parent)
    : QDialog(parent),
      doc_(doc),
      table_(table),
      edited_(entry),
      browser_(browser),
      actions_(new QComboBox(this)),
      key_(table.Command, entry ? entry->DecisionKey : DecisionKeyRow::startValue(table.Command), this),
      pageStack_(new QStackedWidget(this)),
      buttons_(new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this)) {
    setObjectName(QStringLiteral("tableItemPropertiesDialog"));
    setWindowTitle(tr("Table Item Properties"));

    // The action: the edited entry's kind, or the last one confirmed for a
    // table of this type (when the type offers it).
    action_ = entry ? entry->getKind() : LastEntryAction::of(table.Type);
    const auto offered = entryActions(table.Type);
    // Only a new entry may be moved to an offered action. An edited entry keeps its own kind here,
    // since the page and its casts depend on it.
    if (!entry && !offersAction(table.Type, action_))
        action_ = offered.empty() ? NodeKind::None : offered.front().kind;
    // Each row carries its kind as item data, so rows are found and read back by kind and not by
    // position.
    for (const EntryAction& a : offered) actions_->addItem(text(a.labelId), static_cast<int>(a.kind));
    int shown = actions_->findData(static_cast<int>(action_));
    if (shown < 0 && entry) {
        // An entry of a kind this table type does not offer (from a loaded
        // file) still shows what it is.
        if (int label = anyActionLabel(action_)) {
            actions_->addItem(text(label), static_cast<int>(action_));
            shown = actions_->count() - 1;
        }
    }
    actions_->setCurrentIndex(shown < 0 ? 0 : shown);
    actions_->setObjectName(QStringLiteral("actionCombo"));
    auto* actionLabel = new QLabel(tr("Action To Take"), this);
    actionLabel->setObjectName(QStringLiteral("actionLabel"));
    actionLabel->setBuddy(actions_);
    // An existing entry keeps its kind.
    actionLabel->setEnabled(!entry);
    actions_->setEnabled(!entry);

    auto* upper = new QFormLayout;
    upper->addRow(actionLabel, actions_);
    // The key row is left out when the decision mode has no control.
    if (key_.field()) upper->addRow(key_.label(), key_.field());

    auto* line = new QFrame(this);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);

    pageStack_->setObjectName(QStringLiteral("pageArea"));
    // This blank page must stay first in the stack: showAction() falls back to widget(0) for kinds
    // without a page.
    pageStack_->addWidget(new QWidget(pageStack_));  // "nothing" has no page

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(upper);
    layout->addWidget(line);
    layout->addWidget(pageStack_);
    layout->addStretch(1);
    layout->addWidget(buttons_);

    buttons_->button(QDialogButtonBox::Ok)->setDefault(true);
    connect(buttons_, &QDialogButtonBox::accepted, this, &TableItemPropertiesDialog::accept);
    connect(buttons_, &QDialogButtonBox::rejected, this, &TableItemPropertiesDialog::reject);
    // Connected after the combo has been filled and set, so those steps build no page; the first
    // one comes from the direct showAction() call below.
    connect(actions_, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (index >= 0) showAction(static_cast<NodeKind>(actions_->itemData(index).toInt()));
    });

    showAction(action_);
    alignLabelColumns();
    // The size hint is taken after the labels are aligned, so the wider label column is counted
    // and the dialog does not open too small for it.
    resize(dialogUnits(fontMetrics(), 230, 180).expandedTo(sizeHint()));
}

// Members are destroyed before the QWidget base deletes its children, so pages left to Qt would
// outlive newEntries_ and result_ and hold dangling references. Deleting a page here also takes it
// out of its parent, so Qt does not delete it again.
TableItemPropertiesDialog::~TableItemPropertiesDialog() {
    // The pages refer to the entries kept below; they go first.
    for (auto& [kind, page] : pages_) delete page;
}

bool TableItemPropertiesDialog::edit(QWidget* parent, TableDocument& doc, Table& table, TableEntry& entry,
                                     BlueprintBrowser& browser) {
    TableItemPropertiesDialog dialog(doc, table, &entry, browser, parent);
    return dialog.exec() == QDialog::Accepted;
}

std::unique_ptr<TableEntry> TableItemPropertiesDialog::create(QWidget* parent, TableDocument& doc, Table& table,
                                                              BlueprintBrowser& browser) {
    TableItemPropertiesDialog dialog(doc, table, nullptr, browser, parent);
    if (dialog.exec() != QDialog::Accepted) return nullptr;
    // The entry has to leave the dialog before it goes out of scope, as result_ would be destroyed
    // with it.
    return dialog.takeResult();
}

EntryPage* TableItemPropertiesDialog::currentPage() const {
    auto it = pages_.find(action_);
    return it == pages_.end() ? nullptr : it->second;
}

std::unique_ptr<TableEntry> TableItemPropertiesDialog::takeResult() { return std::move(result_); }

// An edited entry is returned whatever `kind` says; that works because the action list is disabled
// then and only the entry's own kind is requested. For a new entry the draft is made once per
// kind, already tied to the table.
TableEntry& TableItemPropertiesDialog::entryFor(NodeKind kind) {
    if (edited_) return *edited_;
    auto& slot = newEntries_[kind];
    if (!slot) slot = createEntry(kind, &table_);
    return *slot;
}

// The static casts rely on the entry's class matching `kind`. A new kind with a page needs a case
// here, and its draft from createEntry() must be of the class the page expects.
EntryPage* TableItemPropertiesDialog::makePage(NodeKind kind) {
    switch (kind) {
    case NodeKind::Gold:
        return new GoldPage(static_cast<GoldEntry&>(entryFor(kind)), pageStack_);
    case NodeKind::Item:
        return new ItemPage(static_cast<ItemEntry&>(entryFor(kind)), browser_, pageStack_);
    case NodeKind::TableRef:
        return new TableRefPage(doc_, table_, static_cast<TableRefEntry&>(entryFor(kind)), pageStack_);
    case NodeKind::Encounter:
        return new CreaturePage(static_cast<EncounterEntry&>(entryFor(kind)), browser_, pageStack_);
    case NodeKind::Placeable:
        return new PlaceablePage(static_cast<PlaceableEntry&>(entryFor(kind)), browser_, pageStack_);
    default:
        return nullptr;  // nothing to edit beyond the decision key
    }
}

void TableItemPropertiesDialog::showAction(NodeKind kind) {
    // Set before the lookup, because currentPage() searches by action_.
    action_ = kind;
    EntryPage* page = currentPage();
    if (!page) {
        if ((page = makePage(kind))) {
            pages_[kind] = page;
            pageStack_->addWidget(page);
            updateTabOrder();
            alignLabelColumns();
        }
    }
    pageStack_->setCurrentWidget(page ? static_cast<QWidget*>(page) : pageStack_->widget(0));
}

void TableItemPropertiesDialog::updateTabOrder() {
    // Pages are made later than the buttons; their fields go between the
    // decision key and the buttons.
    QList<QWidget*> chain{actions_};
    if (key_.field()) chain << key_.field();
    // Fields of pages not on show are chained too; Qt passes over hidden widgets when tabbing, so
    // the order holds whichever page is current.
    for (auto& [kind, page] : pages_) chain << page->fields();
    chain << buttons_->button(QDialogButtonBox::Ok) << buttons_->button(QDialogButtonBox::Cancel);
    for (qsizetype i = 1; i < chain.size(); ++i) setTabOrder(chain[i - 1], chain[i]);
}

void TableItemPropertiesDialog::alignLabelColumns() {
    // The upper half and every page lay out their own label column; one
    // width for all keeps the fields of both halves in line.
    QList<QWidget*> labels;
    int width = 0;
    // The search is recursive, so it finds the upper form and the form of each page built so far.
    // It has to run again after a page is added, since that page may bring the widest label: 60,
    // 90 and 75 pixels make all three 90.
    for (QFormLayout* form : findChildren<QFormLayout*>()) {
        for (int row = 0; row < form->rowCount(); ++row) {
            QLayoutItem* item = form->itemAt(row, QFormLayout::LabelRole);
            // A row spanning both columns, such as the note on the table reference page, has no
            // label item and must not widen the column.
            if (!item || !item->widget()) continue;
            labels << item->widget();
            width = std::max(width, item->widget()->sizeHint().width());
        }
    }
    for (QWidget* label : labels) label->setMinimumWidth(width);
}

void TableItemPropertiesDialog::accept() {
    if (int id = key_.check()) {
        MessageBoxes::show(this, text(id), Buttons::Ok);
        key_.field()->setFocus(Qt::OtherFocusReason);
        if (auto* edit = qobject_cast<QAbstractSpinBox*>(key_.field())) edit->selectAll();
        return;
    }

    TableEntry* result = edited_;
    if (EntryPage* page = currentPage()) {
        // The page has already dealt with the failure; returning without QDialog::accept() keeps
        // the dialog open.
        if (!page->validateAndApply()) return;
        result = &page->entry();
    }
    if (!edited_) {
        auto& slot = newEntries_[action_];
        // A kind with a page had its draft made by entryFor(). An empty slot means no page was
        // needed, so a plain "nothing" entry is made now.
        if (!slot) slot = createEntry(NodeKind::None, &table_);
        // Moving the pointer leaves the entry at the same address, so the page's reference to it
        // stays valid. `slot` refers into the map and must not be used after the erase.
        result_ = std::move(slot);
        newEntries_.erase(action_);
        result = result_.get();
    }

    // Written only once the page has passed, so a refused page leaves the key of an edited entry
    // unchanged.
    result->DecisionKey = key_.value();
    LastEntryAction::remember(table_.Type, result->getKind());
    QDialog::accept();
}

}  // namespace lootforge::ui
