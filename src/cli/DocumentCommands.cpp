#include <string>

#include "cli/CommandLine.h"
#include "cli/Commands.h"
#include "cli/StderrPrompter.h"
#include "model/TableDocument.h"

namespace lootforge::cli {

// resave IN OUT: loads IN and saves it to OUT. Load and save failures are
// reported on stderr with the editor's message texts.
int runResave(int argc, char** argv) {
    std::string input, output;
    CommandLine arguments("lootforge-cli resave", "Load a document and save it again.", "lootforge-cli resave IN OUT");
    arguments.app().add_option("IN", input, "the document to load")->required();
    arguments.app().add_option("OUT", output, "the file to save it to")->required();
    if (auto code = arguments.parse(argc, argv)) return *code;

    CommandDocument loaded;
    if (!loaded.load(input)) return 1;
    TableDocument& doc = loaded.doc;
    return doc.saveDocument(output) ? 0 : 1;
}

}  // namespace lootforge::cli
