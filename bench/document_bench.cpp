// Load, save and resave of generated documents of 1,000, 10,000 and 100,000
// entries, each as a ratio against a bare expat parse of the same bytes: the
// parser fed the file in the same 1024-byte blocks as the loader, delivering
// its events to handlers that do nothing. Also shown: the same parse in one
// call, the growth from 10,000 to 100,000 entries, and the load of one text
// of 100 MB, which the loader's watch over long markup must not slow down.

#include <expat.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "BenchSupport.h"
#include "DocumentGenerator.h"
#include "model/TableDocument.h"
#include "platform/FileSystem.h"

using namespace lootforge;

namespace {

void XMLCALL noStart(void*, const XML_Char*, const XML_Char**) {}
void XMLCALL noEnd(void*, const XML_Char*) {}
void XMLCALL noText(void*, const XML_Char*, int) {}

XML_Parser bareParser() {
    XML_Parser parser = XML_ParserCreate(nullptr);
    XML_SetElementHandler(parser, noStart, noEnd);
    XML_SetCharacterDataHandler(parser, noText);
    return parser;
}

void bareParseWhole(const std::string& bytes) {
    XML_Parser parser = bareParser();
    if (XML_Parse(parser, bytes.data(), static_cast<int>(bytes.size()), XML_TRUE) != XML_STATUS_OK)
        std::fprintf(stderr, "bare parse failed\n");
    XML_ParserFree(parser);
}

// Reads the file and parses it in 1024-byte blocks, as the loader does.
void bareParseFile(const std::string& path) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return;
    XML_Parser parser = bareParser();
    for (;;) {
        void* buffer = XML_GetBuffer(parser, 1024);
        std::size_t got = std::fread(buffer, 1, 1024, f);
        if (XML_ParseBuffer(parser, static_cast<int>(got), got == 0) != XML_STATUS_OK) {
            std::fprintf(stderr, "bare parse failed\n");
            break;
        }
        if (got == 0) break;
    }
    XML_ParserFree(parser);
    std::fclose(f);
}

struct Timings {
    double parse, whole, load, save, resave;
};

Timings measure(int entries, const std::string& folder) {
    const std::string bytes = bench::generateDocumentXml(entries);
    const std::string in = folder + "/in.xml", out = folder + "/out.xml";
    platform::writeFileReplacing(in, bytes);
    const int repeats = entries >= 100000 ? 3 : 10;

    Timings t{};
    t.parse = bench::bestOf(repeats, [&] { bareParseFile(in); });
    t.whole = bench::bestOf(repeats, [&] { bareParseWhole(bytes); });
    t.load = bench::bestOnFreshDocuments(repeats, [&](TableDocument& doc) {
        if (!doc.loadDocument(in)) std::fprintf(stderr, "load failed\n");
    });
    TableDocument loaded;
    loaded.loadDocument(in);
    t.save = bench::bestOf(repeats, [&] {
        if (!loaded.saveDocument(out)) std::fprintf(stderr, "save failed\n");
    });
    t.resave = bench::bestOnFreshDocuments(repeats, [&](TableDocument& doc) {
        if (!doc.loadDocument(in) || !doc.saveDocument(out)) std::fprintf(stderr, "resave failed\n");
    });

    std::printf("\n%d entries, %zu bytes\n", entries, bytes.size());
    bench::report("bare expat parse of the file (baseline)", t.parse, t.parse);
    bench::report("bare expat parse, whole buffer at once", t.whole, t.parse);
    bench::report("load (target <= 1.5x)", t.load, t.parse);
    bench::report("save, flushed to disk", t.save, t.parse);
    bench::report("resave = load + save (target <= 2x)", t.resave, t.parse);
    return t;
}

// One table whose name is a text of 100 MB.
void measureLongText(const std::string& folder) {
    const std::string in = folder + "/text.xml";
    platform::writeFileReplacing(in, "<lootforge-data><Table><Name>" + std::string(100'000'000, 't') +
                                         "</Name></Table></lootforge-data>");
    const double parse = bench::bestOf(3, [&] { bareParseFile(in); });
    const double load = bench::bestOnFreshDocuments(3, [&](TableDocument& doc) {
        if (!doc.loadDocument(in)) std::fprintf(stderr, "load failed\n");
    });
    std::printf("\none text of 100 MB\n");
    bench::report("bare expat parse of the file (baseline)", parse, parse);
    bench::report("load (target <= 1.5x)", load, parse);
}

}  // namespace

int main() {
    namespace fs = std::filesystem;
    fs::path folder = fs::temp_directory_path() / "lootforge-document-bench";
    fs::create_directories(folder);
    measure(1000, folder.string());
    Timings small = measure(10000, folder.string());
    Timings large = measure(100000, folder.string());
    std::printf("\ngrowth from 10,000 to 100,000 entries (target <= 11x)\n");
    std::printf("  bare parse %.2fx, load %.2fx, save %.2fx, resave %.2fx\n", large.parse / small.parse,
                large.load / small.load, large.save / small.save, large.resave / small.resave);
    measureLongText(folder.string());
    fs::remove_all(folder);
    return 0;
}
