/*
 * Lets the user pick a blueprint from a palette tree that is reloaded whenever the Browse For or
 * Source choice changes. The constructor fills both lists and loads the first tree before it
 * connects their signals; after that, loadTree() reads the current choices, builds the palette and
 * hands its nodes to the tree widget. Each tree item carries its blueprint flag and resref as item
 * data, which the OK button's state and accept() rely on. The position of a Source entry is also
 * its key into modules_, shifted by one for the game's own entry.
 */
#include "ui/browse/BrowseDialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <optional>

#include "game/GameInstall.h"
#include "game/GffReader.h"
#include "game/Palette.h"
#include "game/PaletteTree.h"
#include "resources/StringTable.h"
#include "ui/MessageBoxes.h"
#include "ui/Texts.h"
#include "ui/WaitCursor.h"

namespace lootforge::ui {
namespace {

// String table ids for the Browse For entries and for the first Source entry.
constexpr int kBrowseForItems = 11045;
constexpr int kBrowseForCreatures = 11046;
constexpr int kBrowseForPlaceables = 11047;
constexpr int kGameSource = 11029;

// The combined kind maps to creatures here; loadTree() passes effectiveKind(), which has already
// settled it to one of the two.
PaletteKind paletteKind(BrowseKind kind) {
    switch (kind) {
    case BrowseKind::Items: return PaletteKind::Items;
    case BrowseKind::Placeables: return PaletteKind::Placeables;
    case BrowseKind::Creatures:
    case BrowseKind::CreaturesOrPlaceables: break;
    }
    return PaletteKind::Creatures;
}

// File names are shown and compared as the system spells them.
QString fileNameText(const std::string& name) { return QFile::decodeName(QByteArray::fromStdString(name)); }

}  // namespace

// Goes through BrowseDialog::tr because a free function has no translation context of its own.
QString browseButtonName(BrowseKind kind) {
    switch (kind) {
    case BrowseKind::Items: return BrowseDialog::tr("Browse for an item blueprint");
    case BrowseKind::Creatures: return BrowseDialog::tr("Browse for a creature blueprint");
    case BrowseKind::Placeables: return BrowseDialog::tr("Browse for a placeable blueprint");
    case BrowseKind::CreaturesOrPlaceables: break;
    }
    return BrowseDialog::tr("Browse for a creature or placeable blueprint");
}

// Keeps a reference to `game`, which must therefore outlive the dialog.
BrowseDialog::BrowseDialog(GameInstall& game, BrowseKind kind, const std::string& resref,
                           const QString& lastSource, QWidget* parent)
    : QDialog(parent), game_(game), kind_(kind), resref_(resref) {
    setWindowTitle(tr("Browse..."));

    browseForLabel_ = new QLabel(tr("Browse For"), this);
    browseForLabel_->setObjectName(QStringLiteral("browseForLabel"));
    browseForCombo_ = new QComboBox(this);
    browseForCombo_->setObjectName(QStringLiteral("browseForCombo"));
    browseForLabel_->setBuddy(browseForCombo_);
    auto* sourceLabel = new QLabel(tr("Source"), this);
    sourceCombo_ = new QComboBox(this);
    sourceCombo_->setObjectName(QStringLiteral("sourceCombo"));
    sourceLabel->setBuddy(sourceCombo_);

    tree_ = new QTreeWidget(this);
    tree_->setObjectName(QStringLiteral("paletteTree"));
    tree_->setHeaderHidden(true);
    tree_->setAccessibleName(tr("Blueprints"));
    tree_->setColumnCount(1);
    tree_->setRootIsDecorated(true);
    tree_->setSelectionMode(QAbstractItemView::SingleSelection);
    tree_->setUniformRowHeights(true);

    buttons_ = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons_->setObjectName(QStringLiteral("buttons"));
    buttons_->button(QDialogButtonBox::Ok)->setDefault(true);
    connect(buttons_, &QDialogButtonBox::accepted, this, &BrowseDialog::accept);
    connect(buttons_, &QDialogButtonBox::rejected, this, &BrowseDialog::reject);

    auto* form = new QFormLayout;
    form->addRow(browseForLabel_, browseForCombo_);
    form->addRow(sourceLabel, sourceCombo_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(tree_, 1);
    layout->addWidget(buttons_);
    resize(400, 380);

    // The order matters for the combined kind: creatures must be entry 0 and placeables entry 1,
    // as effectiveKind() tells them apart by index. With a single entry there is nothing to
    // choose, so the list and its label are disabled below.
    if (kind == BrowseKind::Items) browseForCombo_->addItem(text(kBrowseForItems));
    if (kind == BrowseKind::Creatures || kind == BrowseKind::CreaturesOrPlaceables)
        browseForCombo_->addItem(text(kBrowseForCreatures));
    if (kind == BrowseKind::Placeables || kind == BrowseKind::CreaturesOrPlaceables)
        browseForCombo_->addItem(text(kBrowseForPlaceables));
    browseForCombo_->setCurrentIndex(0);
    const bool choice = browseForCombo_->count() > 1;
    browseForCombo_->setEnabled(choice);
    browseForLabel_->setEnabled(choice);

    // Without a ready game the Source list stays empty, its index is -1, and OK stays disabled for
    // want of a selection.
    if (game_.isReady()) {
        fillSources(lastSource);
        loadTree();
    }

    // Connected only now, since filling the lists above changes their current index and would
    // otherwise load the tree several times over.
    connect(browseForCombo_, &QComboBox::currentIndexChanged, this, &BrowseDialog::loadTree);
    connect(sourceCombo_, &QComboBox::currentIndexChanged, this, &BrowseDialog::loadTree);
    connect(tree_, &QTreeWidget::itemSelectionChanged, this, &BrowseDialog::updateOkButton);
    // A double-click picks a blueprint as OK does. On a category OK does
    // nothing, and the tree opens or closes it as usual.
    connect(tree_, &QTreeWidget::itemDoubleClicked, this, [this] {
        if (blueprintSelected()) accept();
    });

    tree_->setFocus();
    // A preselection made by the first load came before the connections, so the button's state has
    // to be set by hand once.
    updateOkButton();
}

void BrowseDialog::fillSources(const QString& lastSource) {
    {
        WaitCursor wait;
        modules_ = game_.moduleNames();
    }
    sourceCombo_->addItem(text(kGameSource));
    // Entry 0 is the game, so module i of modules_ sits at entry i + 1.
    for (const std::string& name : modules_) sourceCombo_->addItem(fileNameText(name));
    // Falls back to the game's entry when the last source is empty or no longer listed.
    int selected = 0;
    if (!lastSource.isEmpty()) {
        for (int i = 0; i < sourceCombo_->count(); ++i) {
            if (sourceCombo_->itemText(i).compare(lastSource, Qt::CaseInsensitive) == 0) {
                selected = i;
                break;
            }
        }
    }
    sourceCombo_->setCurrentIndex(selected);
}

BrowseKind BrowseDialog::effectiveKind() const {
    if (kind_ != BrowseKind::CreaturesOrPlaceables) return kind_;
    return browseForCombo_->currentIndex() == 0 ? BrowseKind::Creatures : BrowseKind::Placeables;
}

void BrowseDialog::loadTree() {
    WaitCursor wait;
    // Cleared before anything can fail, so a palette that does not load leaves an empty tree
    // rather than the previous source's blueprints.
    tree_->clear();
    const int source = sourceCombo_->currentIndex();
    if (source < 0) return;

    std::optional<PaletteTree> palette;
    {
        const PaletteKind kind = paletteKind(effectiveKind());
        // Source 0 reads the game's palette; source 3, for example, reads the one of modules_[2].
        // The range test comes before the subtraction and keeps the index within the list.
        std::optional<ResourceBlock> block =
            source == 0 || static_cast<std::size_t>(source) > modules_.size()
                ? loadPalette(kind, PaletteSource::game(), game_.keyArchive())
                : loadPalette(kind, PaletteSource::module(game_.modulePath(modules_[source - 1])),
                              game_.keyArchive());
        // A damaged palette is refused by the reader or by the tree builder;
        // either way the load fails with its one message.
        if (block) {
            GffReader reader(std::move(*block));
            // The builder is also given the wanted resref and reports where it found it as
            // matchPath.
            palette = buildPaletteTree(reader, game_.talkTable(), resref_);
        }
    }
    if (!palette) {
        MessageBoxes::show(this, text(strings::PaletteLoadFailed), Buttons::Ok);
        return;
    }

    insertNodes(palette->roots);
    if (palette->matchPath.empty()) return;

    // matchPath holds one child index per level: {2, 0, 5} means top-level row 2, its child 0,
    // then that one's child 5. This works because insertNodes() keeps the palette's order, so rows
    // and indexes agree. A step that leads nowhere ends the search with nothing selected.
    QTreeWidgetItem* item = nullptr;
    for (std::size_t index : palette->matchPath) {
        const int row = static_cast<int>(index);
        item = item ? item->child(row) : tree_->topLevelItem(row);
        if (!item) return;
    }
    // Starts at the parent, so the categories above the match open while the match itself is left
    // as it is.
    for (QTreeWidgetItem* up = item->parent(); up; up = up->parent()) up->setExpanded(true);
    tree_->setCurrentItem(item);
    tree_->scrollToItem(item);
    // Found once: later loads of this dialog preselect nothing.
    resref_.clear();
}

void BrowseDialog::insertNodes(const std::vector<PaletteNode>& roots) {
    // Built apart from the view and handed over in one step.
    QList<QTreeWidgetItem*> items;
    items.reserve(static_cast<qsizetype>(roots.size()));
    for (const PaletteNode& node : roots) {
        // Created without a parent; addTopLevelItems() below passes ownership to the tree.
        auto* item = new QTreeWidgetItem;
        fillItem(*item, node);
        items.append(item);
    }
    tree_->addTopLevelItems(items);
}

// Copies one node and, by recursion, everything below it. Constructing a child with &item appends
// it to that item, which then owns it, so the order of the children is kept.
void BrowseDialog::fillItem(QTreeWidgetItem& item, const PaletteNode& node) {
    item.setText(0, fromGameText(node.label));
    item.setData(0, BlueprintRole, node.blueprint);
    item.setData(0, ResRefRole, fromAnsi(node.resref));
    for (const PaletteNode& child : node.children) fillItem(*new QTreeWidgetItem(&item), child);
}

// False for a category as well as for an empty selection; the emptiness test must come first
// because front() needs an element.
bool BrowseDialog::blueprintSelected() const {
    const QList<QTreeWidgetItem*> selected = tree_->selectedItems();
    return !selected.isEmpty() && selected.front()->data(0, BlueprintRole).toBool();
}

void BrowseDialog::updateOkButton() {
    buttons_->button(QDialogButtonBox::Ok)->setEnabled(blueprintSelected());
}

// Reached from the OK button and from a double-click. The results are stored before the base class
// closes the dialog, so the caller can read them as soon as exec() returns.
void BrowseDialog::accept() {
    // Only a blueprint with a resref can be returned; anything else leaves
    // the dialog open.
    if (!blueprintSelected()) return;
    const QString resref = tree_->selectedItems().front()->data(0, ResRefRole).toString();
    if (resref.isEmpty()) return;
    // Undoes the fromAnsi() of fillItem(), giving the bytes the palette held.
    resref_ = toAnsi(resref);
    const int source = sourceCombo_->currentIndex();
    if (source >= 0) source_ = sourceCombo_->currentText();
    // Skipped for source 0, which leaves sourceModule_ empty to stand for the game itself.
    if (source > 0 && static_cast<std::size_t>(source) <= modules_.size())
        sourceModule_ = game_.modulePath(modules_[static_cast<std::size_t>(source) - 1]);
    QDialog::accept();
}

}  // namespace lootforge::ui
