#include <cstdio>
#include <map>
#include <string>

#include "cli/CommandLine.h"
#include "cli/Commands.h"
#include "cli/StderrPrompter.h"
#include "model/TableDocument.h"
#include "script/ScriptExporter.h"

namespace lootforge::cli {

// export IN OUT [--style ...] [--debug ...]: loads IN and exports it as the
// NWScript file OUT, or to standard output when OUT is "-". Messages go to
// stderr with the editor's texts; a recursion warning is printed and the
// file is still written.
// Exit codes: 0 written, 1 load or write failure (or bad arguments),
// 2 refused because of names or numbers that cannot go into a script.
int runExport(int argc, char** argv) {
    std::string input, output;
    ExportOptions options;
    CommandLine arguments("lootforge-cli export", "Export a document as an NWScript file.",
                          "lootforge-cli export IN OUT [--style replacement|respawn] [--debug silent|log|speak]");
    CLI::App& app = arguments.app();
    app.add_option("IN", input, "the document")->required();
    app.add_option("OUT", output, "the script file to write; - writes it to standard output")->required();
    const std::map<std::string, ExportStyle> styles{{"replacement", ExportStyle::Replacement},
                                                    {"respawn", ExportStyle::Respawn}};
    const std::map<std::string, DebugStyle> debugStyles{
        {"silent", DebugStyle::Silent}, {"log", DebugStyle::Log}, {"speak", DebugStyle::Speak}};
    std::string style = "replacement", debug = "silent";
    app.add_option("--style", style, "the kind of script")->check(CLI::IsMember(styles))->capture_default_str();
    app.add_option("--debug", debug, "where debug statements go")
        ->check(CLI::IsMember(debugStyles))
        ->capture_default_str();
    if (auto code = arguments.parse(argc, argv)) return *code;
    options.style = styles.at(style);
    options.debug = debugStyles.at(debug);

    CommandDocument loaded;
    if (!loaded.load(input)) return 1;
    TableDocument& doc = loaded.doc;

    if (output == "-") {
        // The usual name of standard output; a file of that name is ./-
        ExportResult failure = ExportResult::Failed;
        const std::optional<std::string> text = ScriptExporter::produce(doc, options, loaded.prompter, failure);
        if (!text) return failure == ExportResult::Refused ? 2 : 1;
        std::fwrite(text->data(), 1, text->size(), stdout);
        return 0;
    }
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
