// Script export of generated documents of 10,000 and 100,000 entries, each
// as a ratio against loading the same document from its file, and the
// growth from 10,000 to 100,000 entries.

#include <cstdio>
#include <filesystem>
#include <string>

#include "BenchSupport.h"
#include "DocumentGenerator.h"
#include "model/TableDocument.h"
#include "platform/FileSystem.h"
#include "script/ScriptExporter.h"

using namespace lootforge;

namespace {

struct Timings {
    double load, exportRespawn, exportReplacement, generate;
};

// Writes one generated document to disk, times loading, both export styles and generation in turn,
// prints each against the load, and returns the times so that main can work out the growth.
Timings measure(int entries, const std::string& folder) {
    const std::string bytes = bench::generateDocumentXml(entries);
    const std::string in = folder + "/in.xml", out = folder + "/out.nss";
    platform::writeFileReplacing(in, bytes);
    const int repeats = entries >= 100000 ? 3 : 10;

    Timings t{};
    t.load = bench::bestOnFreshDocuments(repeats, [&](TableDocument& fresh) {
        if (!fresh.loadDocument(in)) std::fprintf(stderr, "load failed\n");
    });

    // Loaded once outside the timings and shared by all the exports below, so their figures
    // contain no loading.
    TableDocument doc;
    doc.loadDocument(in);
    SilentPrompter prompter;
    // Both styles are given the same output path, so each run replaces the script before it.
    auto exportTo = [&](ExportStyle style) {
        ExportOptions options{out, style, DebugStyle::Silent};
        if (ScriptExporter::run(doc, options, prompter) != ExportResult::Ok) std::fprintf(stderr, "export failed\n");
    };
    t.exportRespawn = bench::bestOf(repeats, [&] { exportTo(ExportStyle::Respawn); });
    // Read between the two exports: after the next one the path holds the replacement script, and
    // the size printed as the respawn script's would be the wrong one.
    const auto scriptBytes = platform::fileSize(out).value_or(0);
    t.exportReplacement = bench::bestOf(repeats, [&] { exportTo(ExportStyle::Replacement); });
    // No output path is passed here, and the debug style is Log instead of Silent, so this figure
    // is not simply the respawn export minus its writing.
    t.generate = bench::bestOf(repeats, [&] {
        if (ScriptExporter::generate(doc, ExportStyle::Respawn, DebugStyle::Log).text.empty())
            std::fprintf(stderr, "generate failed\n");
    });

    std::printf("\n%d entries, document %zu bytes, respawn script %llu bytes\n", entries, bytes.size(),
                static_cast<unsigned long long>(scriptBytes));
    // The load against itself prints 1.00x, the scale for the lines below.
    bench::report("load (baseline)", t.load, t.load);
    bench::report("export, respawn style (target <= 1.5x)", t.exportRespawn, t.load);
    bench::report("export, replacement style", t.exportReplacement, t.load);
    bench::report("generate only, respawn with debug lines", t.generate, t.load);
    return t;
}

}  // namespace

int main() {
    namespace fs = std::filesystem;
    fs::path folder = fs::temp_directory_path() / "lootforge-export-bench";
    fs::create_directories(folder);
    Timings small = measure(10000, folder.string());
    Timings large = measure(100000, folder.string());
    // Ten times the entries in ten times the time is linear growth; 11x leaves a tenth on top of
    // that.
    std::printf("\ngrowth from 10,000 to 100,000 entries (target <= 11x)\n");
    std::printf("  load %.2fx, export respawn %.2fx, export replacement %.2fx, generate %.2fx\n",
                large.load / small.load, large.exportRespawn / small.exportRespawn,
                large.exportReplacement / small.exportReplacement, large.generate / small.generate);
    fs::remove_all(folder);
    return 0;
}
