/*
 * Turns a text number into a view over a byte array linked into the program. The bytes are
 * constant and last for the whole run, so storedText copies nothing and its callers have nothing
 * to free.
 */
#include "script/StoredTexts.h"

#include <cstddef>

// The embedded bytes of templates/*.nss (see CMakeLists.txt).
extern const unsigned char lootforge_text_201[];
extern const std::size_t lootforge_text_201_size;
extern const unsigned char lootforge_text_202[];
extern const std::size_t lootforge_text_202_size;
extern const unsigned char lootforge_text_203[];
extern const std::size_t lootforge_text_203_size;
extern const unsigned char lootforge_text_204[];
extern const std::size_t lootforge_text_204_size;

namespace lootforge {
namespace {

// The length comes from the separate size symbol and not from a closing zero, so the result must
// not be treated as a C string.
std::string_view bytes(const unsigned char* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

}  // namespace

std::string_view storedText(int id) {
    switch (id) {
        case kStoredTextSupport:
            return bytes(lootforge_text_201, lootforge_text_201_size);
        case kStoredTextContainers:
            return bytes(lootforge_text_202, lootforge_text_202_size);
        case kStoredTextRespawnMain:
            return bytes(lootforge_text_203, lootforge_text_203_size);
        case kStoredTextRespawnSupport:
            return bytes(lootforge_text_204, lootforge_text_204_size);
        default:
            // The view for an unknown number has size zero and a null data pointer.
            return {};
    }
}

}  // namespace lootforge
