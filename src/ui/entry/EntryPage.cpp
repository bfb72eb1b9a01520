/*
 * Gives the entry pages one way to turn down bad input: a failed check ends in refuse(), which
 * shows the message, then selects the field's text so that typing replaces it.
 */
#include "ui/entry/EntryPage.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLineEdit>

#include "ui/MessageBoxes.h"
#include "ui/Texts.h"

namespace lootforge::ui {

EntryPage::EntryPage(QWidget* parent) : QWidget(parent) {}

bool EntryPage::refuse(int messageId, QWidget* field) {
    MessageBoxes::show(this, text(messageId), Buttons::Ok);
    if (field) {
        field->setFocus(Qt::OtherFocusReason);
        if (auto* edit = qobject_cast<QLineEdit*>(field)) edit->selectAll();
        if (auto* spin = qobject_cast<QAbstractSpinBox*>(field)) spin->selectAll();
        // Only an editable combo has a line edit; for the others lineEdit() is null.
        if (auto* combo = qobject_cast<QComboBox*>(field); combo && combo->lineEdit())
            combo->lineEdit()->selectAll();
    }
    return false;
}

}  // namespace lootforge::ui
