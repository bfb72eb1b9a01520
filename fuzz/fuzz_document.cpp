// Fuzz target: the document loader, fed a whole file from memory.

#include <cstdint>
#include <string_view>

#include "model/Prompter.h"
#include "model/TableDocument.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    lootforge::SilentPrompter prompter;
    lootforge::TableDocument doc;
    doc.setPrompter(&prompter);
    doc.loadDocumentFrom(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.xml");
    return 0;
}
