#pragma once
// Answers the model's questions on the command line: every message is
// printed to stderr as the editor would show it, and each question gets the
// answer that leaves things as they are (OK, No, Cancel).

#include "model/Prompter.h"

namespace lootforge::cli {

class StderrPrompter : public Prompter {
public:
    Answer ask(const Prompt& prompt) override;
};

}  // namespace lootforge::cli
