/*
 * Works out where a module's blueprints can come from and fills a BlueprintIndex from those
 * places. blueprintSearchPath() only composes the list of folders and key files;
 * buildBlueprintIndex() then opens them in the order module, haks, override folders, key files.
 * That order is the precedence, since the index keeps the first place it is given for a name and
 * kind. The hak list comes out of the module's own module.ifo, so the module has to be read before
 * any hak can be looked for. A place that cannot be read is reported in the result and the rest
 * are still indexed.
 */
#include "game/BlueprintIndexBuilder.h"

#include <algorithm>

#include "game/ErfArchive.h"
#include "game/GameFile.h"
#include "game/GameInstall.h"
#include "game/GffReader.h"
#include "game/KeyArchive.h"
#include "game/ResRef.h"
#include "platform/GamePlatform.h"
#include "resources/AsciiText.h"

namespace lootforge {
namespace {

constexpr std::uint32_t kIfoType = 2014;
constexpr std::size_t kHakNameCap = 255;

bool endsWithIgnoringCase(std::string_view text, std::string_view end) {
    // The size test must come first, as the subtraction would wrap for a text shorter than `end`.
    return text.size() >= end.size() && equalsIgnoringAsciiCase(text.substr(text.size() - end.size()), end);
}

// The folder that holds `path`, with its separator; empty for a bare name.
std::string folderOf(const std::string& path) {
    const std::size_t cut = path.find_last_of("\\/");
    return cut == std::string::npos ? std::string() : path.substr(0, cut + 1);
}

// `folder` (ending in a separator) without its last part: "a/b/" gives "a/".
std::string parentFolder(const std::string& folder) {
    if (folder.size() < 2) return {};
    // Starting at size - 2 steps over the closing separator: for "a/b/" the search starts at index
    // 2, finds the separator at 1 and keeps "a/". A single part such as "b/" has no parent and
    // gives an empty string.
    const std::size_t cut = folder.find_last_of("\\/", folder.size() - 2);
    return cut == std::string::npos ? std::string() : folder.substr(0, cut + 1);
}

// The key files of the game folder (or its data folder): `main` first, then
// every other *.key in name order (the expansions' keys).
void addKeyFiles(std::vector<std::string>& out, const std::string& folder, const std::string& main,
                 platform::GamePlatform& platform) {
    std::vector<std::string> names = platform.folderFiles(resolveGamePath(folder));
    // Order matters beyond tidiness: when two key files hold the same blueprint, the index credits
    // the one listed first.
    std::sort(names.begin(), names.end());
    if (gameFileExists(folder + main)) out.push_back(folder + main);
    for (const std::string& name : names)
        if (endsWithIgnoringCase(name, ".key") && !equalsIgnoringAsciiCase(name, main))
            out.push_back(folder + name);
}

void indexErf(BlueprintIndex& index, const ErfArchive& erf, std::uint32_t place) {
    // Entries of other resource types are passed along too; add() drops them.
    for (std::size_t i = 0; i < erf.entryCount(); ++i)
        if (auto entry = erf.entry(i)) index.add(entry->resref, entry->typeWord, place);
}

}  // namespace

std::vector<std::string> moduleHakNames(ResourceBlock ifo) {
    std::vector<std::string> haks;
    GffReader reader(std::move(ifo));
    if (!reader.isValid()) return haks;
    // Finds a string field by label in struct number `s`. The first field with the right type and
    // label settles the result.
    auto stringField = [&](std::uint32_t s, std::string_view label) -> std::optional<std::string> {
        const GffFieldRefs refs = reader.structFields(s);
        for (std::uint32_t k = 0; k < refs.size(); ++k) {
            auto field = reader.field(refs[k]);
            if (field && field->type == 10 && reader.labelIs(field->labelIndex, label))
                return reader.exoString(field->data, kHakNameCap);
        }
        return std::nullopt;
    };
    // Struct 0 is the top level of the file, where both Mod_HakList and the single Mod_Hak are
    // looked for.
    const GffFieldRefs top = reader.structFields(0);
    for (std::uint32_t k = 0; k < top.size(); ++k) {
        auto field = reader.field(top[k]);
        if (!field || field->type != kGffListType || !reader.labelIs(field->labelIndex, "Mod_HakList")) continue;
        const GffList list = reader.list(field->data);
        for (std::uint32_t i = 0; i < list.size(); ++i)
            if (auto name = stringField(list[i], "Mod_Hak"); name && !name->empty()) haks.push_back(*name);
        // A Mod_HakList that is present decides the matter even when it is empty; Mod_Hak is
        // consulted only when there is no such list.
        return haks;
    }
    if (auto single = stringField(0, "Mod_Hak"); single && !single->empty()) haks.push_back(*single);
    return haks;
}

BlueprintSearchPath blueprintSearchPath(const GameInstall* game, const std::string& modulePath,
                                        platform::GamePlatform& platform) {
    BlueprintSearchPath path;
    path.modulePath = modulePath;
    const char sep = platform.separator();
    if (game && !game->gameFolder().empty()) {
        // Names are joined straight onto this folder, so it has to end with a separator.
        const std::string& folder = game->gameFolder();
        path.gameFolder = folder;
        if (game->isEnhancedEdition()) {
            if (auto modules = platform.userModulesFolder()) {
                // The separator is added so that parentFolder() removes the modules folder itself:
                // "u/modules" becomes "u/modules/" and then "u/". A path that already ended in one
                // would keep its last part.
                const std::string user = parentFolder(*modules + sep);
                if (!user.empty()) {
                    // User folders go in before the game's own, because the first folder holding a
                    // hak is used and the first override folder holding a blueprint is credited.
                    path.hakFolders.push_back(user + "hak" + sep);
                    path.overrideFolders.push_back(user + "override" + sep);
                }
            }
        }
        path.hakFolders.push_back(folder + "hak" + sep);
        path.overrideFolders.push_back(folder + "override" + sep);
        if (game->isEnhancedEdition())
            addKeyFiles(path.keyFiles, folder + "data" + sep, "nwn_base.key", platform);
        else
            addKeyFiles(path.keyFiles, folder, "chitin.key", platform);
    } else if (!modulePath.empty()) {
        // For "m/modules/x.mod" this gives "m/", so haks are sought in "m/hak/". With no game
        // there are no override folders or key files to add.
        const std::string parent = parentFolder(folderOf(modulePath));
        path.hakFolders.push_back(parent + "hak" + sep);
    }
    return path;
}

BlueprintIndexResult buildBlueprintIndex(const BlueprintSearchPath& path, platform::GamePlatform& platform) {
    BlueprintIndexResult result;
    BlueprintIndex& index = result.index;

    std::vector<std::string> haks;
    ErfArchive module;
    if (!path.modulePath.empty()) {
        std::optional<ResourceBlock> ifo;
        if (module.open(path.modulePath)) ifo = module.readResource("module", kIfoType);
        if (!ifo) {
            result.moduleError = path.modulePath + " is not a module (it has no module.ifo)";
            // Closing the archive makes the isOpen() test below skip it, so a readable ERF without
            // module.ifo adds neither a place nor any names.
            module.close();
        } else {
            haks = moduleHakNames(std::move(*ifo));
        }
    }
    if (module.isOpen()) indexErf(index, module, index.addPlace(ResourcePlace::Kind::Module, path.modulePath));

    for (const std::string& hak : haks) {
        std::string found;
        // The first folder that has the file settles the choice; if that file then cannot be
        // opened, later folders are not tried and a warning is given.
        for (const std::string& folder : path.hakFolders) {
            if (gameFileExists(folder + hak + ".hak")) {
                found = folder + hak + ".hak";
                break;
            }
        }
        ErfArchive erf;
        if (found.empty() || !erf.open(resolveGamePath(found))) {
            result.warnings.push_back("hak " + hak + " that the module lists was not found" +
                                      (found.empty() ? std::string() : " (" + found + " cannot be read)"));
            continue;
        }
        indexErf(index, erf, index.addPlace(ResourcePlace::Kind::Hak, found));
    }

    for (const std::string& folder : path.overrideFolders) {
        std::vector<std::string> files = platform.folderFiles(resolveGamePath(folder));
        // An override folder with no files gets no place number.
        if (files.empty()) continue;
        std::sort(files.begin(), files.end());
        const std::uint32_t place = index.addPlace(ResourcePlace::Kind::Override, folder);
        for (const std::string& file : files) {
            const std::size_t dot = file.rfind('.');
            // `dot` is also the length of the name before the extension, so this drops names that
            // are empty or longer than a resref can be. The last dot counts: "a.b.uti" has the
            // name "a.b".
            if (dot == std::string::npos || dot == 0 || dot > kResRefWidth) continue;
            const std::string extension = lowerAscii(std::string_view(file).substr(dot + 1));
            for (BlueprintKind kind : {BlueprintKind::Item, BlueprintKind::Creature, BlueprintKind::Placeable})
                if (extension == blueprintExtension(kind))
                    index.add(std::string_view(file).substr(0, dot), blueprintResourceType(kind), place);
        }
    }

    for (const std::string& keyFile : path.keyFiles) {
        KeyArchive keys;
        if (!keys.load(resolveGamePath(keyFile), path.gameFolder)) {
            result.warnings.push_back("key file " + keyFile + " cannot be read");
            continue;
        }
        // The place is added after the load succeeds, so an unreadable key file leaves no entry
        // among the places.
        const std::uint32_t place = index.addPlace(ResourcePlace::Kind::KeyFile, keyFile);
        // The key count is an upper limit, since keys of other types and names already known take
        // no new room.
        index.reserve(keys.keyCount());
        for (std::size_t i = 0; i < keys.keyCount(); ++i)
            if (auto entry = keys.entry(i)) index.add(entry->resref, entry->type, place);
    }
    return result;
}

}  // namespace lootforge
