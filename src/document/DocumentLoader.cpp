// Reading a document file: expat fed in 1024-byte blocks (ParserFeed.h), three callbacks
// and the loader's state machine. Tables and entries read the elements
// inside their own element (ElementReaders.cpp).

#include <expat.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

#include "document/ElementNames.h"
#include "document/LoadContext.h"
#include "document/ParserFeed.h"
#include "document/TableReading.h"
#include "model/TableDocument.h"
#include "platform/FileSystem.h"
#include "resources/StringTable.h"

namespace lootforge {
namespace {

// XML_Size is unsigned and may be wider than int, so a position beyond INT_MAX is reported as
// INT_MAX rather than wrapping to a negative number.
int clampToInt(XML_Size value) {
    return value > static_cast<XML_Size>(INT_MAX) ? INT_MAX : static_cast<int>(value);
}

constexpr bool isUtf8Continuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// Runs a callback's work. An exception (out of memory) must not unwind
// through the parser's C code: it is kept, the parser is stopped, and
// parseDocument throws it again.
template <class Work>
void guarded(LoadContext& ctx, Work&& work) {
    // setLoadError does not stop the parser, and expat may still make a callback after
    // XML_StopParser, so callbacks can arrive after a failure. They must do nothing then, or they
    // would work on a half-read table.
    if (ctx.failed()) return;
    try {
        work();
    } catch (...) {
        ctx.exception = std::current_exception();
        XML_StopParser(ctx.parser, XML_FALSE);
    }
}

void startElement(LoadContext& ctx, const XML_Char* name, const XML_Char** attributes) {
    // Text gathered before a child's start tag is dropped, so it cannot run into the child's own
    // text.
    ctx.clearText();
    ctx.element = identifyElement(name);
    // Remembered for endElement, which then needs no second name lookup. Pushed before the state
    // is examined, so refused elements are on the stack too.
    ctx.openElements.push_back(ctx.element);
    switch (ctx.state) {
    case LoadState::BeforeRoot:
        if (ctx.element != Element::Root)
            ctx.setLoadError(strings::UnexpectedElement);
        else if (attributes[0] != nullptr)
            ctx.setLoadError(strings::AttributesNotAllowed);
        else
            ctx.state = LoadState::InRoot;
        break;
    case LoadState::InRoot:
        if (ctx.element != Element::Table) {
            ctx.setLoadError(strings::UnexpectedElement);
        } else {
            // Attributes of a table element are ignored.
            ctx.currentTable = std::make_unique<Table>();
            // Until finishTable sets the state back to InRoot, tags go to this table or to the
            // entry it has open.
            ctx.state = LoadState::InTable;
        }
        break;
    case LoadState::InTable:
        ctx.currentTable->xmlStartElement(ctx, name, attributes);
        break;
    // The remaining states are those beginEntry sets while an entry is open; the entry reads its
    // own child elements.
    default:
        if (ctx.currentEntry) ctx.currentEntry->xmlStartElement(ctx, name, attributes);
        break;
    }
}

void endElement(LoadContext& ctx, const XML_Char* name) {
    // Expat reports matching pairs of tags, so the innermost open element is the one that ends;
    // the lookup by name is a fallback that keeps back() off an empty stack.
    if (ctx.openElements.empty()) {
        ctx.element = identifyElement(name);
    } else {
        ctx.element = ctx.openElements.back();
        ctx.openElements.pop_back();
    }
    switch (ctx.state) {
    case LoadState::BeforeRoot:
        ctx.setLoadError(strings::UnexpectedXmlError);
        break;
    case LoadState::InRoot:
        // A table's end tag arrives in state InTable, so what ends here is the root.
        if (ctx.element == Element::Root)
            ctx.state = LoadState::BeforeRoot;
        else
            ctx.setLoadError(strings::UnexpectedElement);
        break;
    case LoadState::InTable:
        ctx.currentTable->xmlEndElement(ctx, name);
        break;
    default:
        if (ctx.currentEntry) ctx.currentEntry->xmlEndElement(ctx, name);
        break;
    }
}

void XMLCALL onStartElement(void* userData, const XML_Char* name, const XML_Char** attributes) {
    auto& ctx = *static_cast<LoadContext*>(userData);
    guarded(ctx, [&] { startElement(ctx, name, attributes); });
}

void XMLCALL onEndElement(void* userData, const XML_Char* name) {
    auto& ctx = *static_cast<LoadContext*>(userData);
    guarded(ctx, [&] { endElement(ctx, name); });
}

// Never throws: the text goes into a fixed buffer.
void XMLCALL onCharacterData(void* userData, const XML_Char* data, int length) {
    auto& ctx = *static_cast<LoadContext*>(userData);
    if (ctx.failed() || length <= 0) return;
    // Expat may deliver one run of text in several pieces, so each is appended to what the element
    // already has.
    ctx.appendText(data, static_cast<std::size_t>(length));
}

struct ParserFree {
    void operator()(XML_ParserStruct* parser) const { XML_ParserFree(parser); }
};

void tell(TableDocument& doc, int stringId) {
    doc.prompter().ask(makePrompt(stringId, Buttons::Ok, PromptOwner::NoOwner));
}

// Everything of a load after the document has been emptied and the file
// opened. On failure the user has been told.
template <class Read>
bool parseDocument(TableDocument& doc, const std::string& path, Read&& read) {
    // Without an encoding given here, expat goes by the file's own declaration, or UTF-8 if there
    // is none. The parser is declared before the context, which keeps a raw pointer to it, and so
    // outlives it.
    std::unique_ptr<XML_ParserStruct, ParserFree> parser(XML_ParserCreate(nullptr));
    if (!parser) {
        tell(doc, strings::CreateParserFailed);
        return false;
    }
    LoadContext ctx(doc, parser.get());
    XML_SetUserData(parser.get(), &ctx);
    XML_SetElementHandler(parser.get(), onStartElement, onEndElement);
    XML_SetCharacterDataHandler(parser.get(), onCharacterData);
    parseEveryBlock(parser.get());

    const FeedResult result = feedParser(parser.get(), read);
    // Both are needed: a file can be well-formed XML to its end and still hold an element that a
    // callback refused.
    if (result == FeedResult::Done && !ctx.failed()) {
        doc.finishLoad();
        return true;
    }

    // What was being read when the load failed has not joined the document yet; the tables
    // finished earlier have, and go with newDocument below.
    ctx.currentEntry.reset();
    ctx.currentTable.reset();
    // Tested before the feed result, because stopping the parser also makes expat report an error,
    // which would hide the real cause.
    if (ctx.exception) {
        // Out of memory: nothing of the file stays, and the caller hears of it.
        doc.newDocument(true);
        std::rethrow_exception(ctx.exception);
    }
    // The read function can only answer -1, without a reason, so a general input/output error
    // stands in for it.
    if (result == FeedResult::ReadFailed) {
        // The file could be opened but not read: as good as not opened.
        doc.prompter().ask(makeFilePrompt(strings::OpenFileFailed, path, platform::systemReason(EIO),
                                          PromptOwner::NoOwner));
        doc.newDocument(false);
        return false;
    }
    std::string errorText;
    int line = ctx.errorLine;
    int column = ctx.errorColumn;
    // Here the parser stands where it failed, so its current position is the one to report. For a
    // refused element it may have moved on, hence the position kept by setLoadError. Expat counts
    // lines from 1 but columns from 0.
    if (result == FeedResult::ParserFailed || result == FeedResult::MarkupTooLong) {
        if (result == FeedResult::MarkupTooLong) {
            errorText = loadString(strings::MarkupTooLong);
        } else {
            const XML_LChar* message = XML_ErrorString(XML_GetErrorCode(parser.get()));
            errorText = message ? message : "";
        }
        line = clampToInt(XML_GetCurrentLineNumber(parser.get()));
        column = clampToInt(XML_GetCurrentColumnNumber(parser.get()));
    } else {
        errorText = ctx.errorMessage;
    }
    Prompt prompt;
    prompt.stringId = strings::ParseErrorReport;
    prompt.text = formatText(loadString(strings::ParseErrorReport), path, errorText, line, column);
    prompt.buttons = Buttons::Ok;
    prompt.owner = PromptOwner::NoOwner;
    doc.prompter().ask(prompt);
    doc.newDocument(true);
    return false;
}

}  // namespace

void LoadContext::setLoadError(int stringId) {
    // The first error wins: later ones are usually just its consequences. The position is taken at
    // once, while the parser is still at the offending tag.
    if (failed()) return;
    errorMessage = loadString(stringId);
    errorLine = clampToInt(XML_GetCurrentLineNumber(parser));
    errorColumn = clampToInt(XML_GetCurrentColumnNumber(parser));
}

void LoadContext::appendText(const char* data, std::size_t length) {
    // Once a piece has been cut, later ones are dropped even if they would fit, so the text stays
    // an unbroken beginning of the original.
    if (textFull) return;
    const std::size_t room = kTextCapacity - textLength;
    if (length <= room) {
        // Most pieces are a line end or an indentation: too short for memcpy.
        if (length <= 4) {
            for (std::size_t i = 0; i < length; ++i) textBuffer[textLength + i] = data[i];
        } else {
            std::memcpy(textBuffer + textLength, data, length);
        }
        textLength += length;
        return;
    }
    std::memcpy(textBuffer + textLength, data, room);
    std::size_t end = textLength + room;
    // data[room] exists because length is greater than room. Example: with room 4 and the bytes a
    // b c C3 A9, the copy ends in C3 and the first dropped byte A9 is a continuation, so C3 goes
    // too and "abc" remains. If the dropped byte starts a character, the cut is already clean.
    if (isUtf8Continuation(data[room])) {
        // The first dropped byte continues a character: drop all of it.
        while (end > 0 && isUtf8Continuation(textBuffer[end - 1])) --end;
        if (end > 0) --end;  // its lead byte
    }
    textLength = end;
    textFull = true;
}

void LoadContext::beginEntry(std::unique_ptr<TableEntry> entry, LoadState entryState) {
    // The context owns the entry until finishEntry hands it to the table; the state passed in
    // sends the following tags to it.
    currentEntry = std::move(entry);
    state = entryState;
}

void LoadContext::finishEntry() {
    state = LoadState::InTable;
    // Appending keeps the entries in file order. The move leaves currentEntry null, ready for the
    // next one.
    currentTable->entries.push_back(std::move(currentEntry));
}

void LoadContext::finishTable() {
    state = LoadState::InRoot;
    // readTables sets collected to gather tables for its caller; a document load leaves it unset,
    // and each finished table joins the document right away.
    if (collected)
        collected->push_back(std::move(currentTable));
    else
        document.addTable(std::move(currentTable));
}

bool TableDocument::loadDocument(const std::string& path) {
    // Emptied before the file is opened, so a failed open leaves an empty document and not the
    // previous one.
    newDocument(false);
    // Only a regular file: a pipe would block the load until somebody wrote to it.
    std::string reason;
    const platform::ReadFile file = platform::openRegularFile(path, &reason);
    if (!file) {
        prompter().ask(makeFilePrompt(strings::OpenFileFailed, path, reason, PromptOwner::NoOwner));
        return false;
    }
    return parseDocument(*this, path, [f = file.get()](char* buffer, std::size_t size) -> long {
        const std::size_t got = std::fread(buffer, 1, size, f);
        // A short count is normal at the end of the file; ferror tells that apart from a failed
        // read.
        if (got < size && std::ferror(f)) return -1;
        return static_cast<long>(got);
    });
}

bool TableDocument::loadDocumentFrom(std::string_view bytes, const std::string& path) {
    newDocument(false);
    std::size_t offset = 0;
    return parseDocument(*this, path, [bytes, &offset](char* buffer, std::size_t size) -> long {
        // Hands out the bytes block by block: 1500 bytes asked for in blocks of 1024 give 1024,
        // then 476, then 0 for the end. An empty view may have a null pointer, which memcpy must
        // not get, hence the test for got.
        const std::size_t got = std::min(size, bytes.size() - offset);
        if (got > 0) std::memcpy(buffer, bytes.data() + offset, got);
        offset += got;
        return static_cast<long>(got);
    });
}

// Returns nothing on success and the message on failure. Unlike the document loads it asks the
// user nothing, so the caller decides what to show.
std::optional<std::string> readTables(std::string_view bytes, std::vector<std::unique_ptr<Table>>& tables) {
    std::unique_ptr<XML_ParserStruct, ParserFree> parser(XML_ParserCreate(nullptr));
    if (!parser) return std::string(loadString(strings::CreateParserFailed));
    TableDocument scratch;  // the readers' context wants one; nothing joins it
    LoadContext ctx(scratch, parser.get());
    ctx.collected = &tables;
    XML_SetUserData(parser.get(), &ctx);
    XML_SetElementHandler(parser.get(), onStartElement, onEndElement);
    XML_SetCharacterDataHandler(parser.get(), onCharacterData);
    std::size_t offset = 0;
    const FeedResult result = feedParser(parser.get(), [bytes, &offset](char* buffer, std::size_t size) -> long {
        const std::size_t got = std::min(size, bytes.size() - offset);
        if (got > 0) std::memcpy(buffer, bytes.data() + offset, got);
        offset += got;
        return static_cast<long>(got);
    });
    ctx.currentEntry.reset();
    ctx.currentTable.reset();
    if (ctx.exception) std::rethrow_exception(ctx.exception);
    if (result == FeedResult::Done && !ctx.failed()) return std::nullopt;
    // All or nothing: tables finished before the error are dropped too, along with anything the
    // caller had in the vector.
    tables.clear();
    if (result == FeedResult::MarkupTooLong) return std::string(loadString(strings::MarkupTooLong));
    if (result != FeedResult::Done) {
        const XML_LChar* message = XML_ErrorString(XML_GetErrorCode(parser.get()));
        return std::string(message ? message : "");
    }
    // The XML itself was well-formed, so the message is the one a callback left through
    // setLoadError.
    return ctx.errorMessage;
}

}  // namespace lootforge
