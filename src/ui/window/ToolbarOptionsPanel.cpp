/*
 * Builds a small form of two labelled drop-down lists and turns their selections into a
 * ToolbarOptions value. The values go in once, through the constructor, and come out through
 * options(), which reads the selected items' data afresh on each call. A later change of selection
 * is passed on as optionsChanged without arguments, so a listener calls options() to learn the new
 * state.
 */
#include "ui/window/ToolbarOptionsPanel.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>

#include "ui/Texts.h"

namespace lootforge::ui {
namespace {

// The items in the order of their option values.
constexpr int kTextOptionTexts[] = {12304, 12303, 12305};  // no labels, labels, selective on right
constexpr int kIconOptionTexts[] = {12301, 12302};         // small, large

// Each item's position doubles as its data, which options() returns, so reordering a text table
// changes what a value selects. With two items, 1 selects the second, while -1 or 2 falls back to
// the first.
template <std::size_t N>
QComboBox* makeCombo(const int (&texts)[N], int value, const char* name, QWidget* parent) {
    auto* combo = new QComboBox(parent);
    combo->setObjectName(QLatin1String(name));
    for (std::size_t i = 0; i < N; ++i) combo->addItem(text(texts[i]), static_cast<int>(i));
    combo->setCurrentIndex(value >= 0 && value < static_cast<int>(N) ? value : 0);
    return combo;
}

}  // namespace

ToolbarOptionsPanel::ToolbarOptionsPanel(const ToolbarOptions& options, QWidget* parent) : QWidget(parent) {
    textCombo_ = makeCombo(kTextOptionTexts, options.text, "textOptionsCombo", this);
    iconCombo_ = makeCombo(kIconOptionTexts, options.icons, "iconOptionsCombo", this);

    auto* textLabel = new QLabel(tr("Te&xt options:"), this);
    textLabel->setBuddy(textCombo_);
    auto* iconLabel = new QLabel(tr("Ico&n options:"), this);
    iconLabel->setBuddy(iconCombo_);

    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(textLabel, 0, 0);
    layout->addWidget(textCombo_, 0, 1);
    layout->addWidget(iconLabel, 1, 0);
    layout->addWidget(iconCombo_, 1, 1);
    layout->setColumnStretch(2, 1);

    // Connected after the lists are filled, so setting up the initial selection announces no
    // change.
    connect(textCombo_, &QComboBox::currentIndexChanged, this, &ToolbarOptionsPanel::optionsChanged);
    connect(iconCombo_, &QComboBox::currentIndexChanged, this, &ToolbarOptionsPanel::optionsChanged);
}

ToolbarOptions ToolbarOptionsPanel::options() const {
    return {textCombo_->currentData().toInt(), iconCombo_->currentData().toInt()};
}

QWidget* ToolbarOptionsPanel::firstField() const { return textCombo_; }
QWidget* ToolbarOptionsPanel::lastField() const { return iconCombo_; }

}  // namespace lootforge::ui
