#pragma once
// Answers the model's questions on the command line: every message is
// printed to stderr as the editor would show it, and each question gets the
// answer that leaves things as they are (OK, No, Cancel).

#include <string>

#include "model/Prompter.h"
#include "model/TableDocument.h"

namespace lootforge::cli {

class StderrPrompter : public Prompter {
public:
    Answer ask(const Prompt& prompt) override;
};

}  // namespace lootforge::cli

namespace lootforge::cli {

// A document whose messages go to stderr, as every command's is.
class CommandDocument {
public:
    CommandDocument() { doc.setPrompter(&prompter); }
    CommandDocument(const CommandDocument&) = delete;
    CommandDocument& operator=(const CommandDocument&) = delete;

    // Loads `path`, which then is the document's file, as after Open; on
    // failure the load error has been printed.
    bool load(const std::string& path) {
        if (!doc.loadDocument(path)) return false;
        doc.path = path;
        return true;
    }

    StderrPrompter prompter;
    TableDocument doc;
};

}  // namespace lootforge::cli
