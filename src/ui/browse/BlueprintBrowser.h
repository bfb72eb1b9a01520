#pragma once
// How a dialog's "..." button asks for a blueprint. The editor answers with
// the Browse dialog over the installed game; tests answer from a script.

#include <QString>

#include <memory>
#include <optional>
#include <string>

class QWidget;

namespace lootforge {
class BlueprintIndex;
}

namespace lootforge::ui {

// What the Browse dialog offers in its "Browse For" list.
enum class BrowseKind : int {
    Items = 0,
    Creatures = 1,
    Placeables = 2,
    CreaturesOrPlaceables = 3,  // both, the user picks one
};

// The name a screen reader gives a "..." button of this kind: what it opens.
QString browseButtonName(BrowseKind kind);

class BlueprintBrowser {
public:
    virtual ~BlueprintBrowser() = default;
    // The chosen blueprint's resref; nothing on Cancel. `current` is the
    // field's text, preselected when the palette holds it.
    virtual std::optional<std::string> browse(QWidget* parent, BrowseKind kind, const std::string& current) = 0;
    // The blueprints the document is checked against, which a blueprint
    // field tells the typed name's fate from; null when none are loaded.
    virtual std::shared_ptr<const BlueprintIndex> knownBlueprints() const { return nullptr; }
};

}  // namespace lootforge::ui
