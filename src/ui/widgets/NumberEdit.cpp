/*
 * Keeps the number only as the text of the line edit: value parses it on each call, and setValue
 * and setText write it without looking at the range. The range acts only on the arrows, through
 * stepBy and stepEnabled, so value can return a number outside it.
 */
#include "ui/widgets/NumberEdit.h"

#include <QLineEdit>

#include <algorithm>

#include "document/LenientNumbers.h"
#include "ui/Texts.h"

namespace lootforge::ui {

NumberEdit::NumberEdit(QWidget* parent) : QAbstractSpinBox(parent) {
    setAlignment(Qt::AlignLeft);
    setCorrectionMode(QAbstractSpinBox::CorrectToPreviousValue);
    setKeyboardTracking(true);
    setAccelerated(true);
}

void NumberEdit::setRange(int minimum, int maximum) {
    min_ = minimum;
    // std::clamp in stepBy needs ordered bounds, so setRange(5, 2) gives 5 to 5.
    max_ = std::max(minimum, maximum);
    update();
}

void NumberEdit::setMaxLength(int length) { lineEdit()->setMaxLength(length > 0 ? length : 32767); }

int NumberEdit::value() const { return readLenientInt(toAnsi(lineEdit()->text())); }

void NumberEdit::setValue(int value) { lineEdit()->setText(QString::number(value)); }

QString NumberEdit::text() const { return lineEdit()->text(); }

void NumberEdit::setText(const QString& text) { lineEdit()->setText(text); }

void NumberEdit::stepBy(int steps) {
    // Added as long long so that a step near the end of int cannot overflow. From a typed 150 in
    // the range 0 to 99, one step down gives 149, clamped to 99.
    const long long next = static_cast<long long>(value()) + steps;
    setValue(static_cast<int>(std::clamp<long long>(next, min_, max_)));
    lineEdit()->selectAll();
}

QValidator::State NumberEdit::validate(QString& input, int&) const {
    if (input.size() > lineEdit()->maxLength()) return QValidator::Invalid;
    if (digitsOnly_)
        for (QChar c : input)
            if (!c.isDigit()) return QValidator::Invalid;
    return QValidator::Acceptable;
}

QAbstractSpinBox::StepEnabled NumberEdit::stepEnabled() const {
    if (isReadOnly() || !isEnabled()) return StepNone;
    const int v = value();
    StepEnabled e = StepNone;
    if (v < max_) e |= StepUpEnabled;
    if (v > min_) e |= StepDownEnabled;
    return e;
}

}  // namespace lootforge::ui
