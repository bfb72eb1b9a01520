#pragma once
// ExportOptionsDialog: the save dialog of Export Script, with a panel below
// the file-type row that picks the export style and the debug style. It is
// Qt's own file dialog (not the platform's), so the panel can sit in its
// grid: the two lists share the column of the file-type list and keep its
// left edge and width whenever the dialog is resized.

#include <QFileDialog>

#include <optional>

#include "script/ScriptExporter.h"

class QComboBox;

namespace lootforge::ui {

class ExportOptionsDialog : public QFileDialog {
    Q_OBJECT
public:
    explicit ExportOptionsDialog(QWidget* parent = nullptr);

    // Asks for the script file and the two styles; nothing when cancelled.
    // While file dialogs are scripted (tests) nothing is shown: the path is
    // the next scripted one and the styles those of setNextStyles, else the
    // first of each list.
    static std::optional<ExportOptions> choose(QWidget* parent);

    // Test hook: the styles the next scripted choose() returns.
    static void setNextStyles(ExportStyle style, DebugStyle debug);

    // The filters: NWScript files first, then all files.
    static QStringList scriptFilters();

    // The styles as last chosen in the lists; the first of each until the
    // user picks another.
    ExportStyle exportStyle() const { return style_; }
    DebugStyle debugStyle() const { return debug_; }

    // Asks before an existing file is replaced (through MessageBoxes, so
    // that tests can answer), then closes with the file.
    void accept() override;

private:
    void readStyles();

    QComboBox* styleCombo_;
    QComboBox* debugCombo_;
    ExportStyle style_ = ExportStyle::Replacement;
    DebugStyle debug_ = DebugStyle::Silent;
};

}  // namespace lootforge::ui
