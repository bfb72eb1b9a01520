/*
 * Supplies the answers used when no user is present, and builds prompts whose text is loaded from
 * the string table by id.
 */
#include "model/Prompter.h"

#include "resources/StringTable.h"

namespace lootforge {

Answer SilentPrompter::ask(const Prompt& prompt) {
    switch (prompt.buttons) {
    case Buttons::Ok: return Answer::Ok;
    case Buttons::YesNo: return Answer::No;
    case Buttons::YesNoCancel: return Answer::Cancel;
    }
    // Reached only when `buttons` holds a value outside the enum's names.
    return Answer::Cancel;
}

Prompt makePrompt(int stringId, Buttons buttons, PromptOwner owner) {
    return Prompt{stringId, std::string(loadString(stringId)), buttons, owner, {}};
}

Prompt makeFilePrompt(int stringId, const std::string& path, const std::string& reason, PromptOwner owner) {
    Prompt prompt = makePrompt(stringId, Buttons::Ok, owner);
    // The text stays as loaded; path and reason go only into the detail.
    prompt.detail = path + ": " + reason;
    return prompt;
}

}  // namespace lootforge
