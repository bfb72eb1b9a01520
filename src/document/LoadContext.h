#pragma once
// LoadContext: everything one load of a document file keeps between the
// parser's callbacks. The loader owns it; tables and entries see it in their
// xmlStartElement and xmlEndElement.

#include <expat.h>

#include <cstddef>
#include <exception>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "document/ElementNames.h"
#include "model/Table.h"
#include "model/TableEntry.h"

namespace lootforge {

class TableDocument;

// Where the loader stands in the file.
enum class LoadState : int {
    BeforeRoot = 0,
    InRoot = 1,
    InTable = 2,
    InTableRef = 3,
    InGold = 4,
    InNone = 5,
    InItem = 6,
    InEncounter = 7,
    InPlaceable = 8,
    InProfile = 9,
};

class LoadContext {
public:
    // The most bytes of text kept for one element; the rest is dropped.
    static constexpr std::size_t kTextCapacity = 1023;

    LoadContext(TableDocument& doc, XML_Parser xmlParser) : parser(xmlParser), document(doc) {
        openElements.reserve(8);
    }
    LoadContext(const LoadContext&) = delete;
    LoadContext& operator=(const LoadContext&) = delete;

    XML_Parser parser;
    LoadState state = LoadState::BeforeRoot;
    // Character data received since the last start tag.
    char textBuffer[kTextCapacity + 1] = {};
    std::size_t textLength = 0;
    // Set once bytes of the current text had to be dropped: the text is
    // complete as it stands and takes nothing more.
    bool textFull = false;
    // The first error found by the readers; empty while there is none.
    std::string errorMessage;
    int errorLine = 0;
    int errorColumn = 0;
    TableDocument& document;
    std::unique_ptr<Table> currentTable;       // read, not yet in the document
    std::unique_ptr<TableEntry> currentEntry;  // read, not yet in currentTable
    // Where complete tables go when they are read for another purpose than
    // a document (the clipboard); null: they join the document.
    std::vector<std::unique_ptr<Table>>* collected = nullptr;
    // The element of the tag being handled, recognised once per element: its
    // end tag takes it from openElements, where its start tag left it.
    Element element = Element::Unknown;
    std::vector<Element> openElements;

    // An exception a callback caught (out of memory), to be thrown again
    // once the parser has returned: it must not pass through the parser.
    std::exception_ptr exception;

    // True once an error or an exception has ended the reading.
    bool failed() const { return !errorMessage.empty() || exception; }

    // Records the string-table message `stringId` with the parser's current
    // position, unless an error has been recorded already.
    void setLoadError(int stringId);

    std::string_view text() const { return {textBuffer, textLength}; }
    void clearText() {
        textLength = 0;
        textFull = false;
    }
    // Appends character data up to kTextCapacity bytes in all, never cutting
    // a UTF-8 sequence in two.
    void appendText(const char* data, std::size_t length);

    // Makes `entry` the entry being read, in the given state.
    void beginEntry(std::unique_ptr<TableEntry> entry, LoadState entryState);
    // The current entry is complete: it joins currentTable.
    void finishEntry();
    // The current table is complete: it joins the document (or `collected`).
    void finishTable();
};

}  // namespace lootforge
