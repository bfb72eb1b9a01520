#include "ui/dialogs/ExportOptionsDialog.h"

#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>

#include "ui/FileDialogs.h"
#include "ui/MessageBoxes.h"
#include "ui/Texts.h"

namespace lootforge::ui {
namespace {

constexpr int kReplacementText = 11031;
constexpr int kRespawnText = 11048;
constexpr int kSilentText = 11032;
constexpr int kLogText = 11033;
constexpr int kSpeakText = 11034;

struct NextStyles {
    ExportStyle style = ExportStyle::Replacement;
    DebugStyle debug = DebugStyle::Silent;
};

// Styles for the next scripted choose(); reset after each, since a new
// export starts again with the first of each list.
NextStyles& nextStyles() {
    static NextStyles next;
    return next;
}

// Row and column of a widget in a grid, or nothing when it is not there.
std::optional<std::pair<int, int>> cellOf(QGridLayout& grid, QWidget* widget) {
    const int index = widget ? grid.indexOf(widget) : -1;
    if (index < 0) return std::nullopt;
    int row = 0, column = 0, rowSpan = 0, columnSpan = 0;
    grid.getItemPosition(index, &row, &column, &rowSpan, &columnSpan);
    return std::pair{row, column};
}

}  // namespace

QStringList ExportOptionsDialog::scriptFilters() {
    return {tr("NWScript (*.nss)"), FileDialogs::allFilesFilter()};
}

ExportOptionsDialog::ExportOptionsDialog(QWidget* parent) : QFileDialog(parent) {
    // Qt's own dialog: the platform's has no room for the panel.
    setOption(QFileDialog::DontUseNativeDialog);
    // accept() asks through MessageBoxes instead.
    setOption(QFileDialog::DontConfirmOverwrite);
    setAcceptMode(QFileDialog::AcceptSave);
    setFileMode(QFileDialog::AnyFile);
    setWindowTitle(tr("Save As"));
    setNameFilters(scriptFilters());
    selectNameFilter(scriptFilters().front());
    setDefaultSuffix(QStringLiteral("nss"));
    setSizeGripEnabled(true);

    styleCombo_ = new QComboBox(this);
    styleCombo_->setObjectName(QStringLiteral("exportStyleCombo"));
    styleCombo_->addItems({text(kReplacementText), text(kRespawnText)});
    debugCombo_ = new QComboBox(this);
    debugCombo_->setObjectName(QStringLiteral("debugStyleCombo"));
    debugCombo_->addItems({text(kSilentText), text(kLogText), text(kSpeakText)});
    auto* styleLabel = new QLabel(tr("Export Style:"), this);
    styleLabel->setObjectName(QStringLiteral("exportStyleLabel"));
    styleLabel->setBuddy(styleCombo_);
    auto* debugLabel = new QLabel(tr("Debug Style:"), this);
    debugLabel->setObjectName(QStringLiteral("debugStyleLabel"));
    debugLabel->setBuddy(debugCombo_);

    // Below the file-type row: labels in the column of the file-type label,
    // lists in the column of the file-type list, so both line up with it.
    auto* grid = qobject_cast<QGridLayout*>(layout());
    if (grid) {
        const auto typeLabel = cellOf(*grid, findChild<QWidget*>(QStringLiteral("fileTypeLabel")));
        const auto typeList = cellOf(*grid, findChild<QWidget*>(QStringLiteral("fileTypeCombo")));
        const int labelColumn = typeLabel ? typeLabel->second : 0;
        const int listColumn = typeList ? typeList->second : 1;
        const int row = grid->rowCount();
        grid->addWidget(styleLabel, row, labelColumn);
        grid->addWidget(styleCombo_, row, listColumn);
        grid->addWidget(debugLabel, row + 1, labelColumn);
        grid->addWidget(debugCombo_, row + 1, listColumn);
    }
    setTabOrder(findChild<QWidget*>(QStringLiteral("fileTypeCombo")), styleCombo_);
    setTabOrder(styleCombo_, debugCombo_);

    connect(styleCombo_, &QComboBox::currentIndexChanged, this, &ExportOptionsDialog::readStyles);
    connect(debugCombo_, &QComboBox::currentIndexChanged, this, &ExportOptionsDialog::readStyles);
}

// Either list changing reads both again; a list without a selection counts
// as its first item.
void ExportOptionsDialog::readStyles() {
    style_ = static_cast<ExportStyle>(std::max(0, styleCombo_->currentIndex()));
    debug_ = static_cast<DebugStyle>(std::max(0, debugCombo_->currentIndex()));
}

void ExportOptionsDialog::accept() {
    const QStringList files = selectedFiles();
    if (!files.isEmpty()) {
        const QFileInfo file(files.front());
        if (file.exists() && !file.isDir()) {
            const QString question =
                tr("%1 already exists.\nDo you want to replace it?").arg(file.fileName());
            if (MessageBoxes::show(this, question, Buttons::YesNo, MessageIcon::Warning) != Answer::Yes) return;
        }
    }
    QFileDialog::accept();
}

void ExportOptionsDialog::setNextStyles(ExportStyle style, DebugStyle debug) { nextStyles() = {style, debug}; }

std::optional<ExportOptions> ExportOptionsDialog::choose(QWidget* parent) {
    if (FileDialogs::scripted()) {
        const NextStyles styles = std::exchange(nextStyles(), NextStyles{});
        const std::optional<QString> path = FileDialogs::takeScripted();
        if (!path) return std::nullopt;
        return ExportOptions{QFile::encodeName(*path).toStdString(), styles.style, styles.debug};
    }
    ExportOptionsDialog dialog(parent);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return ExportOptions{QFile::encodeName(dialog.selectedFiles().front()).toStdString(), dialog.exportStyle(),
                         dialog.debugStyle()};
}

}  // namespace lootforge::ui
