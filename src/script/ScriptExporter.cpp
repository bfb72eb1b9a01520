/*
 * Turns a document's tables into the text of one script and, if asked, into a file on disk. The
 * generating step collects and orders the tables, pools the item name prefixes, checks names and
 * numbers, and only then lets a writer append the parts in their fixed order to a ScriptContext.
 * The list of tables, the pool and the context are shared by reference, so list and pool must be
 * complete before the writing starts. A second layer puts the outcome to the user through prompts
 * and hands back the text or a failure, and the outermost one adds the file write.
 */
#include "script/ScriptExporter.h"

#include <array>
#include <string_view>
#include <unordered_set>

#include "model/Entries.h"
#include "model/ExportOrder.h"
#include "model/StandardCategory.h"
#include "model/Table.h"
#include "model/TableDocument.h"
#include "platform/FileSystem.h"
#include "resources/AsciiText.h"
#include "resources/StringTable.h"
#include "script/ItemStringPool.h"
#include "script/ScriptContext.h"
#include "script/ScriptNameCheck.h"
#include "script/ScriptNumberCheck.h"
#include "script/ScriptSections.h"
#include "script/StoredTexts.h"

namespace lootforge {

namespace {

// The setup text returns early when InitializeGenerateTreasure fails, so the CI_ call that
// writeSection puts after it is then skipped.
constexpr ScriptSection kTreasureSection{
    TableType::Treasure,
    "CT_",
    "TREASURE_U_",
    "Treasure",
    "object oA, object oT",
    " (oA, oT)",
    "  g_nM = 0; g_nS = 0;\r\n"
    "  if (!InitializeGenerateTreasure (oA, oT))\r\n"
    "    return;\r\n",
    true,
};

// This text goes unchanged into the wrapper's declaration, its definition and, after nType, the
// Generate function, so its parameter names must match those used in kSpawnSetup and
// kSpawnCaseArguments.
constexpr std::string_view kSpawnParameters =
    "location loc, float fDelay = 0.0f, int nSingleShot = 0, string sProfile = \"\"";
// The CI_ functions take no parameters, so the wrapper hands its arguments over in globals before
// it calls one.
constexpr std::string_view kSpawnSetup =
    "  g_loc = loc;\r\n"
    "  g_sProfile = sProfile;\r\n"
    "  g_nSingleShot = nSingleShot;\r\n"
    "  g_fDelay = fDelay;\r\n"
    "  g_nSomethingSpawned = FALSE;\r\n";
constexpr std::string_view kSpawnCaseArguments = " (loc, fDelay, nSingleShot, sProfile)";

constexpr ScriptSection kEncounterSection{
    TableType::Encounter, "CE_", "ENCOUNTER_U_", "Encounter", kSpawnParameters, kSpawnCaseArguments,
    kSpawnSetup, false,
};

constexpr ScriptSection kPlaceableSection{
    TableType::Placeable, "CP_", "PLACEABLE_U_", "Placeable", kSpawnParameters, kSpawnCaseArguments,
    kSpawnSetup, false,
};

// Writes the file into a ScriptContext, in its fixed order.
class ScriptWriter {
public:
    // The writer keeps references to doc, list, pool and ctx, so all four must outlive it.
    ScriptWriter(const TableDocument& doc, const std::vector<const Table*>& list, const ItemStringPool& pool,
                 ExportStyle style, DebugStyle debugStyle, ScriptContext& ctx)
        : doc_(doc), list_(list), pool_(pool), style_(style), debugStyle_(debugStyle), ctx_(ctx) {}

    // False when a stored text was missing; the writing stopped there.
    bool writeFile() {
        const bool respawn = style_ == ExportStyle::Respawn;
        if (!copyStoredText(kStoredTextSupport)) return false;
        if (respawn && !copyStoredText(kStoredTextRespawnSupport)) return false;
        writeDebugFunction();
        writePool();
        writeSection(kTreasureSection);
        if (respawn) {
            writeSection(kPlaceableSection);
            writeSection(kEncounterSection);
        }
        // GenerateNPCTreasure calls GenerateTreasure and ProfileExecute calls
        // TreasureTableNameToNumber. The treasure section writes both, and NWScript needs a
        // function declared before its use, so these two come after it.
        writeNpcTreasure();
        if (respawn) writeProfileExecute();
        if (!copyStoredText(kStoredTextContainers)) return false;
        if (respawn && !copyStoredText(kStoredTextRespawnMain)) return false;
        return true;
    }

private:
    // An empty text counts as missing and ends the writing; what was appended before it stays in
    // ctx_.
    bool copyStoredText(int id) {
        std::string_view text = storedText(id);
        if (text.empty()) return false;
        ctx_.append(text);
        return true;
    }

