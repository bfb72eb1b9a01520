#pragma once
// A number field with up-down arrows, read the way the dialogs read their
// numbers: the text's leading decimal integer with an optional sign, and 0
// when the text does not start with one. Unlike QSpinBox it keeps whatever
// is typed (within the character limit), so every range message of a
// dialog can be reached from the keyboard; the arrows stay in the range.

#include <QAbstractSpinBox>

namespace lootforge::ui {

class NumberEdit : public QAbstractSpinBox {
    Q_OBJECT
public:
    explicit NumberEdit(QWidget* parent = nullptr);

    void setRange(int minimum, int maximum);
    int minimum() const { return min_; }
    int maximum() const { return max_; }
    // At most this many characters may be typed (0: no limit).
    void setMaxLength(int length);
    // Only digits may be typed.
    void setDigitsOnly(bool digitsOnly) { digitsOnly_ = digitsOnly; }

    // The number the text reads as.
    int value() const;
    void setValue(int value);
    QString text() const;
    void setText(const QString& text);

    void stepBy(int steps) override;
    QValidator::State validate(QString& input, int& pos) const override;

protected:
    StepEnabled stepEnabled() const override;

private:
    int min_ = 0;
    int max_ = 99;
    bool digitsOnly_ = false;
};

}  // namespace lootforge::ui
