#pragma once
// Feeding expat a document block by block, with the bound on markup that a
// parser may hold back unparsed.

#include <expat.h>

#include <cstddef>

namespace lootforge {

inline constexpr int kParserBlockSize = 1024;

// The most bytes the parser may hold back unparsed: the part it has of a
// markup token (tag, comment, declaration, reference) whose end it has not
// seen. expat before 2.6 scans an unfinished token again from its start at
// every block, so a token of n bytes costs about n * n / 1024 steps and a tag
// of 100 MB keeps the loader busy for hours. No document has markup longer
// than a few hundred bytes; texts of any length are handed on piece by piece
// and hold nothing back.
inline constexpr XML_Index kMaxUnparsedBytes = 65536;

// Makes the parser scan every block it is given. An expat with reparse
// deferral (2.6, and older ones that carry it back) otherwise waits for
// more data before it scans an unfinished token again, and holds back
// complete tokens behind it.
inline void parseEveryBlock([[maybe_unused]] XML_Parser parser) {
#if defined(LOOTFORGE_HAVE_REPARSE_DEFERRAL)
    XML_SetReparseDeferralEnabled(parser, XML_FALSE);
#endif
}

enum class FeedResult { Done, ParserFailed, ReadFailed, MarkupTooLong };

// Runs the parser over the blocks that `read` delivers: read(buffer, size)
// fills at most `size` bytes and returns their number, 0 at the end, or -1
// when reading failed. Ends with an empty final block. Stops as soon as the
// parser holds back more than kMaxUnparsedBytes; its position is then the
// start of the token it is stuck on.
//
// The bound holds whether or not the parser defers: a parser that skipped a
// block has not moved on, so where it stood last is where it stands. (Its
// byte index is unknown after it moved its buffer and before it parses
// again.) With deferral on, complete tokens behind an unfinished one also
// count, so markup of more than half the bound may be refused.
template <class Read>
FeedResult feedParser(XML_Parser parser, Read&& read) {
    XML_Index fed = 0;
    XML_Index parsedTo = 0;
    for (;;) {
        void* buffer = XML_GetBuffer(parser, kParserBlockSize);
        if (buffer == nullptr) return FeedResult::ParserFailed;
        const long got = read(static_cast<char*>(buffer), static_cast<std::size_t>(kParserBlockSize));
        if (got < 0) return FeedResult::ReadFailed;
        const bool last = got == 0;
        if (XML_ParseBuffer(parser, static_cast<int>(got), last ? 1 : 0) != XML_STATUS_OK)
            return FeedResult::ParserFailed;
        if (last) return FeedResult::Done;
        fed += got;
        const XML_Index at = XML_GetCurrentByteIndex(parser);
        if (at > parsedTo) parsedTo = at;
        if (fed - parsedTo > kMaxUnparsedBytes) return FeedResult::MarkupTooLong;
    }
}

}  // namespace lootforge
