#pragma once
// Copies of the document's tables for the work done away from the window's
// thread (the drop odds, the tables that are never called). The copies are
// taken on the window's thread: after an edit, only of the tables it
// changed; a first copy of a large document, a slice per turn of the event
// loop, so that no turn is blocked for long. A state, once taken, is
// immutable and shared by every computation made on it.

#include <QObject>

#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "analysis/OddsCapture.h"
#include "analysis/OddsSnapshot.h"

namespace lootforge {
class Table;
class TableDocument;
}  // namespace lootforge

namespace lootforge::ui {

// One state of the document.
class DocumentState {
public:
    DocumentState(CapturedDocument tables, std::vector<const Table*> order)
        : tables_(std::move(tables)), order_(std::move(order)) {}

    // The tables the copies were taken of, in document order: for the
    // window's thread to map positions back, compared and never followed.
    const std::vector<const Table*>& order() const { return order_; }
    // The copies resolved into a snapshot, made by the first caller, on
    // its thread; the others wait for it.
    const OddsSnapshot& snapshot() const;

private:
    CapturedDocument tables_;
    std::vector<const Table*> order_;
    mutable std::once_flag once_;
    mutable std::optional<OddsSnapshot> snapshot_;
};

class DocumentCopies : public QObject {
    Q_OBJECT
public:
    explicit DocumentCopies(const TableDocument& doc, QObject* parent = nullptr);

    // The document as it is now; null while its copies are still being
    // taken, and ready() follows once they are.
    std::shared_ptr<const DocumentState> current();
    // The document changed: the next current() takes the copies again.
    void documentChanged();

signals:
    void ready();

private:
    // Copies for one slice of time; true once every copy is current.
    bool takeSlice();
    void scheduleSlice();

    const TableDocument& doc_;
    OddsCapture capture_;
    std::shared_ptr<const DocumentState> current_;
    bool scheduled_ = false;  // a slice is due on the next turn of the event loop
};

}  // namespace lootforge::ui
