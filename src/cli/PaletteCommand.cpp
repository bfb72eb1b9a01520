// lootforge-cli palette: prints a blueprint palette of the game or of a module
// as the Browse dialog would show it.

#include <cstdio>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "cli/CommandLine.h"
#include "cli/Commands.h"
#include "cli/FolderOnlyPlatform.h"
#include "cli/TerminalText.h"
#include "game/GameInstall.h"
#include "game/GffReader.h"
#include "game/KeyArchive.h"
#include "game/Palette.h"
#include "game/PaletteTree.h"
#include "game/TalkTable.h"
#include "platform/GamePlatform.h"
#include "resources/FormatText.h"
#include "resources/StringTable.h"

namespace lootforge::cli {
namespace {

// A message on stderr, its CR LF line ends as LF.
void printMessage(const std::string& text) {
    // Only a CR directly before an LF is dropped; a lone one stays. Nothing else is changed, so
    // callers must escape foreign text themselves.
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
        out += text[i];
    }
    std::fprintf(stderr, "%s\n", out.c_str());
}

void printMessage(int id) { printMessage(std::string(loadString(id))); }

// The game is not in `folder`. Windows names the registry value the classic
// game sets; elsewhere there is none, so the message names the folder and
// the files looked for in it.
void printGameNotFound(const std::string& folder) {
#if defined(_WIN32)
    (void)folder;
    printMessage(strings::GameNotFound);
#else
    // The folder comes from the command line, so it is escaped before it goes into the message.
    printMessage(formatText(loadString(strings::GameNotFoundInFolder), terminalText(folder)));
#endif
}

// Prints the tree depth first, parents before children, with a stack of its own instead of
// recursion. Nodes are pushed in reverse so that they come off in order: for roots A (children a1,
// a2) and B the stack holds B, A; popping A pushes a2, a1, and the output is A, a1, a2, B. The
// items point into `roots`, which must not change meanwhile.
void printTree(const std::vector<PaletteNode>& roots) {
    struct Item {
        const PaletteNode* node;
        std::size_t depth;
    };
    std::vector<Item> pending;
    for (auto it = roots.rbegin(); it != roots.rend(); ++it) pending.push_back({&*it, 0});
    while (!pending.empty()) {
        // A copy, because the pop and the pushes below would leave a reference dangling.
        Item item = pending.back();
        pending.pop_back();
        std::string line(item.depth * 2, ' ');
        line += terminalGameText(item.node->label);
        std::printf("%s\n", line.c_str());
        const auto& children = item.node->children;
        for (auto it = children.rbegin(); it != children.rend(); ++it)
            pending.push_back({&*it, item.depth + 1});
    }
}

struct Options {
    std::string kind;
    std::string game, key, tlk, module, select;
};

}  // namespace

// Returns 0 when the palette was printed and 1 when the game isn't found or the palette can't be
// loaded; bad arguments and help end with the code that parse gives.
int runPalette(int argc, char** argv) {
    Options options;
    CommandLine arguments("lootforge-cli palette", "Print a blueprint palette of the game or of a module.",
                          "lootforge-cli palette --kind items|creatures|placeables SOURCE [--select RESREF]\n"
                          "  SOURCE: --game DIR | --key KEYFILE --tlk TLKFILE | --module MODFILE [--tlk TLKFILE]");
    CLI::App& app = arguments.app();
    // The keys serve twice, as the values --kind accepts and for the lookup after parsing, which
    // therefore can't miss.
    const std::map<std::string, PaletteKind> kinds{
        {"items", PaletteKind::Items}, {"creatures", PaletteKind::Creatures}, {"placeables", PaletteKind::Placeables}};
    app.add_option("--kind", options.kind, "the palette")->required()->check(CLI::IsMember(kinds));
    // Exactly one source; the talk table goes with a key file (needed) or a
    // module (optional), never with a game folder, which has its own.
    CLI::Option_group* source = app.add_option_group("SOURCE", "where the palette comes from");
    CLI::Option* gameOption = source->add_option("--game", options.game, "the game folder");
    CLI::Option* keyOption = source->add_option("--key", options.key, "the key file of the game's archives");
    source->add_option("--module", options.module, "a module file");
    source->require_option(1);
    CLI::Option* tlkOption = app.add_option("--tlk", options.tlk, "the talk table");
    gameOption->excludes(tlkOption);
    keyOption->needs(tlkOption);
    app.add_option("--select", options.select, "the blueprint to select");
    if (auto code = arguments.parse(argc, argv)) return *code;
    const PaletteKind kind = kinds.at(options.kind);

    // Stays empty when any step of the chosen source fails, so that the one check of `tree` below
    // reports all these failures.
    std::optional<ResourceBlock> block;
    KeyArchive ownKeys;
    TalkTable ownTalk;
    const TalkTable* talkTable = &ownTalk;
    // Lives at function level because talkTable may point into it until the tree is built.
    std::unique_ptr<GameInstall> game;
    if (gameOption->count() > 0) {
        game = std::make_unique<GameInstall>(
            std::make_unique<FolderOnlyPlatform>(platform::makeSystemGamePlatform()));
        // Must come before locate. FolderOnlyPlatform offers no registry folder and no candidates,
        // which leaves this setting as the folder to look in.
        game->setGameFolderSetting(options.game);
        if (!game->locate()) {
            printGameNotFound(options.game);
            return 1;
        }
        block = loadPalette(kind, PaletteSource::game(), game->keyArchive());
        talkTable = &game->talkTable();
    } else if (keyOption->count() > 0) {
        if (ownKeys.load(options.key) && ownTalk.load(options.tlk))
            block = loadPalette(kind, PaletteSource::game(), ownKeys);
    } else {
        // Without --tlk the module is read with an empty talk table; a talk table that was named
        // but doesn't load is a failure. ownKeys is still empty here.
        bool talkOk = options.tlk.empty() || ownTalk.load(options.tlk);
        if (talkOk) block = loadPalette(kind, PaletteSource::module(options.module), ownKeys);
    }

    std::optional<PaletteTree> tree;
    if (block) {
        // Moves the block out; it must not be used after this.
        GffReader reader(std::move(*block));
        tree = buildPaletteTree(reader, *talkTable, options.select);
    }
    if (!tree) {
        printMessage(strings::PaletteLoadFailed);
        return 1;
    }
    printTree(tree->roots);
    // A --select that matches nothing isn't an error: the line is left out and the exit code is
    // still 0.
    if (const PaletteNode* match = tree->match()) std::printf("selected: %s\n", terminalGameText(match->label).c_str());
    return 0;
}

}  // namespace lootforge::cli
