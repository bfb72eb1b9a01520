#pragma once
// Answers the model's questions from a script written by the test, and
// records every prompt. A prompt that the script does not expect fails the test.

#include <deque>
#include <string>
#include <vector>

#include "model/Prompter.h"

namespace lootforge::test {

class ScriptedPrompter : public Prompter {
public:
    // Expect a prompt with this string id next, and answer it.
    ScriptedPrompter& expect(int stringId, Answer answer);

    Answer ask(const Prompt& prompt) override;

    const std::vector<Prompt>& asked() const { return asked_; }
    // True when every expected prompt has been asked.
    bool done() const { return script_.empty(); }

private:
    struct Step {
        int stringId;
        Answer answer;
    };
    std::deque<Step> script_;
    std::vector<Prompt> asked_;
};

}  // namespace lootforge::test
