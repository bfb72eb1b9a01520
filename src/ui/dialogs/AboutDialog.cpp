/*
 * Builds a small box with the icon, the version text and an OK button, and runs it modally from a
 * static entry point. That entry point counts the request before anything else, so the count also
 * covers runs with scripted message boxes, where no event loop starts.
 */
#include "ui/dialogs/AboutDialog.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include "resources/Version.h"
#include "ui/MessageBoxes.h"

namespace lootforge::ui {
namespace {

// The static inside starts at zero on first use and lasts until the program ends; the reference
// lets show() raise it and shownCount() read it, and nothing resets it.
int& shown() {
    static int count = 0;
    return count;
}

}  // namespace

AboutDialog::AboutDialog(QWidget* parent) : QDialog(parent) {
    setWindowTitle(tr("About"));

    auto* row = new QHBoxLayout;
    const QIcon icon = QApplication::windowIcon();
    if (!icon.isNull()) {
        auto* iconLabel = new QLabel(this);
        iconLabel->setObjectName(QStringLiteral("iconLabel"));
        const int side = style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this);
        iconLabel->setPixmap(icon.pixmap(side, side));
        iconLabel->setAlignment(Qt::AlignTop);
        row->addWidget(iconLabel);
        row->addSpacing(8);
    }
    const std::string_view version = programVersion();
    // A string_view need not end in a null character, so the size goes along with the pointer.
    auto* versionLabel = new QLabel(
        tr("Lootforge Editor Version %1").arg(QString::fromUtf8(version.data(), qsizetype(version.size()))), this);
    versionLabel->setObjectName(QStringLiteral("versionLabel"));
    row->addWidget(versionLabel, 1);

    // OK and Escape both close the box; there is nothing to keep or undo.
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    buttons->button(QDialogButtonBox::Ok)->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &AboutDialog::accept);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(row);
    layout->addSpacing(8);
    layout->addWidget(buttons);
    // Holds the box at its size hint, so it cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void AboutDialog::show(QWidget* parent) {
    ++shown();
    AboutDialog dialog(parent);
    if (MessageBoxes::scripted()) return;
    // A modal dialog with a parent opens centred on it.
    dialog.exec();
}

int AboutDialog::shownCount() { return shown(); }

}  // namespace lootforge::ui
