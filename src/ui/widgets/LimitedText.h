#pragma once
// Filling a field that limits what may be typed. A value from a loaded file
// can be longer than the limit; it is shown whole, so that the dialog's
// check judges the real value and OK never stores a cut-off copy.

#include <QString>

class QLineEdit;

namespace lootforge::ui {

class NumberEdit;

void setLimitedText(QLineEdit& edit, int limit, const QString& text);
void setLimitedText(NumberEdit& edit, int limit, const QString& text);

}  // namespace lootforge::ui
