// Checking blueprints against the game, as ratios against `check` alone:
//  - lootforge-cli check of a 100,000-entry document with --game, whose key
//    file holds 50,000 blueprints, against the same check without --game
//    (both runs of the real program, output discarded);
//  - in process: building the index from that key file, and finding the
//    missing blueprints of the loaded document, against loading it.
// One entry in a hundred names a blueprint that is not there (a typo of one
// that is), so that the suggestions are part of the work.

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "BenchSupport.h"
#include "GameFileWriter.h"
#include "analysis/MissingBlueprints.h"
#include "game/BlueprintIndexBuilder.h"
#include "model/TableDocument.h"
#include "platform/GamePlatform.h"

namespace {

namespace fs = std::filesystem;
using lootforge::bench::bestOf;
using lootforge::bench::report;

constexpr int kResources = 50000;
constexpr int kEntries = 100000;
constexpr int kEntriesPerTable = 100;

const char* const kKindTypes[] = {"Item", "Encounter", "Placeable"};
const std::uint16_t kResourceTypes[] = {2025, 2027, 2044};

// Blueprint number i: "bp" + a letter per kind + five digits.
std::string blueprintName(int i) {
    char name[32];
    std::snprintf(name, sizeof name, "bp%c_%05d", "icp"[i % 3], i);
    return name;
}

void writeFile(const fs::path& path, const std::string& bytes) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

// Tables of the three types in turn, each of 100 entries of its kind.
std::string documentXml() {
    std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<lootforge-data>";
    for (int t = 0; t * kEntriesPerTable < kEntries; ++t) {
        const int kind = t % 3;
        xml += "<Table><Name>t" + std::to_string(t) + "</Name><TableType>" + std::to_string(kind) +
               "</TableType><Global>1</Global><Number>" + std::to_string(100 + t) + "</Number>";
        for (int e = 0; e < kEntriesPerTable; ++e) {
            const int n = t * kEntriesPerTable + e;
            int blueprint = (n * 7919) % kResources;
            blueprint -= blueprint % 3 - kind;  // a blueprint of the entry's kind
            if (blueprint >= kResources) blueprint -= 3;
            std::string name = blueprintName(blueprint);
            if (n % 100 == 99) std::swap(name[4], name[5]);  // a typo: the game has no such name
            xml += std::string("<") + kKindTypes[kind] + "><Chance>1</Chance><Name>" + name + "</Name></" +
                   kKindTypes[kind] + ">";
        }
        xml += "</Table>";
    }
    return xml + "</lootforge-data>";
}

}  // namespace

int main() {
    const fs::path dir = fs::temp_directory_path() / "lootforge_blueprint_bench";
    fs::remove_all(dir);
    std::vector<lootforge::test::KeySpec> keys;
    for (int i = 0; i < kResources; ++i)
        keys.push_back({blueprintName(i), kResourceTypes[i % 3], 0, static_cast<std::uint32_t>(i)});
    writeFile(dir / "game" / "chitin.key", lootforge::test::buildKeyFile({"data\\templates.bif"}, keys));
    const std::string doc = (dir / "loot.xml").string();
    writeFile(doc, documentXml());
    const std::string game = (dir / "game").string();

    const std::string cli = LOOTFORGE_CLI;
    const std::string plain = "'" + cli + "' check '" + doc + "' > /dev/null";
    const std::string withGame = "'" + cli + "' check '" + doc + "' --game '" + game + "' > /dev/null";
    std::printf("%d entries, %d blueprints in the key file\n", kEntries, kResources);
    const double checkAlone = bestOf(3, [&] { (void)std::system(plain.c_str()); });
    const double checkWithGame = bestOf(3, [&] { (void)std::system(withGame.c_str()); });
    report("check --game, against check", checkWithGame, checkAlone);

    lootforge::TableDocument loaded;
    const double load = lootforge::bench::bestOnFreshDocuments(3, [&](lootforge::TableDocument& fresh) {
        if (!fresh.loadDocument(doc)) std::fprintf(stderr, "load failed\n");
    });
    loaded.loadDocument(doc);
    auto platform = lootforge::platform::makeSystemGamePlatform();
    lootforge::BlueprintSearchPath path;
    path.gameFolder = game + "/";
    path.keyFiles.push_back(game + "/chitin.key");
    lootforge::BlueprintIndexResult built;
    const double index = bestOf(3, [&] { built = lootforge::buildBlueprintIndex(path, *platform); });
    report("index 50,000 blueprints from the key file, against loading the document", index, load);
    std::size_t missing = 0;
    const double find = bestOf(3, [&] { missing = lootforge::findMissingBlueprints(loaded, built.index).size(); });
    report("find the missing blueprints with suggestions, against loading the document", find, load);
    std::printf("missing blueprints: %zu\n", missing);
    fs::remove_all(dir);
    return 0;
}
