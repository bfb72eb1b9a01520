#include <cstdio>
#include <cstring>
#include <string>

#include "cli/Commands.h"
#include "cli/StderrPrompter.h"
#include "cli/TerminalText.h"
#include "model/TableDocument.h"
#include "script/ScriptExporter.h"

namespace lootforge::cli {

namespace {

const char kExportUsage[] =
    "Usage: lootforge-cli export IN OUT [--style replacement|respawn] [--debug silent|log|speak]\n";

int usage(const char* problem, const char* value) {
    if (problem != nullptr)
        std::fprintf(stderr, "lootforge-cli export: %s%s\n", problem, terminalText(value ? value : "").c_str());
    std::fputs(kExportUsage, stderr);
    return 1;
}

}  // namespace

// export IN OUT [--style ...] [--debug ...]: loads IN and exports it as the
// NWScript file OUT. Messages go to stderr with the editor's texts; a
// recursion warning is printed and the file is still written.
// Exit codes: 0 written, 1 load or write failure (or bad arguments),
// 2 refused because of names or numbers that cannot go into a script.
int runExport(int argc, char** argv) {
    const char* input = nullptr;
    const char* output = nullptr;
    ExportOptions options;
    for (int i = 0; i < argc; ++i) {
        const char* arg = argv[i];
        if (std::strcmp(arg, "--style") == 0 || std::strcmp(arg, "--debug") == 0) {
            if (i + 1 >= argc) return usage("missing value after ", arg);
            const char* value = argv[++i];
            if (std::strcmp(arg, "--style") == 0) {
                if (std::strcmp(value, "replacement") == 0)
                    options.style = ExportStyle::Replacement;
                else if (std::strcmp(value, "respawn") == 0)
                    options.style = ExportStyle::Respawn;
                else
                    return usage("unknown style ", value);
            } else {
                if (std::strcmp(value, "silent") == 0)
                    options.debug = DebugStyle::Silent;
                else if (std::strcmp(value, "log") == 0)
                    options.debug = DebugStyle::Log;
                else if (std::strcmp(value, "speak") == 0)
                    options.debug = DebugStyle::Speak;
                else
                    return usage("unknown debug style ", value);
            }
        } else if (arg[0] == '-' && arg[1] == '-') {
            return usage("unknown option ", arg);
        } else if (input == nullptr) {
            input = arg;
        } else if (output == nullptr) {
            output = arg;
        } else {
            return usage("too many arguments", nullptr);
        }
    }
    if (input == nullptr || output == nullptr) return usage(nullptr, nullptr);

    CommandDocument loaded;
    if (!loaded.load(input)) return 1;
    TableDocument& doc = loaded.doc;

    options.outputPath = output;
    switch (ScriptExporter::run(doc, options, loaded.prompter)) {
    case ExportResult::Ok:
        return 0;
    case ExportResult::Refused:
        return 2;
    case ExportResult::Failed:
        break;
    }
    return 1;
}

}  // namespace lootforge::cli
