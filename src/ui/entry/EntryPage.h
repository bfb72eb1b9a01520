#pragma once
// EntryPage: the lower half of the table item properties dialog, one page
// per entry kind, each editing the fields of its own entry.

#include <QList>
#include <QWidget>

namespace lootforge {
class TableEntry;
}

namespace lootforge::ui {

class EntryPage : public QWidget {
    Q_OBJECT
public:
    explicit EntryPage(QWidget* parent = nullptr);

    // The entry the page writes into.
    virtual TableEntry& entry() const = 0;
    // Checks the fields in order. The first failure is shown (owned by the
    // page), its field gets the focus, and the answer is false with nothing
    // written; otherwise every field is written into the entry.
    virtual bool validateAndApply() = 0;
    // The page's fields in tab order.
    virtual QList<QWidget*> fields() const = 0;

protected:
    // Shows message `messageId`, puts the focus on `field`; always false.
    bool refuse(int messageId, QWidget* field);
};

}  // namespace lootforge::ui
