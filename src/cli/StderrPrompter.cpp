/*
 * Prints each prompt, and its detail if there is one, to stderr and answers at once from the set
 * of buttons alone, without reading any input.
 */
#include "cli/StderrPrompter.h"

#include <cstdio>
#include <string>

#include "cli/TerminalText.h"

namespace lootforge::cli {

Answer StderrPrompter::ask(const Prompt& prompt) {
    // Messages name files and tables, which may hold control characters.
    const std::string text = terminalMessage(prompt.text);
    std::fwrite(text.data(), 1, text.size(), stderr);
    std::fputc('\n', stderr);
    if (!prompt.detail.empty()) {
        const std::string detail = terminalText(prompt.detail);
        std::fwrite(detail.data(), 1, detail.size(), stderr);
        std::fputc('\n', stderr);
    }
    // Code that asks before going on must expect No or Cancel here, whatever the question.
    switch (prompt.buttons) {
    case Buttons::Ok: return Answer::Ok;
    case Buttons::YesNo: return Answer::No;
    case Buttons::YesNoCancel: break;
    }
    return Answer::Cancel;
}

}  // namespace lootforge::cli
