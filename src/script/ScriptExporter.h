#pragma once
// ScriptExporter: turns a document into one NWScript file. The tables that
// the global tables reach are put in an order in which every table follows
// the tables it calls, the item names are pooled, and the file is written in
// its fixed order: stored text 201 (and 204 for the respawn style), the debug
// function, the string pool, one generated section per table type, the NPC
// treasure and profile functions, and stored text 202 (and 203).
//
// Before anything is written every name that would go into the script is
// checked (see ScriptNameCheck.h), and so is every number (see
// ScriptNumberCheck.h); a document with a name that would break or change the
// script, or a number the script cannot hold, is refused as a whole.

#include <optional>
#include <string>
#include <vector>

#include "model/Prompter.h"
#include "resources/StringTable.h"

namespace lootforge {

class Table;
class TableDocument;

enum class ExportStyle : int {
    Replacement = 0,  // replaces the game's container include nw_o2_coninclude.nss
    Respawn = 1,      // the complete respawn script
};

enum class DebugStyle : int {
    Silent = 0,  // no debug statements
    Log = 1,     // debug statements go to the log file
    Speak = 2,   // objects speak their debug statements
};

struct ExportOptions {
    std::string outputPath;
    ExportStyle style = ExportStyle::Replacement;
    DebugStyle debug = DebugStyle::Silent;
};

enum class ExportResult {
    Ok,       // the file was written
    Refused,  // names or numbers that cannot go into a script; nothing was written
    Failed,   // a stored text was missing or the file could not be written
};

// What the export produces before anything touches the disk.
struct GeneratedScript {
    // The file's bytes. Empty when the export is refused; when a stored text
    // is missing, the bytes up to the point where writing stopped.
    std::string text;
    // The tables that could not be ordered (a circle of references, and the
    // tables that depend on one), in list order; empty when all were ordered.
    std::vector<const Table*> unordered;
    // One line per table or entry whose names cannot go into the script;
    // when not empty nothing was generated.
    std::vector<std::string> refusals;
    // One line per table whose numbers would not fit the script's integers;
    // when not empty nothing was generated.
    std::vector<std::string> numberRefusals;
    // True when a stored text was missing and writing stopped there.
    bool storedTextMissing = false;

    bool refused() const { return !refusals.empty() || !numberRefusals.empty(); }
};

class ScriptExporter {
public:
    // Produces the file without touching the disk and without asking anything.
    // Writes nothing into the document: the export's order and pool are its own.
    static GeneratedScript generate(const TableDocument& doc, ExportStyle style, DebugStyle debug);

    // The whole export: generates the file, tells the user what went wrong
    // or needs saying through `prompter`, and writes the file so that a
    // failure never leaves a half-written file in place of an existing one.
    static ExportResult run(const TableDocument& doc, const ExportOptions& options, Prompter& prompter);

    // Everything of run() but the writing: the script's bytes, or nothing
    // when the export is refused or fails (`failure` says which), the user
    // told through `prompter`.
    static std::optional<std::string> produce(const TableDocument& doc, const ExportOptions& options,
                                              Prompter& prompter, ExportResult& failure);

    // The recursion warning's text for the given tables.
    static std::string recursionWarning(const std::vector<const Table*>& tables);
    // The refusal's text for the given lines: of names, or (with the
    // string id of the numbers' message) of numbers.
    static std::string refusalMessage(const std::vector<std::string>& lines, int stringId = strings::UnsafeScriptNames);
};

}  // namespace lootforge
