#include "model/DocumentChange.h"

#include "model/Table.h"
#include "model/TableDocument.h"

namespace lootforge {

DocumentChange::DocumentChange() = default;
DocumentChange::~DocumentChange() = default;

void DocumentChange::undo(TableDocument& doc) const { apply(doc, false); }
void DocumentChange::redo(TableDocument& doc) const { apply(doc, true); }

void DocumentChange::apply(TableDocument&, bool) const {}

std::size_t DocumentChange::memoryUse() const { return sizeof(*this); }

}  // namespace lootforge