    // The silent style still defines dbSpeak, with an empty body, so that a call to it compiles in
    // every style.
    void writeDebugFunction() {
        switch (debugStyle_) {
        case DebugStyle::Log:
            ctx_.append("void dbSpeak (string s)\r\n{\r\n    PrintString (s);\r\n}\r\n");
            break;
        case DebugStyle::Speak:
            ctx_.append("void dbSpeak (string s)\r\n{\r\n    SpeakString (s);\r\n}\r\n");
            break;
        default:
            ctx_.append("void dbSpeak (string s)\r\n{\r\n}\r\n");
            break;
        }
    }

    void writePool() {
        // The position in the pool becomes the number in the global's name: "sword" at index 0
        // gives string g_sS0 = "sword". The cast selects putPart's long long overload, since a
        // size_t would be ambiguous between the integer ones.
        for (std::size_t i = 0; i < pool_.size(); ++i)
            ctx_.put("string g_sS", static_cast<long long>(i), " = \"", pool_.text(i), "\";\r\n");
    }

    // In the treasure section, number 120 and the name Loot give "case 120: CT_Loot (oA, oT);
    // break;".
    void writeCase(long long number, const ScriptSection& s, std::string_view name) {
        ctx_.put("    case ", number, ": ", s.wrapperPrefix, name, s.caseArguments, "; break;\r\n");
    }

    // Writes everything that belongs to one table type. Only the wrappers are declared ahead; the
    // CI_ functions are not, so they rely on the list's order, in which a called table comes
    // before its caller. Filtering by type keeps that order.
    void writeSection(const ScriptSection& s) {
        std::vector<const Table*> tables;
        for (const Table* t : list_)
            if (t->Type == s.type) tables.push_back(t);

        for (const Table* t : tables)
            if (t->Global) ctx_.put("void ", s.wrapperPrefix, t->Name, " (", s.parameters, ");\r\n");
        ctx_.append("\r\n\r\n");

        // A table referenced once and not global has no function: its body is
        // written where it is referenced.
        for (const Table* t : tables) {
            if (!t->Global && t->referenceCount <= 1) continue;
            ctx_.put("void CI_", t->Name, " ()\r\n{\r\n");
            t->writeScript(doc_, ctx_);
            ctx_.append("}\r\n\r\n");
        }

        // A global table has two functions. The wrapper runs the section's setup and then calls
        // the CI_ function written above: CT_Loot calls CI_Loot.
        for (const Table* t : tables) {
            if (!t->Global) continue;
            ctx_.put("void ", s.wrapperPrefix, t->Name, " (", s.parameters, ")\r\n{\r\n", s.wrapperSetup,
                     "  CI_", t->Name, " ();\r\n}\r\n\r\n");
        }

        // Stays all false for a section without standard categories, so the loops over it further
        // down write nothing there.
        std::array<bool, kStandardCategories.size()> present{};
        if (s.standardCategories) {
            // The set views names owned by the tables, which outlive it. A category is present
            // only when a global table has exactly its name, case included.
            std::unordered_set<std::string_view> globalNames;
            for (const Table* t : tables)
                if (t->Global) globalNames.insert(t->Name);
            for (std::size_t i = 0; i < present.size(); ++i)
                present[i] = globalNames.count(kStandardCategories[i].tableName) != 0;
        }
        ctx_.append("\r\n\r\n");

        // The constants are written for every row, present or not, so code that names one compiles
        // even when the document lacks the table. The cases and name lookups depend on the table
        // being present.
        if (s.standardCategories) {
            for (const auto& row : kStandardCategories)
                ctx_.put("int ", row.constant, " = ", row.number, ";\r\n");
        }
        // A number of 0 or less gives a global table no constant, no case and no name lookup here.
        // The same condition stands in the loops below and in checkScriptNames, and they must stay
        // in step.
        for (const Table* t : tables) {
            if (t->Global && t->Number > 0)
                ctx_.put("int ", numberConstant(s, t->Name), " = ", t->Number, ";\r\n");
        }
        ctx_.append("\r\n\r\n");

        ctx_.put("void Generate", s.typeWord, " (int nType, ", s.parameters, ")\r\n{\r\n  switch (nType)\r\n  {\r\n");
        // A standard category's table that also has a number of its own gets a case in both loops.
        // The two numbers must differ, as a switch cannot hold the same case twice;
        // checkScriptNames refuses a repeated one.
        for (std::size_t i = 0; i < present.size(); ++i)
            if (present[i]) writeCase(kStandardCategories[i].number, s, kStandardCategories[i].tableName);
        for (const Table* t : tables)
            if (t->Global && t->Number > 0) writeCase(t->Number, s, t->Name);
        ctx_.append("  }\r\n}\r\n\r\n");

        ctx_.put("int ", s.typeWord,
                 "TableNameToNumber (string sName)\r\n{\r\n  string s = GetStringLowerCase (sName);\r\n");
        for (std::size_t i = 0; i < present.size(); ++i) {
            if (present[i])
                ctx_.put("  if (s == \"", kStandardCategories[i].tableName, "\") return ",
                         kStandardCategories[i].number, ";\r\n");
        }
        // The script lowers sName before comparing, so the names are lowered here too: Loot is
        // compared as "loot".
        for (const Table* t : tables) {
            if (t->Global && t->Number > 0)
                ctx_.put("  if (s == \"", lowerAscii(t->Name), "\") return ", t->Number, ";\r\n");
        }
        // For treasure tables, this -1 is what ProfileExecute recognises with nT < 0.
        ctx_.append("  return -1;\r\n}\r\n\r\n");
    }

