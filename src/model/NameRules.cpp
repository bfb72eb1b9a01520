#include "model/NameRules.h"

namespace lootforge {
namespace {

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
            if (++asterisks > 1) return false;
        } else if (!isNameChar(c)) {
            return false;
        }
    }
    return true;
}

}  // namespace lootforge
