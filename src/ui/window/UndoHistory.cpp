/*
 * Turns editing commands into undo steps and keeps the document's modified flag in line with them.
 * record() watches the document while a command runs, and push() wraps the outcome in a
 * ChangeCommand, which the QUndoStack then owns and replays on the same document. The stack's
 * signals drive the action texts, their enabled state and updateModified(). When the steps may no
 * longer fit the document, discard() drops them all. The document is held by reference and must
 * outlive the history.
 */
#include "ui/window/UndoHistory.h"

#include <QAction>
#include <QUndoCommand>
#include <QUndoStack>

#include "model/ChangeRecorder.h"
#include "model/DocumentChange.h"
#include "model/TableDocument.h"
#include "ui/window/Commands.h"

namespace lootforge::ui {
namespace {

// One recorded change on the stack. The change has already happened when
// it is pushed, so the push's own redo does nothing.
class ChangeCommand : public QUndoCommand {
public:
    ChangeCommand(TableDocument& doc, const QString& name, std::unique_ptr<DocumentChange> change)
        : QUndoCommand(name), doc_(doc), change_(std::move(change)) {}

    void undo() override { change_->undo(doc_); }
    void redo() override {
        if (pushing_) {
            pushing_ = false;
            return;
        }
        change_->redo(doc_);
    }

private:
    TableDocument& doc_;
    std::unique_ptr<DocumentChange> change_;
    bool pushing_ = true;
};

// "&Undo" with the step "Delete" gives "&Undo Delete"; with no step left the stack reports an
// empty text, and the bare verb stays without a trailing space.
QString withStep(const QString& verb, const QString& step) {
    return step.isEmpty() ? verb : verb + QLatin1Char(' ') + step;
}

}  // namespace

// Both ways of inserting an entry share one name, and an id without a case here is called
// "Change".
QString undoStepName(int commandId) {
    switch (commandId) {
    case command::InsertNewIn:
    case command::InsertNewAfter: return UndoHistory::tr("Insert Entry");
    case command::InsertTable: return UndoHistory::tr("Insert Table");
    case command::Properties: return UndoHistory::tr("Properties");
    case command::TableProperties: return UndoHistory::tr("Table Properties");
    case command::MoveUp: return UndoHistory::tr("Move Up");
    case command::MoveDown: return UndoHistory::tr("Move Down");
    case command::Delete: return UndoHistory::tr("Delete");
    case command::Cut: return UndoHistory::tr("Cut");
    case command::Paste: return UndoHistory::tr("Paste");
    case command::Duplicate: return UndoHistory::tr("Duplicate");
    default: return UndoHistory::tr("Change");
    }
}

UndoHistory::UndoHistory(TableDocument& doc, QObject* parent)
    : QObject(parent), doc_(doc), stack_(new QUndoStack(this)) {
    undo_ = new QAction(tr("&Undo"), this);
    undo_->setObjectName(QStringLiteral("undoAction"));
    undo_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    undo_->setStatusTip(tr("Undo the last action"));
    redo_ = new QAction(tr("&Redo"), this);
    redo_->setObjectName(QStringLiteral("redoAction"));
    redo_->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
    redo_->setStatusTip(tr("Redo the previously undone action"));
    // The stack signals only changes of state, so a new, empty stack would not switch the actions
    // off by itself.
    undo_->setEnabled(false);
    redo_->setEnabled(false);

    connect(stack_, &QUndoStack::undoTextChanged, this, [this](const QString& step) {
        undo_->setText(withStep(tr("&Undo"), step));
        undo_->setToolTip(withStep(tr("Undo"), step));
    });
    connect(stack_, &QUndoStack::redoTextChanged, this, [this](const QString& step) {
        redo_->setText(withStep(tr("&Redo"), step));
        redo_->setToolTip(withStep(tr("Redo"), step));
    });
    connect(stack_, &QUndoStack::canUndoChanged, undo_, &QAction::setEnabled);
    connect(stack_, &QUndoStack::canRedoChanged, redo_, &QAction::setEnabled);
    connect(stack_, &QUndoStack::indexChanged, this, &UndoHistory::updateModified);
    // Marking a state clean or resetting that mark leaves the index where it is, so indexChanged
    // alone would miss it.
    connect(stack_, &QUndoStack::cleanChanged, this, &UndoHistory::updateModified);
}

UndoHistory::~UndoHistory() = default;

bool UndoHistory::record(const QString& name, const std::function<void()>& command) {
    // The recorder has to exist before the command runs, or the first changes would escape the
    // step.
    ChangeRecorder recorder(doc_);
    try {
        command();
    } catch (...) {
        try {
            push(name, recorder.finish());
        } catch (...) {
            // What the command changed cannot be kept: a history that no
            // longer matches the document would undo into a wrong state.
            discard();
        }
        // The inner handler has ended by now, so this passes on the command's own exception and
        // not one from push() or finish().
        throw;
    }
    return push(name, recorder.finish());
}

bool UndoHistory::push(const QString& name, std::unique_ptr<DocumentChange> change) {
    // A null change means the command altered nothing. Pushing an empty step would also delete the
    // steps waiting to be redone.
    if (!change) return false;
    stack_->push(new ChangeCommand(doc_, name, std::move(change)));
    return true;
}

void UndoHistory::updateModified() {
    // The file commands clear the flag themselves on a save or a new
    // document; the history follows at once (markSaved, clear), so the
    // signal compares with what it last told.
    const bool modified = !stack_->isClean();
    // Written before the early return, because a file command may have altered the flag while
    // told_ still matches the stack.
    doc_.modified = modified;
    if (modified == told_) return;
    told_ = modified;
    emit modifiedChanged(modified);
}

void UndoHistory::markSaved() {
    if (!stack_->isClean()) stack_->setClean();
    // Needed even when the stack was clean already: no signal comes then, and the document's flag
    // must still be set.
    updateModified();
}

void UndoHistory::clear() {
    stack_->clear();
    updateModified();
}

void UndoHistory::discard() {
    stack_->clear();
    // Clearing leaves the stack clean, so the reset has to come second; with no clean state left,
    // isClean() is false and the document counts as modified.
    stack_->resetClean();
    updateModified();
}

void UndoHistory::undo() {
    try {
        stack_->undo();
    } catch (...) {
        discard();
        throw;
    }
}

void UndoHistory::redo() {
    try {
        stack_->redo();
    } catch (...) {
        discard();
        throw;
    }
}

}  // namespace lootforge::ui
