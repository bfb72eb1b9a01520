/*
 * Lets the user put a toolbar together by moving buttons between two lists. The list of current
 * buttons is the dialog's only copy of the layout: items carry their command ids, layout() reads
 * them back in row order, and the list of available buttons is worked out from it again after an
 * add, a remove or a reset. Nothing is applied to a toolbar here; layout() and options() hand out
 * the result, and the dialog ends as accepted whether it is closed or dismissed.
 */
#include "ui/window/ToolbarCustomizeDialog.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

#include <algorithm>

#include "ui/Icons.h"
#include "ui/Texts.h"
#include "ui/window/ToolbarOptionsPanel.h"

namespace lootforge::ui {
namespace {

// Where an item keeps its command id; a separator's item holds kToolbarSeparator.
constexpr int kCommandRole = Qt::UserRole;
constexpr int kVisibleRows = 16;

int commandOf(const QListWidgetItem* item) { return item->data(kCommandRole).toInt(); }

QPushButton* makeButton(const QString& label, const char* name, QWidget* parent) {
    auto* button = new QPushButton(label, parent);
    button->setObjectName(QLatin1String(name));
    return button;
}

QListWidget* makeList(const char* name, QWidget* parent) {
    auto* list = new QListWidget(parent);
    list->setObjectName(QLatin1String(name));
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setUniformItemSizes(true);
    return list;
}

}  // namespace

ToolbarCustomizeDialog::ToolbarCustomizeDialog(const std::vector<int>& layout, const ToolbarOptions& options,
                                               QWidget* parent)
    : QDialog(parent) {
    setWindowTitle(tr("Customize Toolbar"));

    availableList_ = makeList("availableList", this);
    currentList_ = makeList("currentList", this);
    auto* availableLabel = new QLabel(tr("A&vailable toolbar buttons:"), this);
    availableLabel->setBuddy(availableList_);
    auto* currentLabel = new QLabel(tr("Current toolbar &buttons:"), this);
    currentLabel->setBuddy(currentList_);
    // A list is read by its own name only, not by its label's.
    availableList_->setAccessibleName(QString(availableLabel->text()).remove(QLatin1Char('&')));
    currentList_->setAccessibleName(QString(currentLabel->text()).remove(QLatin1Char('&')));

    addButton_ = makeButton(tr("&Add ->"), "addButton", this);
    removeButton_ = makeButton(tr("<- &Remove"), "removeButton", this);
    moveUpButton_ = makeButton(tr("Move &Up"), "moveUpButton", this);
    moveDownButton_ = makeButton(tr("Move &Down"), "moveDownButton", this);
    resetButton_ = makeButton(tr("R&eset"), "resetButton", this);
    optionsPanel_ = new ToolbarOptionsPanel(options, this);
    optionsPanel_->setObjectName(QStringLiteral("optionsPanel"));

    auto* buttonBox = new QDialogButtonBox(this);
    closeButton_ = buttonBox->addButton(tr("&Close"), QDialogButtonBox::AcceptRole);
    closeButton_->setObjectName(QStringLiteral("closeButton"));
    closeButton_->setDefault(true);

    auto* middle = new QVBoxLayout;
    middle->addWidget(addButton_);
    middle->addWidget(removeButton_);
    middle->addStretch();
    auto* right = new QVBoxLayout;
    right->addWidget(moveUpButton_);
    right->addWidget(moveDownButton_);
    right->addStretch();
    right->addWidget(resetButton_);

    auto* grid = new QGridLayout(this);
    grid->addWidget(availableLabel, 0, 0);
    grid->addWidget(currentLabel, 0, 2);
    grid->addWidget(availableList_, 1, 0);
    grid->addLayout(middle, 1, 1);
    grid->addWidget(currentList_, 1, 2);
    grid->addLayout(right, 1, 3);
    grid->addWidget(optionsPanel_, 2, 0, 1, 4);
    grid->addWidget(buttonBox, 3, 0, 1, 4);
    grid->setRowStretch(1, 1);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(2, 1);

    // The options panel comes just before Close.
    setTabOrder(availableList_, addButton_);
    setTabOrder(addButton_, removeButton_);
    setTabOrder(removeButton_, currentList_);
    setTabOrder(currentList_, moveUpButton_);
    setTabOrder(moveUpButton_, moveDownButton_);
    setTabOrder(moveDownButton_, resetButton_);
    // Only the panel's first and last fields are linked into the chain; the order between them is
    // left to the panel.
    setTabOrder(resetButton_, optionsPanel_->firstField());
    setTabOrder(optionsPanel_->lastField(), closeButton_);

    connect(addButton_, &QPushButton::clicked, this, &ToolbarCustomizeDialog::addButton);
    connect(removeButton_, &QPushButton::clicked, this, &ToolbarCustomizeDialog::removeButton);
    connect(moveUpButton_, &QPushButton::clicked, this, [this] { moveButton(-1); });
    connect(moveDownButton_, &QPushButton::clicked, this, [this] { moveButton(1); });
    connect(resetButton_, &QPushButton::clicked, this, &ToolbarCustomizeDialog::resetLayout);
    connect(buttonBox, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(availableList_, &QListWidget::itemDoubleClicked, this, &ToolbarCustomizeDialog::addButton);
    connect(currentList_, &QListWidget::itemDoubleClicked, this, &ToolbarCustomizeDialog::removeButton);
    connect(availableList_, &QListWidget::currentRowChanged, this, &ToolbarCustomizeDialog::updateButtons);
    connect(currentList_, &QListWidget::currentRowChanged, this, &ToolbarCustomizeDialog::updateButtons);
    connect(optionsPanel_, &ToolbarOptionsPanel::optionsChanged, this, &ToolbarCustomizeDialog::updateIconSize);
    // With WidgetShortcut the key works only while the current list itself has the focus, so
    // Delete elsewhere in the dialog removes nothing.
    auto* removeKey = new QShortcut(QKeySequence::Delete, currentList_, nullptr, nullptr, Qt::WidgetShortcut);
    connect(removeKey, &QShortcut::activated, this, &ToolbarCustomizeDialog::removeButton);

    // Needs both lists and the options panel. showLayout follows the connections, and the row
    // changes it causes call updateButtons, so the buttons must exist by then too.
    updateIconSize();
    showLayout(layout);
    availableList_->setFocus();
}

// The result may be empty or hold separators only; falling back on default buttons is the
// toolbar's part.
std::vector<int> ToolbarCustomizeDialog::layout() const {
    std::vector<int> ids;
    for (int row = 0; row < currentList_->count(); ++row) ids.push_back(commandOf(currentList_->item(row)));
    return ids;
}

ToolbarOptions ToolbarCustomizeDialog::options() const { return optionsPanel_->options(); }

// Escape and the title bar's close button come here in a QDialog. There is no Cancel, so they keep
// the changes just as Close does.
void ToolbarCustomizeDialog::reject() { accept(); }

// The item has no owner until the caller puts it into a list. An id without a toolbar button is
// shown as a separator, so ids must be checked before they come here.
QListWidgetItem* ToolbarCustomizeDialog::makeItem(int commandId) const {
    auto* item = new QListWidgetItem;
    item->setData(kCommandRole, commandId);
    if (const ToolbarButton* button = findToolbarButton(commandId)) {
        item->setText(commandPart(commandId, 1));
        item->setIcon(toolbarIcon(button->image));
    } else {
        item->setText(tr("Separator"));
        item->setIcon(toolbarSeparatorIcon());
    }
    return item;
}

// Unknown ids are dropped, for makeItem would show them as separators. The current list is filled
// first because fillAvailable reads it. On an empty layout no current row is set, while the
// available list has at least its separator to select.
void ToolbarCustomizeDialog::showLayout(const std::vector<int>& layout) {
    currentList_->clear();
    for (int id : layout)
        if (id == kToolbarSeparator || findToolbarButton(id)) currentList_->addItem(makeItem(id));
    fillAvailable();
    currentList_->setCurrentRow(0);
    availableList_->setCurrentRow(0);
    updateButtons();
}

// The separator, always on offer, then every button the toolbar lacks.
void ToolbarCustomizeDialog::fillAvailable() {
    const std::vector<int> onToolbar = layout();
    // This drops the list's current row as well; choosing a new one is left to the callers.
    availableList_->clear();
    availableList_->addItem(makeItem(kToolbarSeparator));
    for (const ToolbarButton& button : toolbarButtons())
        if (std::find(onToolbar.begin(), onToolbar.end(), button.commandId) == onToolbar.end())
            availableList_->addItem(makeItem(button.commandId));
}

// Inserts the chosen button after the toolbar's current one (at the end when
// none is current) and makes it current, so that repeated adds keep their order.
void ToolbarCustomizeDialog::addButton() {
    const int availableRow = availableList_->currentRow();
    if (availableRow < 0) return;
    // Copied out now, since fillAvailable deletes the item it comes from.
    const int id = commandOf(availableList_->item(availableRow));
    // With row 2 current the button goes in at row 3 and becomes current, so the next add lands at
    // row 4.
    const int row = currentList_->currentRow() < 0 ? currentList_->count() : currentList_->currentRow() + 1;
    currentList_->insertItem(row, makeItem(id));
    currentList_->setCurrentRow(row);
    fillAvailable();
    // An added button leaves the available list and the one below moves up into its row. If it was
    // the last, say row 4 of 5, min(4, 3) selects the new last row. The separator keeps the count
    // at 1 or more.
    availableList_->setCurrentRow(std::min(availableRow, availableList_->count() - 1));
    updateButtons();
}

void ToolbarCustomizeDialog::removeButton() {
    const int row = currentList_->currentRow();
    if (row < 0) return;
    const int id = commandOf(currentList_->item(row));
    // takeItem gives up ownership of the item, so it has to be deleted here; its id was read above
    // for the search below.
    delete currentList_->takeItem(row);
    // The row below moves up and becomes current. Removing the last of 5 gives min(4, 3) = 3, and
    // removing the only one gives min(0, 0 - 1) = -1, which means no current row.
    currentList_->setCurrentRow(std::min(row, currentList_->count() - 1));
    fillAvailable();
    // The removed button is on offer again; show it there.
    for (int i = 0; i < availableList_->count(); ++i)
        if (commandOf(availableList_->item(i)) == id) availableList_->setCurrentRow(i);
    updateButtons();
}

void ToolbarCustomizeDialog::moveButton(int offset) {
    const int row = currentList_->currentRow();
    const int target = row + offset;
    // Stops at both ends, and when no row is current.
    if (row < 0 || target < 0 || target >= currentList_->count()) return;
    // The item is moved, not made anew. Taking it out shifts the current row, so that is set again
    // below. The set of buttons stays the same, and the available list needs no refill.
    QListWidgetItem* item = currentList_->takeItem(row);
    currentList_->insertItem(target, item);
    currentList_->setCurrentRow(target);
    updateButtons();
}

// Only the layout goes back to its default; the options in the panel stay as chosen.
void ToolbarCustomizeDialog::resetLayout() { showLayout(defaultToolbarLayout()); }

// Called directly as well as from the row signals, because the row can keep its number while the
// count changes. Of three rows, row 0 cannot move up, and row 2 cannot move down since 2 + 1 is
// not below 3.
void ToolbarCustomizeDialog::updateButtons() {
    const int row = currentList_->currentRow();
    addButton_->setEnabled(availableList_->currentRow() >= 0);
    removeButton_->setEnabled(row >= 0);
    moveUpButton_->setEnabled(row > 0);
    moveDownButton_->setEnabled(row >= 0 && row + 1 < currentList_->count());
}

// The lists show the images at the size the icon option chooses, and are tall
// enough for the default toolbar without scrolling.
void ToolbarCustomizeDialog::updateIconSize() {
    const int size = options().iconOption() == ToolbarIcons::Large ? 24 : 16;
    for (QListWidget* list : {availableList_, currentList_}) {
        list->setIconSize(QSize(size, size));
        // A row is as tall as the larger of icon and text, plus 2. With text 15 high, small icons
        // give 16 + 2 = 18 and a minimum of 288 for 16 rows; large ones give 26 and 416, each with
        // the frame added.
        const int rowHeight = std::max(size, list->fontMetrics().height()) + 2;
        list->setMinimumHeight(kVisibleRows * rowHeight + 2 * list->frameWidth());
    }
}

}  // namespace lootforge::ui