    // GenerateNPCTreasure takes oT before oA, while GenerateTreasure takes oA first, so the cases
    // swap them. An nType outside 1 to 4 generates nothing.
    void writeNpcTreasure() {
        ctx_.append(
            "void GenerateNPCTreasure (int nType = 1, object oT = OBJECT_SELF, object oA = OBJECT_SELF)\r\n"
            "{\r\n"
            "  switch (nType)\r\n"
            "  {\r\n"
            "    case 1: GenerateTreasure (TREASURE_NPC_LOW, oA, oT); break;\r\n"
            "    case 2: GenerateTreasure (TREASURE_NPC_MEDIUM, oA, oT); break;\r\n"
            "    case 3: GenerateTreasure (TREASURE_NPC_HIGH, oA, oT); break;\r\n"
            "    case 4: GenerateTreasure (TREASURE_NPC_BOSS, oA, oT); break;\r\n"
            "  }\r\n"
            "}\r\n\r\n");
    }

    // The locals are declared with defaults ahead of the profile blocks, so the calls at the end
    // have values even when no profile matches.
    void writeProfileExecute() {
        ctx_.append(
            "int ProfileExecute (object oA, object oT, string sTreasureSet, \r\n"
            "    string sRespawnSet, string sRespawnSetAlt, int nGenTreasure, \r\n"
            "    int nGenDeathOpen, int nGenRespawn)\r\n"
            "{\r\n"
            "  int nRespawnStyle = RESPAWN_STYLE_RESPAWN;\r\n"
            "  int nRespawnTime = 0;\r\n"
            "  string sRespawnSetAlias = \"\";\r\n"
            "  string sTreasureSetAlias = \"\";\r\n"
            "  string sDeathOpenSpawn = \"\";\r\n"
            "  string sDeathOpenSound = \"\";\r\n"
            "  int nDeathOpenDamage = 0;\r\n\r\n");

        // Only the first profile table counts.
        bool wroteBlock = false;
        for (const Table* t : list_) {
            if (t->Type != TableType::Profile) continue;
            for (const auto& e : t->entries) {
                // The static_cast below is valid for this kind only.
                if (e->getKind() != NodeKind::Profile) continue;
                // The second argument is true until a block has been written. An entry that
                // reports writing none leaves it true, so the next entry is still treated as the
                // first.
                if (static_cast<const ProfileEntry&>(*e).writeProfileBlock(ctx_, !wroteBlock)) wroteBlock = true;
            }
            break;
        }
        // The block below then catches every treasure set no profile matched.
        if (wroteBlock) ctx_.append("  else\r\n");

        // Without a profile block there is no else, and these braces run every time: an unknown
        // sTreasureSet then makes ProfileExecute return FALSE. Afterwards sRespawnSet ends up as
        // the first non-empty of itself, sRespawnSetAlias and sRespawnSetAlt, or else the object's
        // tag.
        ctx_.append(
            "  {\r\n"
            "    int nT = TreasureTableNameToNumber (sTreasureSet);\r\n"
            "    if (nT < 0)\r\n"
            "      return FALSE;\r\n"
            "  }\r\n"
            "  \r\n"
            "  if (sRespawnSet == \"\")\r\n"
            "    sRespawnSet = sRespawnSetAlias;\r\n"
            "  if (sRespawnSet == \"\")\r\n"
            "    sRespawnSet = sRespawnSetAlt;\r\n"
            "  if (sRespawnSet == \"\")\r\n"
            "    sRespawnSet = GetTag (OBJECT_SELF);\r\n"
            "  \r\n"
            "  if (nGenTreasure)\r\n"
            "    GenerateProfileTreasure (sTreasureSet, sTreasureSetAlias, oA, oT);\r\n"
            "  if (nGenRespawn)\r\n"
            "    GenerateProfileRespawn (nRespawnStyle, nRespawnTime, sRespawnSet, sTreasureSet);\r\n"
            "  if (nGenDeathOpen)\r\n"
            "    GenerateProfileDeathOpen (oA, nDeathOpenDamage, sDeathOpenSpawn, sDeathOpenSound);\r\n"
            "  return TRUE;"
            "}\r\n\r\n");
    }

