#include <cstdio>
#include <string>

#include "cli/Commands.h"
#include "cli/StderrPrompter.h"
#include "model/TableDocument.h"

namespace lootforge::cli {

// resave IN OUT: loads IN and saves it to OUT. Load and save failures are
// reported on stderr with the editor's message texts.
int runResave(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("Usage: lootforge-cli resave IN OUT\n", stderr);
        return 1;
    }
    CommandDocument loaded;
    if (!loaded.load(argv[0])) return 1;
    TableDocument& doc = loaded.doc;
    return doc.saveDocument(argv[1]) ? 0 : 1;
}

}  // namespace lootforge::cli
