#pragma once
// The editor's undo history: a QUndoStack of recorded document changes,
// with the Edit menu's Undo and Redo actions. A command runs inside
// record(), which keeps what it changed (whatever questions it asked) as
// one step; the stack's clean state is the saved document, and the
// document's modified flag follows it and nothing else.

#include <QObject>
#include <QString>

#include <functional>
#include <memory>

class QAction;
class QUndoStack;

namespace lootforge {
class DocumentChange;
class TableDocument;
}  // namespace lootforge

namespace lootforge::ui {

class UndoHistory : public QObject {
    Q_OBJECT
public:
    UndoHistory(TableDocument& doc, QObject* parent = nullptr);
    ~UndoHistory() override;

    // "Undo Delete" / "Redo Insert Entry": texts follow the steps, and the
    // actions are disabled when there is nothing to take back or do again.
    QAction* undoAction() const { return undo_; }
    QAction* redoAction() const { return redo_; }
    QUndoStack& stack() const { return *stack_; }

    // Runs `command` and keeps what it changed in the document as one step
    // named `name`; nothing is kept when it changed nothing. True when a
    // step was kept. A command that throws keeps as much as it changed
    // before, so that the history stays true to the document, and the
    // exception goes on.
    bool record(const QString& name, const std::function<void()>& command);

    // The document was saved: this state is the unmodified one.
    void markSaved();
    // A new, loaded or emptied document: no history, and nothing to save.
    void clear();

signals:
    // The document's modified flag changed with the history.
    void modifiedChanged(bool modified);

public:

    // Take back the last step, or do again the last step taken back. A
    // step that fails part way (out of memory) clears the history, which
    // no longer matches the document, and the exception goes on.
    void undo();
    void redo();

private:
    bool push(const QString& name, std::unique_ptr<DocumentChange> change);
    void updateModified();
    // The history no longer matches the document: it goes, and the
    // document counts as changed, since no step leads back to its file.
    void discard();

    TableDocument& doc_;
    QUndoStack* stack_;
    QAction* undo_;
    QAction* redo_;
    bool told_ = false;  // the flag as modifiedChanged last told it
};

// The step name of an Edit command ("Delete", "Insert Entry").
QString undoStepName(int commandId);

}  // namespace lootforge::ui
