// Fuzz target: the document loader, fed a whole file from memory. What
// loads is saved, loaded again from that file and saved again: the two
// saves must be the same bytes. It is exported in both styles as well.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "FuzzSupport.h"
#include "model/Prompter.h"
#include "model/TableDocument.h"
#include "platform/FileSystem.h"
#include "script/ScriptExporter.h"

namespace {

[[noreturn]] void fail(const char* what, std::string_view first, std::string_view second) {
    std::fprintf(stderr, "fuzz_document: %s\n--- first\n%.*s\n--- second\n%.*s\n", what,
                 static_cast<int>(first.size()), first.data(), static_cast<int>(second.size()), second.data());
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace lootforge;
    SilentPrompter prompter;
    TableDocument doc;
    doc.setPrompter(&prompter);
    if (!doc.loadDocumentFrom(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.xml")) return 0;

    // load -> save -> load -> save
    static const std::string path = fuzz::scratchFolder() + "/saved.xml";
    if (!doc.saveDocument(path)) fail("the first save failed", {}, {});
    const std::string first = platform::readWholeFile(path).value_or("");
    if (first != doc.toXml()) fail("the saved file is not what toXml gives", first, doc.toXml());
    TableDocument again;
    again.setPrompter(&prompter);
    if (!again.loadDocument(path)) fail("a saved document does not load", first, {});
    if (!again.saveDocument(path)) fail("the second save failed", {}, {});
    const std::string second = platform::readWholeFile(path).value_or("");
    if (second != first) fail("the second save differs from the first", first, second);

    static const std::string script = fuzz::scratchFolder() + "/script.nss";
    ExportOptions options;
    options.outputPath = script;
    options.style = ExportStyle::Respawn;
    options.debug = DebugStyle::Log;
    ScriptExporter::run(doc, options, prompter);
    ScriptExporter::generate(again, ExportStyle::Replacement, DebugStyle::Silent);
    return 0;
}
