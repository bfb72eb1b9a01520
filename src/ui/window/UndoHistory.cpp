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

QString withStep(const QString& verb, const QString& step) {
    return step.isEmpty() ? verb : verb + QLatin1Char(' ') + step;
}

}  // namespace

QString undoStepName(int commandId) {
    switch (commandId) {
    case command::InsertNewIn:
    case command::InsertNewAfter: return QStringLiteral("Insert Entry");
    case command::InsertTable: return QStringLiteral("Insert Table");
    case command::Properties: return QStringLiteral("Properties");
    case command::TableProperties: return QStringLiteral("Table Properties");
    case command::MoveUp: return QStringLiteral("Move Up");
    case command::MoveDown: return QStringLiteral("Move Down");
    case command::Delete: return QStringLiteral("Delete");
    case command::Cut: return QStringLiteral("Cut");
    case command::Paste: return QStringLiteral("Paste");
    case command::Duplicate: return QStringLiteral("Duplicate");
    default: return QStringLiteral("Change");
    }
}

UndoHistory::UndoHistory(TableDocument& doc, QObject* parent)
    : QObject(parent), doc_(doc), stack_(new QUndoStack(this)) {
    undo_ = new QAction(QStringLiteral("&Undo"), this);
    undo_->setObjectName(QStringLiteral("undoAction"));
    undo_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    undo_->setStatusTip(QStringLiteral("Undo the last action"));
    redo_ = new QAction(QStringLiteral("&Redo"), this);
    redo_->setObjectName(QStringLiteral("redoAction"));
    redo_->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
    redo_->setStatusTip(QStringLiteral("Redo the previously undone action"));
    undo_->setEnabled(false);
    redo_->setEnabled(false);

    connect(stack_, &QUndoStack::undoTextChanged, this, [this](const QString& step) {
        undo_->setText(withStep(QStringLiteral("&Undo"), step));
        undo_->setToolTip(withStep(QStringLiteral("Undo"), step));
    });
    connect(stack_, &QUndoStack::redoTextChanged, this, [this](const QString& step) {
        redo_->setText(withStep(QStringLiteral("&Redo"), step));
        redo_->setToolTip(withStep(QStringLiteral("Redo"), step));
    });
    connect(stack_, &QUndoStack::canUndoChanged, undo_, &QAction::setEnabled);
    connect(stack_, &QUndoStack::canRedoChanged, redo_, &QAction::setEnabled);
    connect(stack_, &QUndoStack::indexChanged, this, &UndoHistory::updateModified);
}

UndoHistory::~UndoHistory() = default;

void UndoHistory::record(const QString& name, const std::function<void()>& command) {
    ChangeRecorder recorder(doc_);
    try {
        command();
    } catch (...) {
        try {
            push(name, recorder.finish());
        } catch (...) {
            // What the command changed cannot be kept: a history that no
            // longer matches the document would undo into a wrong state.
            clear();
        }
        throw;
    }
    push(name, recorder.finish());
}

void UndoHistory::push(const QString& name, std::unique_ptr<DocumentChange> change) {
    if (change) stack_->push(new ChangeCommand(doc_, name, std::move(change)));
}

void UndoHistory::updateModified() { doc_.modified = !stack_->isClean(); }

void UndoHistory::markSaved() {
    if (!stack_->isClean()) stack_->setClean();
}

void UndoHistory::clear() { stack_->clear(); }

void UndoHistory::undo() {
    try {
        stack_->undo();
    } catch (...) {
        clear();
        throw;
    }
}

void UndoHistory::redo() {
    try {
        stack_->redo();
    } catch (...) {
        clear();
        throw;
    }
}

}  // namespace lootforge::ui
