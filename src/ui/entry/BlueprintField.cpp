#include "ui/entry/BlueprintField.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "ui/widgets/LimitedText.h"
#include "ui/Texts.h"

namespace lootforge::ui {
namespace {
constexpr int kNameLimit = 64;
}

BlueprintField::BlueprintField(BrowseKind kind, BlueprintBrowser& browser, QWidget* parent)
    : QWidget(parent), kind_(kind), browser_(browser) {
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

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(edit_, 1);
    row->addWidget(button_);
    setFocusProxy(edit_);
    connect(button_, &QPushButton::clicked, this, &BlueprintField::browse);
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

}  // namespace lootforge::ui
