/*
 * Plays back the scripted answers in first-in, first-out order and turns a mismatch into a test
 * failure without throwing.
 */
#include "ScriptedPrompter.h"

#include <gtest/gtest.h>

namespace lootforge::test {

ScriptedPrompter& ScriptedPrompter::expect(int stringId, Answer answer) {
    script_.push_back({stringId, answer});
    return *this;
}

Answer ScriptedPrompter::ask(const Prompt& prompt) {
    asked_.push_back(prompt);
    if (script_.empty()) {
        ADD_FAILURE() << "unexpected prompt " << prompt.stringId << ": " << prompt.text;
        // The failure does not stop the test, so the caller still needs an answer its buttons
        // allow.
        return prompt.buttons == Buttons::Ok ? Answer::Ok : Answer::Cancel;
    }
    Step step = script_.front();
    script_.pop_front();
    EXPECT_EQ(step.stringId, prompt.stringId) << "prompt text: " << prompt.text;
    return step.answer;
}

}  // namespace lootforge::test
