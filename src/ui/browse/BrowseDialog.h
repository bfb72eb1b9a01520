#pragma once
// The Browse dialog: the blueprints of the game's standard palette or of a
// module's custom palette as a tree of categories, from which the user picks
// one blueprint's resref.

#include <QDialog>

#include <string>
#include <vector>

#include "ui/browse/BlueprintBrowser.h"

class QComboBox;
class QDialogButtonBox;
class QLabel;
class QTreeWidget;
class QTreeWidgetItem;

namespace lootforge {
class GameInstall;
struct PaletteNode;
}  // namespace lootforge

namespace lootforge::ui {

class BrowseDialog : public QDialog {
    Q_OBJECT
public:
    // Item data of the tree's items, in column 0.
    static constexpr int BlueprintRole = Qt::UserRole;      // bool: a blueprint, not a category
    static constexpr int ResRefRole = Qt::UserRole + 1;     // QString: the node's resref

    // `game` has been located by the caller; when it is not ready the dialog
    // stays empty and only Cancel closes it. `resref` is preselected when the
    // palette holds it; `lastSource` is the Source entry to open with when
    // there is one of that text (without regard to case).
    BrowseDialog(GameInstall& game, BrowseKind kind, const std::string& resref,
                 const QString& lastSource, QWidget* parent = nullptr);

    // After OK: the chosen blueprint's resref and the text of the Source entry.
    const std::string& resref() const { return resref_; }
    const QString& source() const { return source_; }
    // After OK: the module file the Source entry names; empty for the game.
    const std::string& sourceModule() const { return sourceModule_; }

    void accept() override;

private:
    void fillSources(const QString& lastSource);
    void loadTree();
    void insertNodes(const std::vector<PaletteNode>& roots);
    static void fillItem(QTreeWidgetItem& item, const PaletteNode& node);
    void updateOkButton();
    bool blueprintSelected() const;
    BrowseKind effectiveKind() const;

    GameInstall& game_;
    const BrowseKind kind_;
    std::string resref_;
    QString source_;
    std::string sourceModule_;
    // The module file names behind Source entries 1 onward, as the game
    // install listed them.
    std::vector<std::string> modules_;

    QLabel* browseForLabel_ = nullptr;
    QComboBox* browseForCombo_ = nullptr;
    QComboBox* sourceCombo_ = nullptr;
    QTreeWidget* tree_ = nullptr;
    QDialogButtonBox* buttons_ = nullptr;
};

}  // namespace lootforge::ui
