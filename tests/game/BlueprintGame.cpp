/*
 * Builds on disk a miniature game whose resources are spread over key files, the override folder,
 * a hak and modules. The module.ifo bytes come from a GffWriter and are nested as one entry of the
 * quest.mod archive. Resource contents are stub texts, since the index checks turn on names and
 * type numbers, and the BIFs named in the keys are not written here.
 */
#include "BlueprintGame.h"

#include "GameFileWriter.h"

namespace lootforge::test {

std::string buildModuleIfo(const std::vector<std::string>& haks) {
    GffWriter g;
    std::vector<std::uint32_t> entries;
    for (const std::string& hak : haks) {
        // Struct 0 is the top level, so the hak structs take indexes 1, 2 and so on. The list
        // keeps the order of `haks`, and an empty `haks` gives a list of length zero.
        const std::uint32_t s = g.addStruct(8);
        g.addName(s, hak, "Mod_Hak");
        entries.push_back(s);
    }
    g.addName(0, "Quest", "Mod_Tag");
    g.addList(0, entries, "Mod_HakList");
    return g.build();
}

std::string writeBlueprintGame(const TempDir& dir) {
    dir.write("nwn/chitin.key", buildKeyFile({"data\\templates.bif"}, {{"nw_it_torch001", 2025, 0, 0},
                                                                        {"nw_it_torch002", 2025, 0, 1},
                                                                        {"nw_it_torch010", 2025, 0, 2},
                                                                        {"nw_it_gem001", 2025, 0, 3},
                                                                        {"NW_IT_UPPER", 2025, 0, 4},
                                                                        {"nw_wolf", 2027, 0, 5},
                                                                        {"nw_orc", 2027, 0, 6},
                                                                        {"plc_chest1", 2044, 0, 7},
                                                                        {"itempalstd", 2030, 0, 8}}));
    dir.write("nwn/xp1.key", buildKeyFile({"data\\xp1.bif"}, {{"xp1_ring", 2025, 0, 0}}));
    dir.write("nwn/dialog.tlk", buildTlk({"Text"}));
    dir.write("nwn/override/ovr_sword.UTI", "uti");
    dir.write("nwn/override/ovr_crate.utp", "utp");
    dir.write("nwn/override/notes.txt", "notes");
    dir.write("nwn/hak/myhak.hak", buildErf({{"hak_helm", 2025, "uti", 0}, {"hak_troll", 2027, "utc", 0}}));
    dir.write("nwn/modules/quest.mod", buildErf({{"module", 2014, buildModuleIfo({"myhak", "gonehak"}), 0},
                                                 {"mod_ring", 2025, "uti", 0},
                                                 {"mod_bandit", 2027, "utc", 0},
                                                 {"mod_barrel", 2044, "utp", 0}}));
    // Holds an item under a valid name and type, so a test can tell that nothing is indexed from
    // an archive lacking module.ifo.
    dir.write("nwn/modules/nomodule.mod", buildErf({{"mod_ring", 2025, "uti", 0}}));
    dir.write("nwn/modules/junk.mod", "not an archive");
    return dir.file("nwn");
}

}  // namespace lootforge::test
