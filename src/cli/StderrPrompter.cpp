#include "cli/StderrPrompter.h"

#include <cstdio>

namespace lootforge::cli {

Answer StderrPrompter::ask(const Prompt& prompt) {
    std::fwrite(prompt.text.data(), 1, prompt.text.size(), stderr);
    std::fputc('\n', stderr);
    switch (prompt.buttons) {
    case Buttons::Ok: return Answer::Ok;
    case Buttons::YesNo: return Answer::No;
    case Buttons::YesNoCancel: break;
    }
    return Answer::Cancel;
}

}  // namespace lootforge::cli
