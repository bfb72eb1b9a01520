#include <array>
#include <cstdio>

#include "analysis/DeadEntries.h"
#include "cli/CommandLine.h"
#include "cli/Commands.h"
#include "cli/DocumentCheck.h"
#include "cli/StderrPrompter.h"
#include "cli/TerminalText.h"
#include "model/TableDocument.h"

namespace lootforge::cli {

// check FILE: loads FILE, prints a summary and one line per problem that the
// editor's own rules would refuse, then a warning per entry that no
// character can reach. Exit 0: none; 1: the file did not load;
// 2: problems found.
int runCheck(int argc, char** argv) {
    std::string file;
    CommandLine arguments("lootforge-cli check", "Load a document and list what the editor's rules refuse.",
                          "lootforge-cli check FILE");
    arguments.app().add_option("FILE", file, "the document")->required();
    arguments.app().footer("Exit 0: no problems, 1: the file did not load, 2: problems found.");
    if (auto code = arguments.parse(argc, argv)) return *code;

    CommandDocument loaded;
    if (!loaded.load(file)) return 1;
    TableDocument& doc = loaded.doc;

    std::array<int, 4> perType{};
    int otherType = 0;
    std::size_t entries = 0, references = 0, dangling = 0;
    for (const auto& t : doc.tables()) {
        int type = toInt(t->Type);
        if (type >= 0 && type < 4)
            ++perType[static_cast<std::size_t>(type)];
        else
            ++otherType;
        entries += t->entries.size();
        for (const auto& e : t->entries) {
            if (e->getKind() != NodeKind::TableRef) continue;
            ++references;
            if (!static_cast<const TableRefEntry&>(*e).resolveTarget(doc)) ++dangling;
        }
    }
    std::printf("tables: %zu (%d treasure, %d encounter, %d placeable, %d profile", doc.tables().size(),
                perType[0], perType[1], perType[2], perType[3]);
    if (otherType) std::printf(", %d of unknown type", otherType);
    std::printf(")\nentries: %zu\nreferences: %zu (%zu dangling)\n", entries, references, dangling);

    std::vector<std::string> problems = findDocumentProblems(doc);
    for (const std::string& p : problems) std::printf("problem: %s\n", terminalText(p).c_str());
    std::printf("%zu problem%s\n", problems.size(), problems.size() == 1 ? "" : "s");
    // Entries no character can reach are legal, so they leave the exit code alone.
    for (const DeadEntry& dead : findDeadEntries(doc))
        std::printf("warning: %s\n", terminalText(describeDeadEntry(doc, dead)).c_str());
    return problems.empty() ? 0 : 2;
}

}  // namespace lootforge::cli
