/*
 * Raises the limit to the text's length before setting the text, since a line edit cuts what
 * exceeds its maximum: limit 16 with 20 characters becomes 20.
 */
#include "ui/widgets/LimitedText.h"

#include <QLineEdit>

#include <algorithm>

#include "ui/widgets/NumberEdit.h"

namespace lootforge::ui {

void setLimitedText(QLineEdit& edit, int limit, const QString& text) {
    edit.setMaxLength(std::max(limit, static_cast<int>(text.size())));
    edit.setText(text);
}

void setLimitedText(NumberEdit& edit, int limit, const QString& text) {
    edit.setMaxLength(std::max(limit, static_cast<int>(text.size())));
    edit.setText(text);
}

}  // namespace lootforge::ui
