#pragma once
// MarkupGuard: watches the bytes of a document file on their way to the
// parser and tells when one markup token (a tag, comment, processing
// instruction, declaration or entity reference) grows beyond a bound.
//
// expat before 2.6 scans an unfinished token again from its start at every
// block it is given, so a token of n bytes costs about n * n / 1024 steps:
// a tag of 100 MB would keep the loader busy for hours. No document has
// markup longer than a few hundred bytes. Texts between tags and the
// content of CDATA sections are handed on by the parser piece by piece and
// may be of any length.

#include <cstddef>

namespace lootforge {

class MarkupGuard {
public:
    // The longest markup token a document may hold.
    static constexpr std::size_t kMaxTokenBytes = 65536;

    // Looks at the next bytes of the file. False when the token they are
    // part of has become longer than kMaxTokenBytes; that token is still
    // unfinished in what the parser has been given so far.
    bool feed(const char* data, std::size_t size);

private:
    enum class State {
        Text,         // character data, or between declarations
        Open,         // after '<'
        Bang,         // after "<!"
        BangDash,     // after "<!-"
        CdataOpen,    // inside "<![CDATA["
        Tag,          // a start or end tag
        Declaration,  // <!DOCTYPE ...>, <!ENTITY ...> and the like
        Comment,      // <!-- ... -->
        Instruction,  // <? ... ?>
        Cdata,        // the content of a CDATA section
        Reference,    // &name;
    };
    enum class Encoding { Unknown, Bytes, Utf16Big, Utf16Little };

    // One character (an ASCII character, or 'x' for any other); false when
    // the token became too long.
    bool step(char c);
    void startToken(State state);
    bool feedBytes(const char* data, std::size_t size);
    static const char* nextMarkup(const char* p, const char* end);
    bool feedUtf16(const char* data, std::size_t size);

    Encoding encoding_ = Encoding::Unknown;
    State state_ = State::Text;
    std::size_t tokenBytes_ = 0;  // of the unfinished token
    std::size_t unitBytes_ = 1;   // bytes of one character unit
    char quote_ = 0;              // the quote of an open attribute value
    int matched_ = 0;             // of "CDATA[", or of the closing "-->", "?>", "]]>"
    bool haveHalf_ = false;       // UTF-16: the first byte of a unit
    char half_ = 0;
};

}  // namespace lootforge
