// lootforge-cli palette: prints a blueprint palette of the game or of a module
// as the Browse dialog would show it.

#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "cli/Commands.h"
#include "cli/TerminalText.h"
#include "game/GameInstall.h"
#include "game/GffReader.h"
#include "game/KeyArchive.h"
#include "game/Palette.h"
#include "game/PaletteTree.h"
#include "game/TalkTable.h"
#include "platform/GamePlatform.h"
#include "resources/StringTable.h"

namespace lootforge::cli {
namespace {

const char kPaletteUsage[] =
    "Usage: lootforge-cli palette --kind items|creatures|placeables SOURCE [--select RESREF]\n"
    "  SOURCE: --game DIR | --key KEYFILE --tlk TLKFILE | --module MODFILE [--tlk TLKFILE]\n";

// Discovery in one folder only: no registry, no usual install folders.
class FolderOnlyPlatform : public platform::GamePlatform {
public:
    explicit FolderOnlyPlatform(std::unique_ptr<platform::GamePlatform> system)
        : system_(std::move(system)) {}
    std::optional<std::string> registryGameFolder() override { return std::nullopt; }
    std::vector<std::string> candidateGameFolders() override { return {}; }
    std::optional<std::string> userModulesFolder() override { return system_->userModulesFolder(); }

private:
    std::unique_ptr<platform::GamePlatform> system_;
};

// A message of the string table on stderr, its CR LF line ends as LF.
void printMessage(int id) {
    std::string text(loadString(id));
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
        out += text[i];
    }
    std::fprintf(stderr, "%s\n", out.c_str());
}

void printTree(const std::vector<PaletteNode>& roots) {
    struct Item {
        const PaletteNode* node;
        std::size_t depth;
    };
    std::vector<Item> pending;
    for (auto it = roots.rbegin(); it != roots.rend(); ++it) pending.push_back({&*it, 0});
    while (!pending.empty()) {
        Item item = pending.back();
        pending.pop_back();
        std::string line(item.depth * 2, ' ');
        line += terminalText(item.node->label);
        std::printf("%s\n", line.c_str());
        const auto& children = item.node->children;
        for (auto it = children.rbegin(); it != children.rend(); ++it)
            pending.push_back({&*it, item.depth + 1});
    }
}

struct Options {
    std::optional<PaletteKind> kind;
    std::string game, key, tlk, module, select;
    bool selectGiven = false;
};

bool parse(int argc, char** argv, Options& options) {
    for (int i = 0; i < argc; ++i) {
        std::string_view arg = argv[i];
        if (i + 1 >= argc) return false;
        std::string value = argv[++i];
        if (arg == "--kind") {
            if (value == "items") options.kind = PaletteKind::Items;
            else if (value == "creatures") options.kind = PaletteKind::Creatures;
            else if (value == "placeables") options.kind = PaletteKind::Placeables;
            else return false;
        } else if (arg == "--game") {
            options.game = value;
        } else if (arg == "--key") {
            options.key = value;
        } else if (arg == "--tlk") {
            options.tlk = value;
        } else if (arg == "--module") {
            options.module = value;
        } else if (arg == "--select") {
            options.select = value;
            options.selectGiven = true;
        } else {
            return false;
        }
    }
    if (!options.kind) return false;
    int sources = !options.game.empty() + !options.key.empty() + !options.module.empty();
    if (sources != 1) return false;
    if (!options.game.empty() && !options.tlk.empty()) return false;
    if (!options.key.empty() && options.tlk.empty()) return false;
    return true;
}

}  // namespace

int runPalette(int argc, char** argv) {
    Options options;
    if (!parse(argc, argv, options)) {
        std::fputs(kPaletteUsage, stderr);
        return 1;
    }

    std::optional<ResourceBlock> block;
    KeyArchive ownKeys;
    TalkTable ownTalk;
    const TalkTable* talkTable = &ownTalk;
    std::unique_ptr<GameInstall> game;
    if (!options.game.empty()) {
        game = std::make_unique<GameInstall>(
            std::make_unique<FolderOnlyPlatform>(platform::makeSystemGamePlatform()));
        game->setGameFolderSetting(options.game);
        if (!game->locate()) {
            printMessage(strings::GameNotFound);
            return 1;
        }
        block = loadPalette(*options.kind, PaletteSource::game(), game->keyArchive());
        talkTable = &game->talkTable();
    } else if (!options.key.empty()) {
        if (ownKeys.load(options.key) && ownTalk.load(options.tlk))
            block = loadPalette(*options.kind, PaletteSource::game(), ownKeys);
    } else {
        bool talkOk = options.tlk.empty() || ownTalk.load(options.tlk);
        if (talkOk) block = loadPalette(*options.kind, PaletteSource::module(options.module), ownKeys);
    }

    std::optional<PaletteTree> tree;
    if (block) {
        GffReader reader(std::move(*block));
        tree = buildPaletteTree(reader, *talkTable, options.select);
    }
    if (!tree) {
        printMessage(strings::PaletteLoadFailed);
        return 1;
    }
    printTree(tree->roots);
    if (const PaletteNode* match = tree->match()) std::printf("selected: %s\n", terminalText(match->label).c_str());
    return 0;
}

}  // namespace lootforge::cli
