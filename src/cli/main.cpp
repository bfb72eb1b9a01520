// lootforge-cli: headless commands over the editor's core library.

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <new>
#include <string>

#include "cli/Commands.h"
#include "cli/TerminalText.h"
#include "resources/StringTable.h"

namespace {

const char kUsage[] =
    "Usage: lootforge-cli COMMAND ARGS...\n"
    "\n"
    "Commands:\n"
    "  check FILE              load a document and list what the editor's rules refuse\n"
    "                          (exit 0: none, 1: load failure, 2: problems found)\n"
    "  resave IN OUT           load IN and save it to OUT\n"
    "  tree FILE               print the table tree with every item expanded\n"
    "  export IN OUT [--style replacement|respawn] [--debug silent|log|speak]\n"
    "                          export IN as an NWScript file OUT\n"
    "  palette --kind items|creatures|placeables SOURCE [--select RESREF]\n"
    "          SOURCE: --game DIR | --key KEYFILE --tlk TLKFILE | --module MODFILE [--tlk TLKFILE]\n"
    "                          print a blueprint palette of the game or of a module\n"
    "  odds FILE TABLE [--race NAME] [--hd N] [--class NAME:LEVEL]... [--feat NAME]... [--not-creature] [--specific 0|1] [--modifier N] [--format text|json|csv]\n"
    "  --help                  show this text\n"
    "\n"
    "Every command exits 1 when its output cannot be written or memory runs out.\n";

int runCommand(int argc, char** argv) {
    using namespace lootforge::cli;
    if (argc < 2 || std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0 ||
        std::strcmp(argv[1], "help") == 0) {
        std::fputs(kUsage, argc < 2 ? stderr : stdout);
        return argc < 2 ? 1 : 0;
    }
    const char* command = argv[1];
    int rest = argc - 2;
    char** args = argv + 2;
    if (std::strcmp(command, "check") == 0) return runCheck(rest, args);
    if (std::strcmp(command, "resave") == 0) return runResave(rest, args);
    if (std::strcmp(command, "tree") == 0) return runTree(rest, args);
    if (std::strcmp(command, "palette") == 0) return runPalette(rest, args);
    if (std::strcmp(command, "export") == 0) return runExport(rest, args);
    if (std::strcmp(command, "odds") == 0) return runOdds(rest, args);
    std::fprintf(stderr, "lootforge-cli: unknown command '%s'\n\n%s", terminalText(command).c_str(), kUsage);
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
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
