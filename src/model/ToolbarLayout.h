#pragma once
// The toolbar's buttons and options: the commands that can stand on the
// toolbar with their images, the layout as the settings store it (command ids
// separated by commas, 0 for a separator) and the text and icon options.

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace lootforge {

class SettingsStore;

// A command that can stand on the toolbar and its image in the toolbar's
// image strips (numbers 0 to 11).
struct ToolbarButton {
    int commandId;
    int image;
};

inline constexpr int kToolbarSeparator = 0;
inline constexpr std::size_t kMaxToolbarButtons = 100;
inline constexpr int kToolbarImageCount = 12;

// The twelve buttons in the order the customisation dialog offers them.
std::span<const ToolbarButton> toolbarButtons();
// The button of `commandId`, or nullptr when that command cannot stand on the toolbar.
const ToolbarButton* findToolbarButton(int commandId);

// New, Open, Save | Insert New In, Insert New After, Insert Table |
// Properties, Table Properties | Delete | Move Up, Move Down.
inline constexpr std::string_view kDefaultToolbarLayout =
    "57600,57601,57603,0,40006,40010,40016,0,40001,40003,0,40004,0,40013,40014";
std::vector<int> defaultToolbarLayout();

// Reads a layout: decimal command ids separated by commas, white space allowed
// around each. 0 is a separator; an id that is not a toolbar command is
// skipped; after 100 buttons the rest of the text is not read. Nothing when a
// number is missing, too large for 32 bits, or followed by anything but white
// space and a comma or the end. An empty text gives an empty layout.
std::optional<std::vector<int>> parseToolbarLayout(std::string_view text);
// The layout as parseToolbarLayout reads it: "57600,57601,0,40004".
std::string formatToolbarLayout(const std::vector<int>& layout);
// Whether the layout holds a button (not only separators).
bool hasToolbarButton(const std::vector<int>& layout);
// The stored layout, or the default one when the stored text is missing, does
// not parse or yields no button (nothing, or separators only: a toolbar
// with nothing to press would look broken).
std::vector<int> toolbarLayoutOrDefault(const std::optional<std::string>& stored);

// Text option: where a button's label stands.
enum class ToolbarText : int {
    NoLabels = 0,
    ShowLabels = 1,      // under the image
    SelectiveRight = 2,  // right of the image, for buttons that have a label
};

// Icon option: the image size.
enum class ToolbarIcons : int {
    Small = 0,  // 16 x 16
    Large = 1,  // 24 x 24
};

// The options as stored; a value out of range counts as the option 0.
struct ToolbarOptions {
    int text = static_cast<int>(ToolbarText::ShowLabels);
    int icons = static_cast<int>(ToolbarIcons::Large);

    ToolbarText textOption() const;
    ToolbarIcons iconOption() const;
    bool operator==(const ToolbarOptions&) const = default;
};

// The settings values TBButtons, TBTextStyle and TBIconStyle.
std::vector<int> loadToolbarLayout(const SettingsStore& settings);
void storeToolbarLayout(SettingsStore& settings, const std::vector<int>& layout);
ToolbarOptions loadToolbarOptions(const SettingsStore& settings);
void storeToolbarOptions(SettingsStore& settings, const ToolbarOptions& options);

}  // namespace lootforge
