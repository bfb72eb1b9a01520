#include "model/ChangeRecorder.h"

#include "model/Table.h"
#include "model/TableDocument.h"

namespace lootforge {

ChangeRecorder::ChangeRecorder(TableDocument& doc) : doc_(&doc) {
    doc.setRecorder(this);
}

ChangeRecorder::~ChangeRecorder() { stop(); }

void ChangeRecorder::stop() {
    if (doc_ && doc_->recorder() == this) doc_->setRecorder(nullptr);
    doc_ = nullptr;
}

void ChangeRecorder::aboutToChange(const Table&) {}
void ChangeRecorder::tableLeaving(const Table&) {}
bool ChangeRecorder::wasThroughout(const Table*) { return false; }

std::unique_ptr<DocumentChange> ChangeRecorder::finish() {
    stop();
    return nullptr;
}

}  // namespace lootforge
