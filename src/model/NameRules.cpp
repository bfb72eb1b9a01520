/*
 * Tests names character by character against a fixed ASCII set, and compares them with a fixed
 * list of script words. The three checks are independent: a keyword such as "while" passes
 * isValidName, so callers that must refuse it ask isScriptKeyword too.
 */
#include "model/NameRules.h"

#include <algorithm>
#include <array>

namespace lootforge {
namespace {

// Explicit ranges keep the result independent of the locale and refuse bytes above 127.
bool isNameChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

}  // namespace

bool isValidName(std::string_view name) {
    if (name.empty()) return false;
    for (char c : name)
        if (!isNameChar(c)) return false;
    return true;
}

bool isValidProfileName(std::string_view name) {
    if (name.empty()) return false;
    int asterisks = 0;
    for (char c : name) {
        if (c == '*') {
            // "loot_*" and a lone "*" pass; "*a*" fails at its second asterisk.
            if (++asterisks > 1) return false;
        } else if (!isNameChar(c)) {
            return false;
        }
    }
    return true;
}

bool isScriptKeyword(std::string_view name) {
    static constexpr std::array<std::string_view, 34> kKeywords{
        "action",   "break",   "case",     "const",       "continue", "default",  "do",
        "effect",   "else",    "event",    "float",       "for",      "if",       "int",
        "itemproperty", "json", "location", "object",     "return",   "sqlquery", "string",
        "struct",   "switch",  "talent",   "vector",      "void",     "while",    "cassowary",
        "TRUE",     "FALSE",   "OBJECT_SELF", "OBJECT_INVALID", "LOCATION_INVALID", "JSON_NULL"};
    return std::find(kKeywords.begin(), kKeywords.end(), name) != kKeywords.end();
}

}  // namespace lootforge
