/*
 * Turns the toolbar layout and options into settings values and back. A stored layout passes
 * through parseToolbarLayout and hasToolbarButton before it is used, and the default layout
 * replaces it when either turns it down. Options stay plain numbers from load to store and become
 * enum values only when textOption or iconOption is asked.
 */
#include "model/ToolbarLayout.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "model/SettingsStore.h"

namespace lootforge {
namespace {

// The image number is independent of the position: Save stands third but uses image 4. The array
// size must follow the rows, since a missing row would be filled with zeros and make the
// separator's id 0 a button.
constexpr std::array<ToolbarButton, 12> kButtons{{
    {57600, 1},   // New
    {57601, 0},   // Open
    {57603, 4},   // Save
    {40006, 7},   // Insert New In
    {40010, 9},   // Insert New After
    {40016, 6},   // Insert Table
    {40001, 5},   // Properties
    {40003, 8},   // Table Properties
    {40013, 10},  // Move Up
    {40014, 3},   // Move Down
    {40004, 2},   // Delete
    {57664, 11},  // About
}};

const std::string kLayoutKey = "TBButtons";
const std::string kTextKey = "TBTextStyle";
const std::string kIconKey = "TBIconStyle";

// Plain comparisons do not depend on the locale and, unlike std::isspace, accept negative char
// values.
bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

std::span<const ToolbarButton> toolbarButtons() { return kButtons; }

const ToolbarButton* findToolbarButton(int commandId) {
    auto it = std::find_if(kButtons.begin(), kButtons.end(),
                           [&](const ToolbarButton& b) { return b.commandId == commandId; });
    return it == kButtons.end() ? nullptr : &*it;
}

// Dereferenced without a check, so kDefaultToolbarLayout must always parse.
std::vector<int> defaultToolbarLayout() { return *parseToolbarLayout(kDefaultToolbarLayout); }

std::optional<std::vector<int>> parseToolbarLayout(std::string_view text) {
    std::vector<int> layout;
    std::size_t i = 0;
    const std::size_t n = text.size();
    // Only kept ids count towards the limit; skipped ones do not.
    while (layout.size() < kMaxToolbarButtons) {
        while (i < n && isSpace(text[i])) ++i;
        if (i == n) break;
        if (!isDigit(text[i])) return std::nullopt;
        std::uint64_t number = 0;
        for (; i < n && isDigit(text[i]); ++i) {
            number = number * 10 + static_cast<unsigned>(text[i] - '0');
            // Checked after each digit, so the 64-bit number cannot overflow however long the
            // digits run. 4294967295 still passes, 4294967296 rejects the whole text.
            if (number > UINT32_MAX) return std::nullopt;
        }
        while (i < n && isSpace(text[i])) ++i;
        if (i < n) {
            if (text[i] != ',') return std::nullopt;
            ++i;
        }
        // The separator is tested first because the button table does not hold it. The INT32_MAX
        // test keeps the cast from changing the value; larger ids are skipped like unknown ones,
        // so "57600, 5, 0" gives 57600 and 0.
        if (number == kToolbarSeparator)
            layout.push_back(kToolbarSeparator);
        else if (number <= INT32_MAX && findToolbarButton(static_cast<int>(number)))
            layout.push_back(static_cast<int>(number));
    }
    return layout;
}

std::string formatToolbarLayout(const std::vector<int>& layout) {
    std::string text;
    for (int id : layout) {
        if (!text.empty()) text += ',';
        text += std::to_string(id);
    }
    return text;
}

bool hasToolbarButton(const std::vector<int>& layout) {
    return std::any_of(layout.begin(), layout.end(), [](int id) { return id != kToolbarSeparator; });
}

std::vector<int> toolbarLayoutOrDefault(const std::optional<std::string>& stored) {
    if (stored) {
        auto layout = parseToolbarLayout(*stored);
        // A text such as "0,0" or "5" parses but leaves no button, so it ends at the default too.
        if (layout && hasToolbarButton(*layout)) return *layout;
    }
    return defaultToolbarLayout();
}

ToolbarText ToolbarOptions::textOption() const {
    // The field keeps its number: 7 answers NoLabels here but is still stored as 7.
    return text >= 0 && text <= 2 ? static_cast<ToolbarText>(text) : ToolbarText::NoLabels;
}

ToolbarIcons ToolbarOptions::iconOption() const {
    return icons >= 0 && icons <= 1 ? static_cast<ToolbarIcons>(icons) : ToolbarIcons::Small;
}

std::vector<int> loadToolbarLayout(const SettingsStore& settings) {
    return toolbarLayoutOrDefault(settings.readString(kLayoutKey));
}

void storeToolbarLayout(SettingsStore& settings, const std::vector<int>& layout) {
    settings.writeString(kLayoutKey, formatToolbarLayout(layout));
}

ToolbarOptions loadToolbarOptions(const SettingsStore& settings) {
    ToolbarOptions options;
    // A missing value leaves the struct's own default, ShowLabels, which differs from the fallback
    // for a value out of range.
    if (auto text = settings.readNumber(kTextKey)) options.text = *text;
    if (auto icons = settings.readNumber(kIconKey)) options.icons = *icons;
    return options;
}

void storeToolbarOptions(SettingsStore& settings, const ToolbarOptions& options) {
    settings.writeNumber(kTextKey, options.text);
    settings.writeNumber(kIconKey, options.icons);
}

}  // namespace lootforge
