#include "ui/entry/BlueprintField.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include <optional>

#include "analysis/MissingBlueprints.h"
#include "game/BlueprintIndex.h"
#include "ui/widgets/LimitedText.h"
#include "ui/Texts.h"

namespace lootforge::ui {
namespace {
constexpr int kNameLimit = 64;

// The blueprint kinds a field of `kind` accepts, the first one the kind
// whose names are suggested.
std::vector<BlueprintKind> acceptedKinds(BrowseKind kind) {
    switch (kind) {
        case BrowseKind::Items: return {BlueprintKind::Item};
        case BrowseKind::Creatures: return {BlueprintKind::Creature};
        case BrowseKind::Placeables: return {BlueprintKind::Placeable};
        case BrowseKind::CreaturesOrPlaceables: return {BlueprintKind::Creature, BlueprintKind::Placeable};
    }
    return {};
}

QString kindText(BlueprintKind kind) {
    switch (kind) {
        case BlueprintKind::Item: return BlueprintField::tr("an item blueprint (.uti)");
        case BlueprintKind::Creature: return BlueprintField::tr("a creature blueprint (.utc)");
        case BlueprintKind::Placeable: return BlueprintField::tr("a placeable blueprint (.utp)");
    }
    return {};
}

// The nearest names, put into the field when chosen.
QMenu* suggestionMenu(QToolButton& button) {
    auto* menu = new QMenu(&button);
    menu->setObjectName(QStringLiteral("suggestionMenu"));
    return menu;
}
}  // namespace

BlueprintField::BlueprintField(BrowseKind kind, BlueprintBrowser& browser, QWidget* parent)
    : QWidget(parent), kind_(kind), browser_(browser), known_(browser.knownBlueprints()) {
    edit_ = new QLineEdit(this);
    edit_->setObjectName(QStringLiteral("blueprintEdit"));
    edit_->setMaxLength(kNameLimit);
    button_ = new QPushButton(QStringLiteral("..."), this);
    button_->setObjectName(QStringLiteral("browseButton"));
    button_->setAutoDefault(false);
    button_->setAccessibleName(browseButtonName(kind));
    // As narrow as its three dots allow.
    const int width = button_->fontMetrics().horizontalAdvance(QStringLiteral("...")) * 3;
    button_->setMaximumWidth(width);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    auto* row = new QHBoxLayout;
    row->addWidget(edit_, 1);
    row->addWidget(button_);
    column->addLayout(row);

    // The verdict on the typed name, under the field.
    statusRow_ = new QWidget(this);
    auto* statusLine = new QHBoxLayout(statusRow_);
    statusLine->setContentsMargins(0, 0, 0, 0);
    statusIcon_ = new QLabel(statusRow_);
    statusIcon_->setObjectName(QStringLiteral("blueprintStatusIcon"));
    statusIcon_->setAccessibleName(tr("Blueprint check"));
    status_ = new QLabel(statusRow_);
    status_->setObjectName(QStringLiteral("blueprintStatus"));
    status_->setTextFormat(Qt::PlainText);
    // Read by its text, the verdict itself.
    suggest_ = new QToolButton(statusRow_);
    suggest_->setObjectName(QStringLiteral("suggestButton"));
    suggest_->setText(tr("Did you mean..."));
    suggest_->setAccessibleName(tr("Nearest existing blueprints"));
    suggest_->setToolTip(tr("Put one of the nearest existing blueprints into the field"));
    suggest_->setPopupMode(QToolButton::InstantPopup);
    suggest_->setMenu(suggestionMenu(*suggest_));
    statusLine->addWidget(statusIcon_);
    statusLine->addWidget(status_, 1);
    statusLine->addWidget(suggest_);
    column->addWidget(statusRow_);
    statusRow_->setVisible(known_ != nullptr);

    setFocusProxy(edit_);
    connect(button_, &QPushButton::clicked, this, &BlueprintField::browse);
    if (known_) connect(edit_, &QLineEdit::textChanged, this, &BlueprintField::updateStatus);
    updateStatus();
}

void BlueprintField::setLabel(QLabel& label) {
    label.setBuddy(edit_);
    // The label is no sibling of the text field, so it does not name it by itself.
    edit_->setAccessibleName(QString(label.text()).remove(QLatin1Char('&')));
}

void BlueprintField::setName(const std::string& name) { setLimitedText(*edit_, kNameLimit, fromAnsi(name)); }

std::string BlueprintField::name() const { return toAnsi(edit_->text()); }

void BlueprintField::browse() {
    if (std::optional<std::string> chosen = browser_.browse(window(), kind_, name())) {
        // A resref is never longer than the field's limit; a longer answer
        // is shown whole so that the name check judges it.
        setName(*chosen);
        edit_->setFocus(Qt::OtherFocusReason);
    }
}

void BlueprintField::updateStatus() {
    // A chosen suggestion changes the text from inside its action's signal:
    // the old menu and its actions go once that signal is done.
    if (!suggest_->menu()->actions().isEmpty()) {
        suggest_->menu()->deleteLater();
        suggest_->setMenu(suggestionMenu(*suggest_));
    }
    suggest_->setVisible(false);
    if (!known_) return;
    const std::string typed = name();
    if (typed.empty()) {
        statusIcon_->clear();
        status_->clear();
        status_->setToolTip(QString());
        status_->setAccessibleDescription(QString());
        return;
    }
    const std::vector<BlueprintKind> kinds = acceptedKinds(kind_);
    // Missing when no accepted kind holds it; the first kind's verdict is told.
    std::optional<BlueprintProblem> problem = checkBlueprint(*known_, typed, kinds.front(), false);
    for (std::size_t i = 1; problem && i < kinds.size(); ++i)
        if (known_->contains(typed, kinds[i])) problem.reset();
    const int iconSize = style()->pixelMetric(QStyle::PM_SmallIconSize);
    if (!problem) {
        statusIcon_->setPixmap(style()->standardIcon(QStyle::SP_DialogApplyButton).pixmap(iconSize, iconSize));
        status_->setText(tr("Exists"));
        status_->setToolTip(QString());
        status_->setAccessibleDescription(QString());
        return;
    }
    statusIcon_->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(iconSize, iconSize));
    // A short verdict beside the button; the whole reason in its tooltip.
    QString reason;
    if (!problem->existsAs.empty()) {
        status_->setText(tr("Another kind"));
        reason = tr("Not found as %1; it is %2.").arg(kindText(kinds.front()), kindText(problem->existsAs.front()));
    } else {
        status_->setText(tr("Not found"));
        reason = tr("Not found as %1.").arg(kindText(kinds.front()));
    }
    status_->setToolTip(reason);
    status_->setAccessibleDescription(reason);
    const std::vector<std::string> nearest = known_->suggestions(typed, kinds.front());
    for (const std::string& suggestion : nearest) {
        const QString text = fromAnsi(suggestion);
        QAction* use = suggest_->menu()->addAction(text);
        connect(use, &QAction::triggered, this, [this, suggestion] {
            setName(suggestion);
            edit_->setFocus(Qt::OtherFocusReason);
        });
    }
    suggest_->setVisible(!nearest.empty());
}

}  // namespace lootforge::ui
