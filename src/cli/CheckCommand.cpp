#include <array>
#include <cstdio>
#include <memory>
#include <optional>

#include "analysis/DeadEntries.h"
#include "analysis/MissingBlueprints.h"
#include "cli/CommandLine.h"
#include "cli/Commands.h"
#include "cli/DocumentCheck.h"
#include "cli/FolderOnlyPlatform.h"
#include "cli/StderrPrompter.h"
#include "cli/TerminalText.h"
#include "game/BlueprintIndexBuilder.h"
#include "game/GameInstall.h"
#include "model/TableDocument.h"

namespace lootforge::cli {
namespace {

// The blueprints the game finds for the module: in the game folder given
// (or, with only a module, the game that discovery finds) and the module.
// Nothing, after a message, when the game folder given holds no game or the
// module is not a module.
std::optional<BlueprintIndexResult> indexBlueprints(const std::string& gameFolder, const std::string& module) {
    std::unique_ptr<platform::GamePlatform> platform = platform::makeSystemGamePlatform();
    if (!gameFolder.empty()) platform = std::make_unique<FolderOnlyPlatform>(std::move(platform));
    GameInstall game(std::move(platform));
    game.setGameFolderSetting(gameFolder);
    game.locate();
    if (!gameFolder.empty() && game.gameFolder().empty()) {
        std::fprintf(stderr, "lootforge-cli: no game in %s (it holds neither chitin.key nor data/nwn_base.key)\n",
                     terminalText(gameFolder).c_str());
        return std::nullopt;
    }
    BlueprintIndexResult result =
        buildBlueprintIndex(blueprintSearchPath(&game, module, game.platform()), game.platform());
    if (!result.moduleError.empty()) {
        std::fprintf(stderr, "lootforge-cli: %s\n", terminalText(result.moduleError).c_str());
        return std::nullopt;
    }
    if (game.gameFolder().empty())
        result.warnings.insert(result.warnings.begin(),
                               "the game was not found; only the module's own blueprints are known");
    return result;
}

}  // namespace

// check FILE: loads FILE, prints a summary and one line per problem that the
// editor's own rules would refuse, then a warning per entry that no
// character can reach. With a game or a module, also a warning (a problem
// with --strict) per entry whose blueprint the game would not find.
// Exit 0: none; 1: the file, game or module did not load; 2: problems found.
int runCheck(int argc, char** argv) {
    std::string file, gameFolder, module;
    bool strict = false;
    CommandLine arguments("lootforge-cli check", "Load a document and list what the editor's rules refuse.",
                          "lootforge-cli check FILE [--game DIR] [--module MOD] [--strict]");
    arguments.app().add_option("FILE", file, "the document")->required();
    arguments.app().add_option("--game", gameFolder, "the game folder: check every blueprint against it");
    arguments.app().add_option("--module", module, "a module file: check every blueprint against it and its haks");
    arguments.app().add_flag("--strict", strict, "count missing blueprints as problems");
    arguments.app().footer("Exit 0: no problems, 1: the file, game or module did not load, 2: problems found.");
    if (auto code = arguments.parse(argc, argv)) return *code;

    CommandDocument loaded;
    if (!loaded.load(file)) return 1;
    std::optional<BlueprintIndexResult> blueprints;
    if (!gameFolder.empty() || !module.empty()) {
        blueprints = indexBlueprints(gameFolder, module);
        if (!blueprints) return 1;
    }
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
    std::vector<std::string> blueprintLines;
    if (blueprints) {
        std::printf("blueprints: %zu known\n", blueprints->index.size());
        for (const std::string& w : blueprints->warnings) std::printf("warning: %s\n", terminalText(w).c_str());
        for (const MissingBlueprint& missing : findMissingBlueprints(doc, blueprints->index))
            blueprintLines.push_back(describeMissingBlueprint(doc, missing));
        if (strict) problems.insert(problems.end(), blueprintLines.begin(), blueprintLines.end());
    }
    for (const std::string& p : problems) std::printf("problem: %s\n", terminalText(p).c_str());
    std::printf("%zu problem%s\n", problems.size(), problems.size() == 1 ? "" : "s");
    // Entries no character can reach are legal, so they leave the exit code alone.
    for (const DeadEntry& dead : findDeadEntries(doc))
        std::printf("warning: %s\n", terminalText(describeDeadEntry(doc, dead)).c_str());
    // Missing blueprints are legal too, unless --strict made them problems.
    if (!strict)
        for (const std::string& line : blueprintLines) std::printf("warning: %s\n", terminalText(line).c_str());
    return problems.empty() ? 0 : 2;
}

}  // namespace lootforge::cli
