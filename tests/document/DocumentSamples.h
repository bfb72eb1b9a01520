#pragma once
// Small documents shared by the document-file tests, built in code and as
// the exact bytes the writer produces for them.

#include <initializer_list>
#include <string>
#include <string_view>

#include "model/TableDocument.h"

namespace lootforge::test {

// The lines joined, each ended by CR LF.
inline std::string crlfLines(std::initializer_list<std::string_view> lines) {
    std::string out;
    for (std::string_view line : lines) {
        out.append(line);
        out.append("\r\n");
    }
    return out;
}

// Four tables with every entry kind and every written field.
void buildSampleDocument(TableDocument& doc);

// What the writer produces for buildSampleDocument.
std::string sampleDocumentXml();

}  // namespace lootforge::test
