/*
 * Copies the document in short slices on the event loop and shares the finished state until
 * documentChanged() drops it.
 */
#include "ui/tree/DocumentCopies.h"

#include <QTimer>

#include <chrono>

namespace lootforge::ui {
namespace {

// How long one turn of the event loop may copy tables.
constexpr std::chrono::milliseconds kSlice{10};

}  // namespace

const OddsSnapshot& DocumentState::snapshot() const {
    std::call_once(once_, [this] { snapshot_.emplace(tables_); });
    return *snapshot_;
}

DocumentCopies::DocumentCopies(const TableDocument& doc, QObject* parent) : QObject(parent), doc_(doc) {}

// Holders of the old state keep it alive; a slice already scheduled still runs.
void DocumentCopies::documentChanged() { current_.reset(); }

std::shared_ptr<const DocumentState> DocumentCopies::current() {
    // The first slice runs right here, so a quick copy is returned at once, without ready(). While
    // a slice is scheduled, callers get null.
    if (!current_ && !scheduled_ && !takeSlice()) scheduleSlice();
    return current_;
}

void DocumentCopies::scheduleSlice() {
    scheduled_ = true;
    QTimer::singleShot(0, this, [this] {
        scheduled_ = false;
        if (takeSlice())
            emit ready();
        else
            scheduleSlice();
    });
}

bool DocumentCopies::takeSlice() {
    if (!capture_.update(doc_, kSlice)) return false;
    current_ = std::make_shared<const DocumentState>(capture_.tables(), capture_.order());
    return true;
}

}  // namespace lootforge::ui
