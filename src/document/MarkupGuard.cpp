#include "document/MarkupGuard.h"

#include <cstring>

namespace lootforge {

void MarkupGuard::startToken(State state) {
    state_ = state;
    tokenBytes_ = unitBytes_;
    quote_ = 0;
    matched_ = 0;
}

bool MarkupGuard::step(char c) {
    // Text and CDATA content: only where markup starts or ends matters.
    if (state_ == State::Text) {
        if (c == '<') startToken(State::Open);
        else if (c == '&') startToken(State::Reference);
        return true;
    }
    if (state_ == State::Cdata) {
        if (c == ']') matched_ = matched_ < 2 ? matched_ + 1 : 2;
        else if (c == '>' && matched_ == 2) state_ = State::Text;
        else matched_ = 0;
        return true;
    }
    if (state_ == State::Reference && (c == '<' || c == '&')) {
        // A reference cut short; the parser will say so. The character
        // starts the next token.
        state_ = State::Text;
        return step(c);
    }

    tokenBytes_ += unitBytes_;
    if (tokenBytes_ > kMaxTokenBytes) return false;

    auto endToken = [this] {
        state_ = State::Text;
        tokenBytes_ = 0;
    };
    switch (state_) {
    case State::Open:
        if (c == '?') {
            state_ = State::Instruction;
            return true;
        }
        if (c == '!') {
            state_ = State::Bang;
            return true;
        }
        state_ = State::Tag;
        break;  // c is the tag's first character
    case State::Bang:
        if (c == '-') {
            state_ = State::BangDash;
            return true;
        }
        if (c == '[') {
            state_ = State::CdataOpen;
            return true;
        }
        state_ = State::Declaration;
        break;
    case State::BangDash:
        state_ = c == '-' ? State::Comment : State::Declaration;
        if (state_ == State::Comment) return true;
        break;
    case State::CdataOpen:
        if (c == "CDATA["[matched_]) {
            if (++matched_ == 6) {
                // The section's content streams like text.
                state_ = State::Cdata;
                tokenBytes_ = 0;
                matched_ = 0;
            }
            return true;
        }
        state_ = State::Declaration;
        break;
    case State::Comment:
        if (c == '-') matched_ = matched_ < 2 ? matched_ + 1 : 2;
        else if (c == '>' && matched_ == 2) endToken();
        else matched_ = 0;
        return true;
    case State::Instruction:
        if (c == '>' && matched_ == 1) endToken();
        else matched_ = c == '?' ? 1 : 0;
        return true;
    case State::Reference:
        if (c == ';' || c == ' ' || c == '\t' || c == '\r' || c == '\n') endToken();
        return true;
    default:
        break;
    }

    // Tags and declarations: a quoted value may hold '>'.
    if (quote_ != 0) {
        if (c == quote_) quote_ = 0;
    } else if (c == '"' || c == '\'') {
        quote_ = c;
    } else if (c == '>') {
        endToken();
    } else if (c == '[' && state_ == State::Declaration) {
        // A document type's internal subset: its declarations are tokens
        // of their own.
        endToken();
    }
    return true;
}

// The next '<' or '&' at or after p, or null.
const char* MarkupGuard::nextMarkup(const char* p, const char* end) {
    // Most texts are a number or a line end: a short look first, then the
    // library's search, which a long text needs.
    const char* shortEnd = end - p > 32 ? p + 32 : end;
    for (; p < shortEnd; ++p)
        if (*p == '<' || *p == '&') return p;
    if (p == end) return nullptr;
    const char* lt = static_cast<const char*>(std::memchr(p, '<', static_cast<std::size_t>(end - p)));
    const char* stop = lt ? lt : end;
    const char* amp = static_cast<const char*>(std::memchr(p, '&', static_cast<std::size_t>(stop - p)));
    return amp ? amp : lt;
}

bool MarkupGuard::feedBytes(const char* data, std::size_t size) {
    const char* p = data;
    const char* end = data + size;
    while (p < end) {
        if (state_ == State::Text) {
            p = nextMarkup(p, end);
            if (p == nullptr) return true;
        } else if (state_ == State::Tag) {
            // Skip the plain characters of a tag at once; step() sees those
            // that matter.
            const char* start = p;
            if (quote_ != 0) {
                const void* hit = std::memchr(p, quote_, static_cast<std::size_t>(end - p));
                p = hit ? static_cast<const char*>(hit) : end;
            } else {
                while (p < end && *p != '>' && *p != '"' && *p != '\'') ++p;
            }
            tokenBytes_ += static_cast<std::size_t>(p - start);
            if (tokenBytes_ > kMaxTokenBytes) return false;
            if (p == end) return true;
        }
        if (!step(*p)) return false;
        ++p;
    }
    return true;
}

bool MarkupGuard::feedUtf16(const char* data, std::size_t size) {
    for (std::size_t i = 0; i < size; ++i) {
        if (!haveHalf_) {
            half_ = data[i];
            haveHalf_ = true;
            continue;
        }
        haveHalf_ = false;
        const auto first = static_cast<unsigned char>(half_);
        const auto second = static_cast<unsigned char>(data[i]);
        const unsigned unit = encoding_ == Encoding::Utf16Big ? (first << 8) | second : (second << 8) | first;
        // Only ASCII characters are markup.
        if (!step(unit < 0x80 ? static_cast<char>(unit) : 'x')) return false;
    }
    return true;
}

bool MarkupGuard::feed(const char* data, std::size_t size) {
    if (size == 0) return true;
    if (encoding_ == Encoding::Unknown) {
        // How the file starts tells UTF-16 from the encodings in which
        // markup is single bytes: a byte order mark, or '<' as two bytes.
        encoding_ = Encoding::Bytes;
        if (size >= 2) {
            const auto first = static_cast<unsigned char>(data[0]);
            const auto second = static_cast<unsigned char>(data[1]);
            if ((first == 0xFE && second == 0xFF) || (first == 0x00 && second == '<'))
                encoding_ = Encoding::Utf16Big;
            else if ((first == 0xFF && second == 0xFE) || (first == '<' && second == 0x00))
                encoding_ = Encoding::Utf16Little;
        }
        if (encoding_ != Encoding::Bytes) unitBytes_ = 2;
    }
    return encoding_ == Encoding::Bytes ? feedBytes(data, size) : feedUtf16(data, size);
}

}  // namespace lootforge
