#include "ui/QtPrompter.h"

#include <QApplication>
#include <QWidget>

#include "ui/MessageBoxes.h"
#include "ui/Texts.h"

namespace lootforge::ui {

Answer QtPrompter::ask(const Prompt& prompt) {
    QWidget* owner = nullptr;
    switch (prompt.owner) {
    case PromptOwner::MainWindow: owner = mainWindow_; break;
    case PromptOwner::Dialog:
        owner = QApplication::activeModalWidget() ? QApplication::activeModalWidget() : mainWindow_;
        break;
    case PromptOwner::NoOwner: break;
    }
    const MessageIcon icon = prompt.buttons == Buttons::Ok ? MessageIcon::Warning : MessageIcon::Question;
    // The detail names a file, in the system's encoding, and the system's reason.
    return MessageBoxes::show(owner, fromAnsi(prompt.text), prompt.buttons, icon, fromNativePath(prompt.detail));
}

}  // namespace lootforge::ui