    const TableDocument& doc_;
    const std::vector<const Table*>& list_;
    const ItemStringPool& pool_;
    ExportStyle style_;
    DebugStyle debugStyle_;
    ScriptContext& ctx_;
};

// A first guess at the file's size, so that the text grows rarely.
std::size_t estimateSize(const std::vector<const Table*>& list, ExportStyle style) {
    std::size_t bytes = 16384;
    // All four texts are counted in both styles, although the replacement style copies only two of
    // them.
    for (int id : {kStoredTextSupport, kStoredTextContainers, kStoredTextRespawnMain, kStoredTextRespawnSupport})
        bytes += storedText(id).size();
    for (const Table* t : list) {
        if (sectionFor(t->Type, style) == nullptr) continue;
        // A ten-letter name with 4 entries counts 256 + 30 + 256 = 542 bytes. The sum only sizes
        // the reservation, so a poor guess costs memory or a reallocation but does not change the
        // text.
        bytes += 256 + 3 * t->Name.size() + 64 * t->entries.size();
    }
    return bytes;
}

}  // namespace

// Null means that the style writes no section for the type; checkScriptNames uses this as its test
// of whether a table is written. Profile tables give null too, although writeProfileExecute uses
// their entries in the respawn style.
const ScriptSection* sectionFor(TableType type, ExportStyle style) {
    switch (type) {
    case TableType::Treasure:
        return &kTreasureSection;
    case TableType::Encounter:
        return style == ExportStyle::Respawn ? &kEncounterSection : nullptr;
    case TableType::Placeable:
        return style == ExportStyle::Respawn ? &kPlaceableSection : nullptr;
    default:
        return nullptr;
    }
}

// Loot in the treasure section gives TREASURE_U_LOOT. Upper-casing makes Loot and LOOT share one
// constant, a clash that checkScriptNames reports.
std::string numberConstant(const ScriptSection& section, std::string_view tableName) {
    std::string constant(section.constantPrefix);
    constant += tableName;
    return upperAscii(constant);
}

GeneratedScript ScriptExporter::generate(const TableDocument& doc, ExportStyle style, DebugStyle debugStyle) {
    GeneratedScript result;
    // Any other value counts as silent, in line with the default case of writeDebugFunction.
    const bool debug = debugStyle == DebugStyle::Log || debugStyle == DebugStyle::Speak;

    // The pool's indexes, the checks and the writer all follow the list, so its content and order
    // are settled first.
    std::vector<const Table*> list = collectExportList(doc);
    result.unordered = orderForExport(doc, list);

    // Items of every collected table are pooled, whether their table is
    // written in this style or not.
    ItemStringPool pool;
    for (const Table* t : list) t->registerStrings(pool);

    // Both checks run before the refusal is tested, so that the user learns of names and numbers
    // in one attempt.
    result.refusals = checkScriptNames(list, style, debug);
    result.numberRefusals = checkScriptNumbers(list, style);
    if (result.refused()) return result;

    // The context keeps a pointer to the pool, which must therefore outlive it and be filled by
    // now: itemPoolIndex gives -1 for a prefix that is not in it.
    ScriptContext ctx(debug, &pool);
    ctx.reserve(estimateSize(list, style));
    ScriptWriter writer(doc, list, pool, style, debugStyle, ctx);
    result.storedTextMissing = !writer.writeFile();
    // takeText moves the text out of ctx, so nothing may be written after it. When a stored text
    // was missing, this is the part written up to there.
    result.text = ctx.takeText();
    return result;
}

std::string ScriptExporter::recursionWarning(const std::vector<const Table*>& tables) {
    std::string text(loadString(strings::RecursionFound));
    for (const Table* t : tables) {
        text += t->Name;
        text += "\r\n";
    }
    return text;
}

std::string ScriptExporter::refusalMessage(const std::vector<std::string>& lines, int stringId) {
    std::string text(loadString(stringId));
    for (const std::string& line : lines) {
        text += line;
        text += "\r\n";
    }
    return text;
}

std::optional<std::string> ScriptExporter::produce(const TableDocument& doc, const ExportOptions& options,
                                                   Prompter& prompter, ExportResult& failure) {
    // Set first so that an early return reports a failure. It still reads Failed on success, so
    // callers must look at the returned optional before this value.
    failure = ExportResult::Failed;
    // The document's own file, under whatever name, is never the script.
    if (!doc.path.empty() && !options.outputPath.empty() && platform::sameFile(doc.path, options.outputPath)) {
        prompter.ask(makePrompt(strings::ScriptOverDocument, Buttons::Ok, PromptOwner::MainWindow));
        return std::nullopt;
    }
    GeneratedScript script = generate(doc, options.style, options.debug);

    if (script.refused()) {
        if (!script.refusals.empty())
            prompter.ask(Prompt{strings::UnsafeScriptNames, refusalMessage(script.refusals), Buttons::Ok,
                                PromptOwner::MainWindow, {}});
        if (!script.numberRefusals.empty())
            prompter.ask(Prompt{strings::UnsafeScriptNumbers,
                                refusalMessage(script.numberRefusals, strings::UnsafeScriptNumbers), Buttons::Ok,
                                PromptOwner::MainWindow, {}});
        failure = ExportResult::Refused;
        return std::nullopt;
    }
    // A circle of references is only a warning, and the export goes on after it.
    if (!script.unordered.empty()) {
        prompter.ask(Prompt{strings::RecursionFound, recursionWarning(script.unordered), Buttons::Ok,
                            PromptOwner::MainWindow, {}});
    }
    // The stored texts are part of the program, so a missing one is a broken
    // build. A script cut short would not compile and would hide the module's
    // working script, so nothing is written.
    if (script.storedTextMissing) {
        prompter.ask(makePrompt(strings::CopyResourceFailed, Buttons::Ok, PromptOwner::NoOwner));
        return std::nullopt;
    }
    // The text is a member of a local object, so returning it without the move would copy it.
    return std::move(script.text);
}

ExportResult ScriptExporter::run(const TableDocument& doc, const ExportOptions& options, Prompter& prompter) {
    ExportResult failure = ExportResult::Failed;
    const std::optional<std::string> text = produce(doc, options, prompter, failure);
    // The user has already been told by produce, so this return asks nothing more.
    if (!text) return failure;
    std::string reason;
    switch (platform::writeFileReplacing(options.outputPath, *text, &reason)) {
    case platform::WriteStatus::Ok:
        return ExportResult::Ok;
    case platform::WriteStatus::OpenFailed:
        prompter.ask(makeFilePrompt(strings::OpenScriptFailed, options.outputPath, reason));
        return ExportResult::Failed;
    case platform::WriteStatus::WriteFailed:
        // Leaves the switch for the write-failure prompt below, which also covers a status not
        // listed here.
        break;
    }
    prompter.ask(makeFilePrompt(strings::WriteScriptFailed, options.outputPath, reason));
    return ExportResult::Failed;
}

}  // namespace lootforge
