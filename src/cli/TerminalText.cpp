/*
 * Turns text from files into something a terminal can show without obeying it. Two paths share
 * appendEscape: escape walks UTF-8 text, taking a multi-byte sequence as a unit, and
 * terminalGameText decodes Windows-1252 byte by byte. The functions keep no state and return new
 * strings.
 */
#include "cli/TerminalText.h"

#include <optional>

#include "game/Windows1252.h"

namespace lootforge::cli {
namespace {

void appendEscape(std::string& out, unsigned char byte) {
    static constexpr char kHex[] = "0123456789abcdef";
    switch (byte) {
    case '\n': out.append("\\n"); return;
    case '\r': out.append("\\r"); return;
    case '\t': out.append("\\t"); return;
    default: break;
    }
    out.append("\\x");
    // High half first: 0x1B gives \x1b.
    out.push_back(kHex[byte >> 4]);
    out.push_back(kHex[byte & 0x0F]);
}

// The length of the well-formed UTF-8 sequence at `at`, 0 when there is none.
std::size_t utf8Length(std::string_view text, std::size_t at) {
    // The lead byte sets the length; 0xC0, 0xC1 and those above 0xF4 can't start a sequence.
    const auto lead = static_cast<unsigned char>(text[at]);
    std::size_t length = 0;
    if (lead >= 0xC2 && lead <= 0xDF) length = 2;
    else if (lead >= 0xE0 && lead <= 0xEF) length = 3;
    else if (lead >= 0xF0 && lead <= 0xF4) length = 4;
    else return 0;
    // A sequence cut off by the end of the text counts as none, so its bytes are then handled
    // singly.
    if (at + length > text.size()) return 0;
    for (std::size_t i = 1; i < length; ++i)
        if ((static_cast<unsigned char>(text[at + i]) & 0xC0) != 0x80) return 0;
    return length;
}

std::string escape(std::string_view text, bool keepLineEnds) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte < 0x20 || byte == 0x7F) {
            // A CR counts only before an LF; alone it would send the cursor back to overwrite the
            // line.
            const bool lineEnd = byte == '\n' || byte == '\t' || (byte == '\r' && i + 1 < text.size() && text[i + 1] == '\n');
            if (keepLineEnds && lineEnd)
                out.push_back(static_cast<char>(byte));
            else
                appendEscape(out, byte);
            ++i;
        } else if (byte < 0x80) {
            out.push_back(static_cast<char>(byte));
            ++i;
        } else if (const std::size_t length = utf8Length(text, i)) {
            // U+0080 to U+009F, the C1 controls, are C2 80 to C2 9F.
            const bool control = byte == 0xC2 && static_cast<unsigned char>(text[i + 1]) <= 0x9F;
            for (std::size_t k = 0; k < length; ++k) {
                if (control)
                    appendEscape(out, static_cast<unsigned char>(text[i + k]));
                else
                    out.push_back(text[i + k]);
            }
            i += length;
        } else {
            // A byte outside UTF-8: a C1 control to a terminal of a
            // single-byte character set when below 0xA0.
            if (byte <= 0x9F)
                appendEscape(out, byte);
            else
                out.push_back(static_cast<char>(byte));
            ++i;
        }
    }
    return out;
}

}  // namespace

std::string terminalText(std::string_view text) { return escape(text, false); }

std::string terminalMessage(std::string_view text) { return escape(text, true); }

std::string terminalGameText(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        const std::optional<char32_t> decoded = windows1252Char(byte);
        // The range tests are needed besides the decoding, which can give a character for control
        // bytes too. Byte 0x80 decodes to the euro sign and is written as E2 82 AC.
        if (!decoded || byte < 0x20 || byte == 0x7F)
            appendEscape(out, byte);
        else
            appendUtf8(out, *decoded);
    }
    return out;
}

}  // namespace lootforge::cli
