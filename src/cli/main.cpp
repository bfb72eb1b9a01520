// lootforge-cli: headless commands over the editor's core library.

#include <CLI/CLI.hpp>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <string_view>
#include <vector>

#include "cli/Commands.h"
#include "cli/TerminalText.h"
#include "resources/StringTable.h"
#include "resources/Version.h"

#if defined(_WIN32)
#include <fcntl.h>
#include <io.h>
#endif

namespace {

using namespace lootforge::cli;

// One row per command: its name, its arguments and summary for the help, and
// the function that parses the arguments after the name and runs it. A new
// command is one more row here and its declaration in Commands.h.
struct Command {
    const char* name;
    const char* arguments;
    const char* summary;
    int (*run)(int argc, char** argv);
};

const Command kCommands[] = {
    {"check", "FILE",
     "load a document and list what the editor's rules refuse\n(exit 0: none, 1: load failure, 2: problems found)",
     runCheck},
    {"resave", "IN OUT", "load IN and save it to OUT", runResave},
    {"tree", "FILE", "print the table tree with every item expanded", runTree},
    {"export", "IN OUT [--style replacement|respawn] [--debug silent|log|speak]",
     "export IN as an NWScript file OUT (- writes it to standard output)", runExport},
    {"palette",
     "--kind items|creatures|placeables SOURCE [--select RESREF]\n"
     "SOURCE: --game DIR | --key KEYFILE --tlk TLKFILE | --module MODFILE [--tlk TLKFILE]",
     "print a blueprint palette of the game or of a module", runPalette},
    {"odds",
     "FILE TABLE [--race NAME] [--hd N] [--class NAME:LEVEL]... [--feat NAME]...\n"
     "[--not-creature] [--specific 0|1] [--modifier N] [--format text|json|csv]",
     "what one call of TABLE gives a character, with its odds (exit 2: a reference cycle)", runOdds},
    // New commands go here.
};

// The tool's help: each command with its arguments, then its summary below.
class CommandListFormatter : public CLI::Formatter {
public:
    std::string make_usage(const CLI::App*, std::string) const override {
        return "Usage: lootforge-cli COMMAND ARGS...\n";
    }
    std::string make_subcommand(const CLI::App* sub) const override {
        std::string text;
        for (const Command& c : kCommands) {
            if (sub->get_name() != c.name) continue;
            text = indented(std::string(c.name) + " " + c.arguments, "  ", "    ") +
                   indented(c.summary, "      ", "      ");
        }
        return text;
    }

private:
    static std::string indented(const std::string& lines, const char* first, const char* rest) {
        std::string out = first;
        for (char ch : lines) {
            out += ch;
            if (ch == '\n') out += rest;
        }
        return out + "\n";
    }
};

void printHelp(const CLI::App& app, std::FILE* stream) {
    const std::string help = app.help();
    std::fwrite(help.data(), 1, help.size(), stream);
}

// Finds the command in the first argument and hands it the rest: each command
// parses its own arguments.
int runCommand(int argc, char** argv) {
    CLI::App app("Headless commands over Lootforge documents and the game's files.", "lootforge-cli");
    app.formatter(std::make_shared<CommandListFormatter>());
    app.footer("Every command exits 1 when its output cannot be written or memory runs out.\n"
               "lootforge-cli COMMAND --help shows the options of a command.");
    // At most one command; anything else is left for the check below.
    app.set_version_flag("--version", "lootforge-cli " + std::string(lootforge::programVersion()),
                         "print the program's version");
    app.require_subcommand(0, 1);
    app.allow_extras();
    for (const Command& c : kCommands) app.add_subcommand(c.name, c.summary);
    const CLI::App* help = app.add_subcommand("help", "show this text")->group("");
    if (argc < 2) {
        printHelp(app, stderr);
        return 1;
    }
    try {
        app.parse(std::vector<std::string>{argv[1]});
    } catch (const CLI::CallForHelp&) {
        printHelp(app, stdout);
        return 0;
    } catch (const CLI::CallForVersion& e) {
        std::printf("%s\n", e.what());
        return 0;
    } catch (const CLI::ParseError& e) {
        std::fprintf(stderr, "lootforge-cli: %s\n\n", terminalText(e.what()).c_str());
        printHelp(app, stderr);
        return 1;
    }
    for (const Command& c : kCommands)
        if (app.got_subcommand(c.name)) return c.run(argc - 2, argv + 2);
    if (help->parsed()) {
        app.clear();  // the help of the tool, not of its help command
        printHelp(app, stdout);
        return 0;
    }
    std::fprintf(stderr, "lootforge-cli: unknown command '%s'\n\n", terminalText(argv[1]).c_str());
    printHelp(app, stderr);
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
#if defined(_WIN32)
    // The same bytes on every system: the CSV that the editor copies, and
    // anything a script compares, must not gain a CR before each LF.
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
#endif
    int code = 1;
    try {
        code = runCommand(argc, argv);
    } catch (const std::bad_alloc&) {
        // Files are written only once their whole content is ready, so the
        // old ones are still there.
        const std::string_view message = lootforge::loadString(lootforge::strings::NotEnoughMemory);
        std::fwrite(message.data(), 1, message.size(), stderr);
        std::fputc('\n', stderr);
        return 1;
    }
    // Output that did not reach its file is a failure, whatever the command.
    errno = 0;
    const bool flushed = std::fflush(stdout) == 0;
    if (!flushed || std::ferror(stdout)) {
        const int error = errno;
        std::fprintf(stderr, "lootforge-cli: the output could not be written%s%s\n", error ? ": " : "",
                     error ? std::strerror(error) : "");
        return 1;
    }
    return code;
}
