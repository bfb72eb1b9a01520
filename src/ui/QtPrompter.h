#pragma once
// The model's questions and failure messages as message boxes.

#include "model/Prompter.h"

class QWidget;

namespace lootforge::ui {

class QtPrompter : public Prompter {
public:
    explicit QtPrompter(QWidget* mainWindow = nullptr) : mainWindow_(mainWindow) {}
    void setMainWindow(QWidget* window) { mainWindow_ = window; }
    Answer ask(const Prompt& prompt) override;

private:
    QWidget* mainWindow_;
};

}  // namespace lootforge::ui
