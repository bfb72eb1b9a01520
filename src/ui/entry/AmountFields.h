#pragma once
// The "Minimum" and "Maximum" fields of the pages whose entry makes an
// amount (items, creatures, table runs), stored as Count and Range.

class QLabel;
class QWidget;

namespace lootforge::ui {

class NumberEdit;

class AmountFields {
public:
    // Labels and fields as children of `page`, empty until show().
    explicit AmountFields(QWidget* page);

    QLabel* minimumLabel() const { return minimumLabel_; }
    QLabel* maximumLabel() const { return maximumLabel_; }
    NumberEdit* minimumEdit() const { return minimum_; }
    NumberEdit* maximumEdit() const { return maximum_; }

    // Shows the amount of `count` and `range`: the minimum is `count` (1
    // when below 1), the maximum the minimum plus `range` - 1 (the minimum
    // when `range` is below 2).
    void show(int count, int range);
    // Empty and disabled, labels too (the amount is fixed at 1).
    void disable();

    // 0 when both are 1 to 9999, else the first failure's message id, with
    // its field in `field`.
    int check(QWidget*& field) const;
    // What to store: Count is the minimum, Range the number of amounts from
    // minimum to maximum, where a maximum below the minimum counts as the
    // minimum. Meaningful after check() passed.
    int count() const;
    int range() const;

private:
    QLabel* minimumLabel_;
    QLabel* maximumLabel_;
    NumberEdit* minimum_;
    NumberEdit* maximum_;
};

}  // namespace lootforge::ui
