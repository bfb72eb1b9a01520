#pragma once
// How the model asks the user a question or tells of a failure. The editor
// answers with a message box; tests answer from a script.

#include <string>

namespace lootforge {

enum class Buttons { Ok, YesNo, YesNoCancel };
enum class Answer { Ok, Yes, No, Cancel };

// Which window owns the message box.
enum class PromptOwner { MainWindow, NoOwner, Dialog };

struct Prompt {
    int stringId = 0;    // the string-table entry the text comes from
    std::string text;    // the text as shown, formatted
    Buttons buttons = Buttons::Ok;
    PromptOwner owner = PromptOwner::MainWindow;
    // More about a failure, below the text: for a file, its path and the
    // system's reason ("PATH: REASON"). Empty for most prompts.
    std::string detail;
};

class Prompter {
public:
    virtual ~Prompter() = default;
    virtual Answer ask(const Prompt& prompt) = 0;
};

// Answers without asking anybody: OK, No, or Cancel, whichever leaves things
// as they are. Used where no user is present.
class SilentPrompter : public Prompter {
public:
    Answer ask(const Prompt& prompt) override;
};

// Builds a prompt from a string-table entry whose text is shown unchanged.
Prompt makePrompt(int stringId, Buttons buttons, PromptOwner owner = PromptOwner::MainWindow);

// A failure to open, read or write a file: the string-table entry's text,
// and the file's path and the system's reason as the detail.
Prompt makeFilePrompt(int stringId, const std::string& path, const std::string& reason,
                      PromptOwner owner = PromptOwner::MainWindow);

}  // namespace lootforge
